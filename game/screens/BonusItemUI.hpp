#pragma once
// BonusItemUI: one item cell of the shop: its picture, the stored count and the price. A tap selects it;
// the selected cell's frame pulses ("select"), the others rest ("idle").
#include <optional>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class ShopUI;

class BonusItemUI : public bf::Component {
    BF_COMPONENT(BonusItemUI)
public:
    bf::Ref<ShopUI> shop;
    bf::Ref<bf::GameObject> icon;
    bf::Ref<bf::Text> amount, cost;
    bf::Ref<bf::Image> frame;  // the animated frame: "idle" or "select"
    std::string animation = "idle";
    bool isShown = false;
    std::optional<BonusItem> item;

    // The picture of an item: the troop it concerns; the training boost shows the speed mark.
    static std::string IconOf(const BonusItem& item);

    void OnMouseDown();
    void OnBuy();
    void Idle();
    void Selected();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    OwnedSubscriptions subscriptions_;
};
