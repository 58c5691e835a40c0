#pragma once
// SkilledStrategy: the orders and the extras of a player who knows the battle, on top of the balanced
// player's purchases. It plays at double speed (the HUD's speed button), spends the battle items it holds
// (the mining boost once its miners are out, the training boost while it musters, a summon when the enemy
// comes on stronger), goes out when clearly stronger, falls back to the line when an attack turns, and
// withdraws behind its statue's towers when badly outnumbered until the army has gathered again.
class PlayerController;
class EnemyController;

class SkilledStrategy {
public:
    // One look at the battle after the purchases; defendOnly on a zombie day (nothing to attack).
    void Act(PlayerController& player, const EnemyController& enemy, bool defendOnly, double now);

    // The fighter population below which the army never goes out.
    static constexpr int ATTACK_FROM = 6;

private:
    void UseItems(PlayerController& player, bool enemyAttacks, int mine, int theirs, int miners, double now);
    void Orders(PlayerController& player, int mine, int theirs);
    bool speedPressed_ = false;
    double nextSummon_ = 0.0;
};
