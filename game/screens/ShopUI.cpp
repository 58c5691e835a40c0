/*
 * Sells battle items for diamonds, both from the menu and during a battle, with Ingame() choosing
 * how the shop closes. OnEnable picks an item and SetBonusItem makes it current; the price, the
 * purchase and the price mark all work from that item. Balance events refresh the labels while the
 * shop is enabled. hasBought and openedTime carry the visit's history to OnBackButtonClick, which
 * decides on an interstitial.
 */
#include "game/screens/ShopUI.hpp"

#include <algorithm>

#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/CurrencyDisplay.hpp"
#include "game/progression/UpgradeSoldierUI.hpp"
#include "game/screens/BonusItemUI.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/Refusal.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/TrackingManager.hpp"

void ShopUI::OnEnable() {
    SoundManager::StopMusic();
    SoundManager::PlaySound("music_shop", true, true);
    transform().localScale = {1.0f, 1.0f};
    // Counts openings; OnBackButtonClick compares it with interShopIngameDuration.
    openedTime += 1;
    // In battle the item selected there wins, then the remembered default, then the first in the
    // list. With none of these no item is set here.
    if (Ingame() && MainModel::selectedItem) defaultItem = MainModel::selectedItem;
    if (!defaultItem && !MainModel::helpfulItems.empty()) defaultItem = MainModel::helpfulItems.front();
    if (defaultItem) SetBonusItem(*defaultItem);
    hasBought = false;
    UpdateGoldAndDiamondText();
    AdsManager::ShowBanner();
    // Cleared before subscribing, so enabling again cannot leave two handlers that each react to
    // one event.
    subscriptions_.Clear();
    subscriptions_.Add(MainModel::newBonusCurrencyEvent.Subscribe(
        [this](int value, std::optional<bool> isGold) { OnNewBonusCurrency(value, isGold); }));
    subscriptions_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] { UpdateGoldAndDiamondText(); }));
}

void ShopUI::OnDisable() { subscriptions_.Clear(); }

void ShopUI::SetBonusItem(const BonusItem& item) {
    // Assigned first, because Price() below reads the current item.
    bonusItem = item;
    if (VectorIcon* i = itemIcon.Get()) i->icon = BonusItemUI::IconOf(item);
    if (bf::Text* t = itemPrice.Get()) t->text = std::to_string(item.price);
    Refusal::MarkPrice(itemPrice.Get(), MainModel::totalDiamond >= Price(), priceColor);
    if (bf::Text* t = itemAmount.Get()) t->text = std::to_string(PlayerPrefController::GetItemAmount(item.bonusType));
    if (bf::Text* t = itemName.Get()) t->text = item.itemName;
    if (bf::Text* t = itemDescription.Get()) t->text = item.itemDescription;
    for (const auto& ref : itemUIs) {
        BonusItemUI* cell = ref.Get();
        // Cells are matched by bonusType, not by address, since the item passed in may be a copy.
        // If no cell matches, the animations stay as they were.
        if (cell && cell->item && cell->item->bonusType == item.bonusType) UpdateItemAnim(cell);
    }
}

void ShopUI::UpdateItemAnim(BonusItemUI* selected) {
    for (const auto& ref : itemUIs) {
        if (BonusItemUI* cell = ref.Get()) {
            if (cell == selected) {
                cell->Selected();
            } else {
                cell->Idle();
            }
        }
    }
}

void ShopUI::OnBuyButtonClick() {
    GameSound::Play("ui_click");
    if (!bonusItem) return;
    const int price = Price();
    // Having exactly the price is enough: 30 diamonds buy an item at 30 and leave 0, while 29 are
    // refused.
    if (MainModel::totalDiamond < price) {
        bf::Button* buy = buyButton.Get();
        Refusal::Tell(Refusal::NotEnough("diamonds", MainModel::totalDiamond, price), buy ? &buy->gameObject() : nullptr);
        return;
    }
    hasBought = true;
    MainModel::UpdateTotalDiamond(-price);
    GameSound::Play("ui_purchase_complete");
    const int n = PlayerPrefController::GetItemAmount(bonusItem->bonusType) + 1;
    PlayerPrefController::SetItemAmount(bonusItem->bonusType, n);
    if (bf::Text* t = itemAmount.Get()) t->text = std::to_string(n);
    // The balance has dropped, so the price must be marked again as affordable or not.
    UpdateGoldAndDiamondText();
    // Raised last, so listeners find the diamonds paid and the new amount set.
    buyItemEvent.Raise();
}

void ShopUI::OnBackButtonClick() {
    GameSound::Play("ui_click");
    if (!Ingame()) {
        MainController::ShowPanel(0);
        return;
    }
    SoundManager::StopMusic();
    // An interstitial needs both a purchase in this visit and enough openings. With a limit of 3,
    // the first two openings close directly and the third asks for the ad if something was bought.
    if (!hasBought || openedTime < MainModel::interShopIngameDuration) {
        CloseShop();
        return;
    }
    bf::Ref<ShopUI> self = this;
    // The first callback checks self because the shop may be gone by the time it runs. The second
    // only records the ad and does not touch the shop.
    InGameCanvas::RequestInterstitial(
        "INTERSTITIAL_SHOP_INGAME",
        [self] {
            if (self) self->CloseShop();
        },
        [] {
            TrackingManager::ShowInterstitial("INTERSTITIAL_SHOP_INGAME");
            TrackingManager::TotalWatchAds();
        });
}

void ShopUI::CloseShop() {
    if (InGameCanvas* hud = inGameCanvas.Get()) hud->ShowHidePopup(&gameObject(), false);
    // Comes after the hide, so the item buttons in battle pick up the amounts bought here.
    MainController::UpdateIngameUI();
}

void ShopUI::PlayOnClick() { UpgradeSoldierUI::PlayCurrentMode(); }

// A price below zero in a content file must not hand out diamonds.
int ShopUI::Price() const { return bonusItem ? std::max(bonusItem->price, 0) : 0; }

void ShopUI::UpdateGoldAndDiamondText() {
    if (bf::Text* t = goldText.Get()) t->text = GameExtension::CurrencyText(MainModel::totalGold);
    if (bf::Text* t = diamondText.Get()) t->text = GameExtension::CurrencyText(MainModel::totalDiamond);
    Refusal::MarkPrice(itemPrice.Get(), MainModel::totalDiamond >= Price(), priceColor);
}

// Gains from newBonusCurrencyEvent are counted up on the labels, while updateTotalGoldEvent writes
// the totals at once.
void ShopUI::OnNewBonusCurrency(int value, std::optional<bool> isGold) {
    CurrencyDisplay::CountUp(goldText.Get(), diamondText.Get(), value, isGold);
}
