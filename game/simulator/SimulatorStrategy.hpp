#pragma once
// SimulatorStrategy: the simulated player's hand on the battle's buttons. Every decision is a
// PlayerController purchase or order, the same operations the troop bar and the order buttons call; the
// buy buttons the level locks are never pressed.
//   idle      buys nothing and gives no order;
//   balanced  keeps four miners working, buys a mix of the unlocked troops within its gold, defends until
//             its army outnumbers the enemy's (or is full), then attacks, and falls back to defend when losing;
//   rush      buys only swordsmen and attacks at once;
//   skilled   buys as the balanced player does and plays its orders, items and speed as SkilledStrategy does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/simulator/SkilledStrategy.hpp"

class PlayerController;
class EnemyController;

class SimulatorStrategy {
public:
    enum class Kind { Idle, Balanced, Rush, Skilled };
    static constexpr int MINERS_WANTED = 4;

    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    SimulatorStrategy(Kind kind, std::vector<int> lockedButtons);
    // The names the simulator takes, for its messages ("idle, balanced, rush or skilled").
    static std::string Names();

    // Zombie days: the army holds the line behind the fence and never goes out (there is nothing to attack).
    bool defendOnly = false;

    // One look at the battle (the simulator calls it every half second of game time, `now`).
    void Act(PlayerController& player, const EnemyController& enemy, double now = 0.0);

    // Population of the living fighters of a side (miners and towers left out).
    static int FighterStrength(const PlayerController& player);
    static int FighterStrength(const EnemyController& enemy);
    // The player's miners out or queued.
    static int Miners(const PlayerController& player);

private:
    bool Unlocked(int troopType) const;
    void Buy(PlayerController& player);
    void Balanced(PlayerController& player, const EnemyController& enemy);
    void Rush(PlayerController& player);

    Kind kind_;
    std::vector<int> lockedButtons_;
    std::size_t nextInMix_ = 0;
    SkilledStrategy skilled_;
};
