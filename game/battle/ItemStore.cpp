#include "game/battle/ItemStore.hpp"

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
constexpr int MINER_TROOP_TYPE = 3;
constexpr float TRAINING_BOOST_FACTOR = 0.5f;

// A boosted miner digs twice as fast as it does unboosted: the boost adds the miner's own attack speed.
void BoostMiner(Miner& miner, bool on) {
    const CharacterController2D* unit = miner.characterController2D.Get();
    if (!unit) unit = miner.GetComponent<CharacterController2D>();
    miner.bonusAnimSpeed = on && unit ? unit->attackSpeed : 0.0f;
}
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

void ItemStore::SetMiningBoost(bool on) {
    // Every miner of the player's side on the field (templates are inactive and not found here).
    for (Miner* miner : scene().FindObjectsOfType<Miner>()) {
        const CharacterController2D* unit = miner->characterController2D.Get();
        if (!unit || !unit->isPlayerTrooper) continue;
        BoostMiner(*miner, on);
        // One digging already takes the new pace at once.
        if (unit->bodyState == BodyState::Attacking) {
            miner->characterController2D->SetAnimationSpeed(unit->attackSpeed + miner->bonusAnimSpeed);
        }
        if (on) {
            miner->PlaySpeedFX();
        } else {
            miner->StopSpeedFX();
        }
    }
}

bf::Routine ItemStore::IncreaseAttackSpeed(int troopType, float timeImpact) {
    SetMiningBoost(true);
    // Miners trained during the boost start boosted.
    if (troopType >= 0 && static_cast<std::size_t>(troopType) < troopTemplate.size()) {
        if (bf::GameObject* templ = troopTemplate[static_cast<std::size_t>(troopType)].Get()) {
            if (auto* miner = templ->GetComponent<Miner>()) {
                BoostMiner(*miner, true);
                miner->isBuffing = true;
            }
        }
    }
    co_await bf::WaitSeconds(timeImpact);
    RemoveMiningBoost();
}

void ItemStore::RemoveMiningBoost() {
    SetMiningBoost(false);
    if (static_cast<std::size_t>(MINER_TROOP_TYPE) < troopTemplate.size()) {
        if (bf::GameObject* templ = troopTemplate[MINER_TROOP_TYPE].Get()) {
            if (auto* miner = templ->GetComponent<Miner>()) {
                BoostMiner(*miner, false);
                miner->isBuffing = false;
            }
        }
    }
}

ISpawnable* ItemStore::SpawnableAt(std::size_t i) const {
    bf::GameObject* templ = i < troopTemplate.size() ? troopTemplate[i].Get() : nullptr;
    return templ ? templ->GetComponent<ISpawnable>() : nullptr;
}

bf::Routine ItemStore::IncreaseTrainingTime(float timeImpact) {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(true);
    // Each troop's own time, upgrades included, is kept from before the first boost that runs, so a second
    // boost on top of it does not halve it twice and the end puts back what the blacksmith gave.
    if (ownTrainingTimes_.empty()) {
        for (std::size_t i = 0; i < troopTemplate.size(); ++i) {
            ISpawnable* s = SpawnableAt(i);
            ownTrainingTimes_.push_back(s ? s->GetTrainingTime() : 0.0f);
        }
    }
    for (std::size_t i = 0; i < ownTrainingTimes_.size(); ++i) {
        if (ISpawnable* s = SpawnableAt(i)) s->SetTrainingTime(ownTrainingTimes_[i] * TRAINING_BOOST_FACTOR);
    }
    co_await bf::WaitSeconds(timeImpact);
    RemoveTrainingTimeBoost();
}

void ItemStore::RemoveTrainingTimeBoost() {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(false);
    for (std::size_t i = 0; i < ownTrainingTimes_.size(); ++i) {
        if (ISpawnable* s = SpawnableAt(i)) s->SetTrainingTime(ownTrainingTimes_[i]);
    }
    ownTrainingTimes_.clear();
}

void ItemStore::OnStatueFall(bf::Transform*, bool) {
    if (auto* fx = trainingTimeFX.Get()) fx->SetActive(false);
    // The boosts are undone by hand because a stopped routine never gets past its wait to its own
    // removal call.
    RemoveMiningBoost();
    RemoveTrainingTimeBoost();
    StopAllRoutines();
}
