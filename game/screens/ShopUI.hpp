#pragma once
// ShopUI: the item shop, where battle items are bought for diamonds one at a time. The same screen serves
// the main menu (a panel) and a battle (a pop-up that pauses it: inGameCanvas set). A purchase happens only
// when the diamonds cover the price, takes the price once and adds one item; the balance never goes below
// zero; a price the diamonds do not cover is drawn in the cannot-afford colour, and pressing Buy then says
// how many diamonds are missing. Leaving a battle's shop after a purchase may show an interstitial from the second opening on.
#include <optional>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class BonusItemUI;
class InGameCanvas;
class VectorIcon;

class ShopUI : public bf::Component {
    BF_COMPONENT(ShopUI)
public:
    bf::Ref<InGameCanvas> inGameCanvas;  // set when the shop belongs to a battle
    bf::Ref<VectorIcon> itemIcon;
    bf::Ref<bf::Text> itemName, itemDescription, itemPrice, itemAmount;
    bf::Ref<bf::Button> buyButton;
    bf::Color priceColor = bf::Color::White();  // the price's colour while the diamonds cover it
    bf::Ref<bf::Text> goldText, diamondText;
    std::optional<BonusItem> defaultItem;
    std::vector<bf::Ref<BonusItemUI>> itemUIs;
    std::optional<BonusItem> bonusItem;
    bool hasBought = false;
    int openedTime = 0;

    // Raised whenever an item count changes through the shop or a reward; cells and counters redraw on it.
    static inline bf::Event<> buyItemEvent;

    bool Ingame() const { return static_cast<bool>(inGameCanvas); }
    void SetBonusItem(const BonusItem& item);
    void UpdateItemAnim(BonusItemUI* selected);
    void OnBuyButtonClick();
    void OnBackButtonClick();
    void CloseShop();
    void PlayOnClick();  // the menu's shop only: straight into a battle of the current mode
    void UpdateGoldAndDiamondText();
    int Price() const;
    void OnNewBonusCurrency(int value, std::optional<bool> isGold);

    void OnEnable() override;
    void OnDisable() override;

private:
    OwnedSubscriptions subscriptions_;
};
