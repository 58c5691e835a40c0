/*
 * Spends the player's bonus items and runs their effects. UseItem checks the stock and the item's
 * entry, starts a routine on this component, then lowers the stock and raises useItemEvent. The
 * two boosts change live miners or the troop templates, wait out their time and undo the change;
 * summons are handed to the army's own routine. A falling statue, of either side, undoes both
 * boosts and stops whatever is still running.
 */
#include "game/battle/ItemStore.hpp"

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
constexpr float MINING_BONUS = 2.0f;
constexpr int MINER_TROOP_TYPE = 3;
}  // namespace

void ItemStore::Awake() {
    if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
}

void ItemStore::Start() {
    // This is a copy of the list, but its references lead to the army's own templates, so changes
    // made through it affect troops trained later.
    if (PlayerController* army = playerController.Get()) troopTemplate = army->troopTemplate;
    subscriptions_.Add(MainController::statueFallEvent.Subscribe(
        [this](bf::Transform* statue, bool isPlayer) { OnStatueFall(statue, isPlayer); }));
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(false);
}

void ItemStore::OnDestroy() { subscriptions_.Clear(); }

void ItemStore::UseItem(BonusType type) {
    const int n = PlayerPrefController::GetItemAmount(type);
    if (n <= 0) return;
    const BonusItem* item = nullptr;
    for (const BonusItem& candidate : MainModel::helpfulItems) {
        if (candidate.bonusType == type) {
            item = &candidate;
            break;
        }
    }
    // Up to this point nothing has been spent, so an item that is missing from the list or already
    // in use costs nothing.
    if (!item || item->isUsing) return;
    // Covers a list that was still empty when Start copied it.
    if (troopTemplate.empty() && playerController) troopTemplate = playerController->troopTemplate;
    PlayerController* army = playerController.Get();
    switch (type) {
        case BonusType::IncreaseAttackSpeed:
            StartRoutine(IncreaseAttackSpeed(item->troopType, item->impactTime));
            break;
        case BonusType::IncreaseTrainingTime:
            StartRoutine(IncreaseTrainingTime(item->impactTime));
            break;
        // A summon's placing runs on the store like the boosts, so a falling statue also ends it.
        case BonusType::SummonSwordman:
            // They join the middle of the line.
            if (army) StartRoutine(army->SpawnSupportRoutine(item->troopType, item->spawnAmount, false));
            break;
        case BonusType::SummonHealer:
        case BonusType::SummonSpearKing:
        case BonusType::SummonGiantKing:
            // They march out from home.
            if (army) StartRoutine(army->SpawnSupportRoutine(item->troopType, item->spawnAmount, true));
            break;
    }
    if (!MainModel::PassDay()) MainModel::UpdateDailyRecord(DailyQuestType::UseItem, 1);
    // The stock is lowered before the event, so listeners that read it see the new amount.
    PlayerPrefController::SetItemAmount(type, n - 1);
    useItemEvent.Raise();
}

void ItemStore::SetMiningBoost(float bonus, bool shown) {
    // Every miner of the player's side on the field (templates are inactive and not found here).
    for (Miner* miner : scene().FindObjectsOfType<Miner>()) {
        const CharacterController2D* unit = miner->characterController2D.Get();
        // The search returns miners of both armies, and the enemy's must keep their speed.
        if (!unit || !unit->isPlayerTrooper) continue;
        miner->bonusAnimSpeed = bonus;
        if (shown) {
            miner->PlaySpeedFX();
        } else {
            miner->StopSpeedFX();
        }
    }
}

// Boosts the miners on the field and the template at troopType, then waits. RemoveMiningBoost
// clears the template at MINER_TROOP_TYPE, so the item must name that same index, 3, for its
// template to be restored.
bf::Routine ItemStore::IncreaseAttackSpeed(int troopType, float timeImpact) {
    SetMiningBoost(MINING_BONUS, true);
    // Miners trained during the boost start boosted.
    if (troopType >= 0 && static_cast<std::size_t>(troopType) < troopTemplate.size()) {
        if (bf::GameObject* templ = troopTemplate[static_cast<std::size_t>(troopType)].Get()) {
            if (auto* miner = templ->GetComponent<Miner>()) {
                miner->bonusAnimSpeed = MINING_BONUS;
                miner->isBuffing = true;
            }
        }
    }
    co_await bf::WaitSeconds(timeImpact);
    RemoveMiningBoost();
}

// Called both when the time runs out and when a statue falls, so it has to work with no boost
// active; it simply writes the unboosted values.
void ItemStore::RemoveMiningBoost() {
    SetMiningBoost(0.0f, false);
    if (static_cast<std::size_t>(MINER_TROOP_TYPE) < troopTemplate.size()) {
        if (bf::GameObject* templ = troopTemplate[MINER_TROOP_TYPE].Get()) {
            if (auto* miner = templ->GetComponent<Miner>()) {
                miner->bonusAnimSpeed = 0.0f;
                miner->isBuffing = false;
            }
        }
    }
}

void ItemStore::SetTrainingTimes(float factor) {
    for (const auto& ref : troopTemplate) {
        bf::GameObject* templ = ref.Get();
        if (!templ) continue;
        auto* spawnable = templ->GetComponent<ISpawnable>();
        auto* unit = templ->GetComponent<CharacterController2D>();
        if (!spawnable || !unit) continue;
        // The time is worked out from the base stat, not from the template's current value, so
        // repeated calls do not add up and a factor of 1 restores it: a base of 10 gives 5 at 0.5
        // and 10 again at 1.
        spawnable->SetTrainingTime(MainModel::baseStat.GetStat(unit->characterClass, Stat::TrainingTime) * factor);
    }
}

// Only training times read after this point are affected, as the change is made on the templates.
bf::Routine ItemStore::IncreaseTrainingTime(float timeImpact) {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(true);
    SetTrainingTimes(0.5f);
    co_await bf::WaitSeconds(timeImpact);
    RemoveTrainingTimeBoost();
}

void ItemStore::RemoveTrainingTimeBoost() {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(false);
    SetTrainingTimes(1.0f);
}

void ItemStore::OnStatueFall(bf::Transform*, bool) {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(false);
    // The boosts are undone by hand because a stopped routine never gets past its wait to its own
    // removal call.
    RemoveMiningBoost();
    RemoveTrainingTimeBoost();
    StopAllRoutines();
}
