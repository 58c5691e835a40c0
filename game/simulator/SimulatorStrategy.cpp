/*
 * Plays the player's side of a simulated battle by buying troops and giving army orders through
 * PlayerController. Act is called again and again and makes at most a small step each time, chosen
 * by the kind fixed at construction. Balanced and skilled share Buy, whose place in the mix
 * carries over between calls; skilled leaves its orders to SkilledStrategy, which in turn uses the
 * strength and miner counts from here.
 */
#include "game/simulator/SimulatorStrategy.hpp"

#include <algorithm>

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/MainModel.hpp"

namespace {
// These numbers are passed to GetCost and BuyTroop and compared with the queue and the locked
// buttons, so they must agree with the player's troop types.
constexpr int SWORD = 0, WIZARD = 1, SPEAR = 2, MINER = 3, ARCHER = 4, GIANT = 5;
constexpr std::size_t MAX_QUEUE = 2;
// The mix the balanced player buys in turn: a line of swords and spears, archers behind it, and the
// heavier troops once they are unlocked.
constexpr int MIX[] = {SWORD, ARCHER, SPEAR, SWORD, ARCHER, WIZARD, SWORD, SPEAR, ARCHER, GIANT};

// Works on either side's unit list. References that no longer resolve, dead units and miners add
// nothing.
template <class Units>
int Strength(const Units& units) {
    int sum = 0;
    for (const auto& ref : units) {
        const CharacterController2D* unit = ref.Get();
        if (!unit || unit->isDead || unit->characterClass == CharacterClass::Miner) continue;
        sum += MainModel::GetTroopValueByClass(unit->characterClass);
    }
    return sum;
}
}  // namespace

// Compares against Name, so each spelling lives in one place. A new kind must be added to this
// list too, or its name is never recognised.
std::optional<SimulatorStrategy::Kind> SimulatorStrategy::Parse(const std::string& name) {
    for (Kind k : {Kind::Idle, Kind::Balanced, Kind::Rush, Kind::Skilled}) {
        if (name == Name(k)) return k;
    }
    return std::nullopt;
}

const char* SimulatorStrategy::Name(Kind kind) {
    switch (kind) {
        case Kind::Idle:
            return "idle";
        case Kind::Balanced:
            return "balanced";
        case Kind::Rush:
            return "rush";
        case Kind::Skilled:
            return "skilled";
    }
    return "?";
}

std::string SimulatorStrategy::Names() { return "idle, balanced, rush or skilled"; }

SimulatorStrategy::SimulatorStrategy(Kind kind, std::vector<int> lockedButtons)
    : kind_(kind), lockedButtons_(std::move(lockedButtons)) {}

int SimulatorStrategy::FighterStrength(const PlayerController& player) { return Strength(player.spawnedTroops); }
int SimulatorStrategy::FighterStrength(const EnemyController& enemy) { return Strength(enemy.enemySpawnedTroops); }

bool SimulatorStrategy::Unlocked(int troopType) const {
    if (std::find(lockedButtons_.begin(), lockedButtons_.end(), troopType) != lockedButtons_.end()) return false;
    return true;
}

int SimulatorStrategy::Miners(const PlayerController& player) {
    int miners = 0;
    for (const auto& ref : player.spawnedTroops) {
        if (const CharacterController2D* unit = ref.Get(); unit && !unit->isDead) {
            if (unit->characterClass == CharacterClass::Miner) ++miners;
        }
    }
    // Queued miners count as well; otherwise Buy would order more while the first ones are still
    // in training.
    return miners + static_cast<int>(std::count(player.troopTypeToSpawn.begin(), player.troopTypeToSpawn.end(), MINER));
}

void SimulatorStrategy::Act(PlayerController& player, const EnemyController& enemy, double now) {
    switch (kind_) {
        case Kind::Idle:
            return;
        case Kind::Balanced:
            Balanced(player, enemy);
            return;
        case Kind::Rush:
            Rush(player);
            return;
        case Kind::Skilled:
            Buy(player);
            skilled_.Act(player, enemy, defendOnly, now);
            return;
    }
}

void SimulatorStrategy::Rush(PlayerController& player) {
    if (!defendOnly && player.armyStatus != ArmyStatus::Attack) player.OnAttackButtonClicked();
    if (player.troopTypeToSpawn.size() < MAX_QUEUE && player.GetCost(SWORD) <= player.coins) player.BuyTroop(SWORD);
}

void SimulatorStrategy::Buy(PlayerController& player) {
    // Miners first while fewer than wanted are out or queued, then the mix in turn.
    if (player.troopTypeToSpawn.size() >= MAX_QUEUE) return;
    // Returns even when the gold is short, so nothing from the mix is bought until the wanted
    // miners are out or queued.
    if (Miners(player) < MINERS_WANTED && Unlocked(MINER)) {
        if (player.GetCost(MINER) <= player.coins) player.BuyTroop(MINER);
        return;
    }
    // Skip what the level locks; wait for the gold of the next one in turn.
    for (std::size_t tries = 0; tries < std::size(MIX) && !Unlocked(MIX[nextInMix_]); ++tries) {
        nextInMix_ = (nextInMix_ + 1) % std::size(MIX);
    }
    const int type = MIX[nextInMix_];
    if (Unlocked(type) && player.GetCost(type) <= player.coins) {
        player.BuyTroop(type);
        // The turn moves on only after a purchase, so an expensive troop is saved for, not
        // skipped.
        nextInMix_ = (nextInMix_ + 1) % std::size(MIX);
    }
}

void SimulatorStrategy::Balanced(PlayerController& player, const EnemyController& enemy) {
    Buy(player);
    if (defendOnly) return;
    // Orders: out when clearly stronger, back to the line when the fight turns.
    const int mine = FighterStrength(player);
    const int theirs = FighterStrength(enemy);
    if (player.armyStatus != ArmyStatus::Attack) {
        // A full army cannot grow any more: it goes out.
        const bool full = player.numberOfTroops >= GameConstant::MAX_TROOP - 2;
        // With 10 against 5 it attacks, as 20 > 17; against 6 it holds, as 20 is not above 20.
        // Retreat needs the enemy to be stronger outright, and that gap keeps the orders from
        // flipping at every look.
        if ((mine >= 6 && mine * 2 > theirs * 3 + 2) || full) player.OnAttackButtonClicked();
    } else if (mine < theirs) {
        player.OnDefenceButtonClicked();
    }
}
