#pragma once
// ItemStore: spends the player's battle items. It sits beside the player's army (PlayerController) on the
// same object. Two items are timed boosts — the mining boost (player miners dig at attack speed + 2) and the
// training boost (every template trains in half its class's base time) — and four summon free troops. A
// boost lasts the item's impactTime in game time (it stops while paused and runs twice as fast at double
// speed) and ends at once when either statue falls. Using an item takes one from the stored count; an item
// with no stock, or without a record, does nothing.
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class PlayerController;

class ItemStore : public bf::Component {
    BF_COMPONENT(ItemStore)
public:
    bf::Ref<bf::GameObject> trainingTimeFX;  // shown while the training boost runs (optional)
    bf::Ref<PlayerController> playerController;
    std::vector<bf::Ref<bf::GameObject>> troopTemplate;  // the army's templates, taken when the store starts

    // Raised after every use; the item buttons refresh their counts on it.
    static inline bf::Event<> useItemEvent;

    void UseItem(BonusType type);
    void OnStatueFall(bf::Transform* statue, bool isPlayerSide);
    void RemoveMiningBoost();
    void RemoveTrainingTimeBoost();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bf::Routine IncreaseAttackSpeed(int troopType, float timeImpact);
    bf::Routine IncreaseTrainingTime(float timeImpact);
    void SetMiningBoost(float bonus, bool shown);
    void SetTrainingTimes(float factor);
    OwnedSubscriptions subscriptions_;
};
