#pragma once
// ItemStore: spends the player's battle items. It sits beside the player's army (PlayerController) on the
// same object. Two items are timed boosts — the mining boost (player miners dig twice as fast: their own
// attack speed is added to the digging pace) and the training boost (every troop trains in half its own time,
// upgrades included, and gets that time back when the boost ends) — and four summon free troops. A
// boost lasts the item's impactTime in game time (it stops while paused and runs twice as fast at double
// speed) and ends at once when either statue falls. Using an item takes one from the stored count; an item
// with no stock, or without a record, does nothing.
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class PlayerController;
class ISpawnable;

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
    void SetMiningBoost(bool on);
    ISpawnable* SpawnableAt(std::size_t templateIndex) const;
    OwnedSubscriptions subscriptions_;
    std::vector<float> ownTrainingTimes_;  // per template, while a training boost runs
};
