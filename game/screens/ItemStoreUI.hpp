#pragma once
// ItemStoreUI: the battle's item drawer. It starts closed, slid almost out of the screen on the left with
// only its tab showing; the tab (OnHelpfulButtonClick) slides it open over the field and shut again. Every
// slide and every HUD update refreshes the item buttons, and a small notice on the tab shows while the
// player holds enough diamonds to buy an item.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class IngameItemUI;

class ItemStoreUI : public bf::Component {
    BF_COMPONENT(ItemStoreUI)
public:
    static constexpr float CLOSED_X = -995.0f;  // the drawer's anchored x when shut
    static constexpr float OPEN_X = -85.0f;     // and when open
    static constexpr float SLIDE_TIME = 0.5f;   // seconds of real time
    static constexpr int NOTICE_DIAMONDS = 20;  // the notice shows from this many diamonds on

    bf::Ref<bf::GameObject> background;  // the sliding drawer
    std::vector<bf::Ref<IngameItemUI>> items;
    bf::Ref<bf::GameObject> notice;
    bool isOpen = false;

    void OnHelpfulButtonClick();
    void OnUpdateUI();
    void MoveItemList(float targetXPos);

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshItems();
    bf::Tween slide_;
    OwnedSubscriptions subscriptions_;
};
