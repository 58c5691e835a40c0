#pragma once
// IngameItemUI: one battle item's button on the HUD. It shows the stored count on a badge, or a plus sign
// when none is left; a click uses the item through the battle's ItemStore (and starts the boost's
// countdown), or, with none left, opens the in-battle shop on that item.
#include <optional>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class ItemStore;
class ItemTimer;

class IngameItemUI : public bf::Component {
    BF_COMPONENT(IngameItemUI)
public:
    std::optional<BonusItem> bonusItem;
    bf::Ref<ItemStore> itemStore;
    bf::Ref<bf::Text> amountText;
    bf::Ref<bf::GameObject> plusButton;  // child "plus-button"
    bf::Ref<bf::GameObject> amountObj;   // child "amount"; its first child holds amountText
    bf::Ref<ItemTimer> itemTimer;        // the boost's countdown (optional; boosts only)

    void OnClick();
    void OnUse();
    void UpdateContent();
    void UpdateAmountText();

    void Start() override;
    void OnDestroy() override;

private:
    OwnedSubscriptions subscriptions_;
};
