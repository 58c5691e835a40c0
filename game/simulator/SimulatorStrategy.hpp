#pragma once
// SimulatorStrategy: the simulated player's hand on the battle's buttons. Every decision is a
// PlayerController purchase or order, the same operations the troop bar and the order buttons call; the
// buy buttons the level locks are never pressed.
//   idle      buys nothing and gives no order;
//   balanced  keeps four miners working, buys a mix of the unlocked troops within its gold, defends until
//             its army outnumbers the enemy's (or is full), then attacks, and falls back to defend when losing;
//   rush      buys only swordsmen and attacks at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerController;
class EnemyController;

class SimulatorStrategy {
public:
    enum class Kind { Idle, Balanced, Rush };

    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    SimulatorStrategy(Kind kind, std::vector<int> lockedButtons);

    // Zombie days: the army holds the line behind the fence and never goes out (there is nothing to attack).
    bool defendOnly = false;

    // One look at the battle (the simulator calls it every half second of game time).
    void Act(PlayerController& player, const EnemyController& enemy);

    // Population of the living fighters of a side (miners and towers left out).
    static int FighterStrength(const PlayerController& player);
    static int FighterStrength(const EnemyController& enemy);

private:
    bool Unlocked(int troopType) const;
    void Balanced(PlayerController& player, const EnemyController& enemy);
    void Rush(PlayerController& player);

    Kind kind_;
    std::vector<int> lockedButtons_;
    std::size_t nextInMix_ = 0;
};
