#include "game/simulator/SkilledStrategy.hpp"

#include "engine/core/Engine.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/ItemStore.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/simulator/SimulatorStrategy.hpp"

namespace {
// Seconds of game time between two summons, so one bad moment does not spend the whole stock.
constexpr double SUMMON_SPACING = 20.0;
// The summons in the order they are spent: the cheapest help first, the kings for a heavy push.
constexpr BonusType SUMMONS[] = {BonusType::SummonSwordman, BonusType::SummonHealer, BonusType::SummonSpearKing,
                                 BonusType::SummonGiantKing};

bool Holds(BonusType type) { return PlayerPrefController::GetItemAmount(type) > 0; }
}  // namespace

void SkilledStrategy::Act(PlayerController& player, const EnemyController& enemy, bool defendOnly, double now) {
    if (!speedPressed_) {
        // The speed button once, at the first look: the whole battle at double speed.
        speedPressed_ = true;
        if (auto* hud = player.scene().FindObjectOfType<InGameCanvas>()) {
            if (player.engine().time().timeScale == 1.0f) hud->OnSpeedUp();
        }
    }
    const int mine = SimulatorStrategy::FighterStrength(player);
    const int theirs = SimulatorStrategy::FighterStrength(enemy);
    UseItems(player, enemy.armyStatus == ArmyStatus::Attack, mine, theirs, SimulatorStrategy::Miners(player), now);
    if (!defendOnly) Orders(player, mine, theirs);
}

void SkilledStrategy::UseItems(PlayerController& player, bool enemyAttacks, int mine, int theirs, int miners,
                               double now) {
    auto* store = player.GetComponent<ItemStore>();
    if (!store) return;
    if (miners >= SimulatorStrategy::MINERS_WANTED && Holds(BonusType::IncreaseAttackSpeed)) {
        store->UseItem(BonusType::IncreaseAttackSpeed);
    }
    // The training boost pays while gold waits for the queue.
    if (player.coins >= 500.0f && player.troopTypeToSpawn.size() >= 2 && Holds(BonusType::IncreaseTrainingTime)) {
        store->UseItem(BonusType::IncreaseTrainingTime);
    }
    // A summon meets an enemy attack that the line may not hold: its units are stronger than their number
    // says, so half the line's number already presses it.
    const bool pressed = enemyAttacks && theirs >= 6 && theirs * 2 >= mine;
    const bool room = player.numberOfTroops < GameConstant::MAX_TROOP - 4;
    if (pressed && room && now >= nextSummon_) {
        for (BonusType type : SUMMONS) {
            if (!Holds(type)) continue;
            store->UseItem(type);
            nextSummon_ = now + SUMMON_SPACING;
            break;
        }
    }
}

void SkilledStrategy::Orders(PlayerController& player, int mine, int theirs) {
    const bool full = player.numberOfTroops >= GameConstant::MAX_TROOP - 2;
    switch (player.armyStatus) {
        case ArmyStatus::Defence:
            if ((mine >= ATTACK_FROM && mine * 2 > theirs * 3 + 2) || full) {
                player.OnAttackButtonClicked();
            } else if (theirs >= 8 && theirs > mine * 2 + 4) {
                // Badly outnumbered at the line: back behind the statue's towers.
                player.OnBackButtonClicked();
            }
            return;
        case ArmyStatus::Attack:
            if (mine < theirs) player.OnDefenceButtonClicked();
            return;
        case ArmyStatus::Back:
            // Gathered again: the line.
            if (mine * 2 >= theirs * 3 / 2 || full) player.OnDefenceButtonClicked();
            return;
    }
}
