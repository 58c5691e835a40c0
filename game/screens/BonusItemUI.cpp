/*
 * Runs one shop cell: enabling it fills in the count and price and picks its starting look, and a
 * purchase event refreshes the count. A tap passes the item and the cell to the shop, which holds
 * the choice.
 */
#include "game/screens/BonusItemUI.hpp"

#include <cmath>

#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/ShopUI.hpp"
#include "game/screens/VectorIcon.hpp"

std::string BonusItemUI::IconOf(const BonusItem& item) {
    if (item.bonusType == BonusType::IncreaseTrainingTime) return "speed_on";
    return VectorIcon::TroopIcon(item.troopType);
}

void BonusItemUI::OnEnable() {
    isShown = false;
    // The item must be set before the cell is enabled; otherwise it gets no texts, no starting
    // look and no purchase subscription.
    if (!item) return;
    if (bf::Text* t = amount.Get()) t->text = std::to_string(PlayerPrefController::GetItemAmount(item->bonusType));
    if (bf::Text* t = cost.Get()) t->text = std::to_string(item->price);
    const ShopUI* s = shop.Get();
    const bool ingame = s && s->Ingame();
    // In a battle the cell matching the stored selection starts selected, possibly none;
    // elsewhere, or without a shop, it is the attack speed item.
    const bool selected = ingame ? (MainModel::selectedItem && MainModel::selectedItem->bonusType == item->bonusType)
                                 : item->bonusType == BonusType::IncreaseAttackSpeed;
    if (selected) {
        Selected();
    } else {
        Idle();
    }
    subscriptions_.Clear();
    subscriptions_.Add(ShopUI::buyItemEvent.Subscribe([this] { OnBuy(); }));
}

void BonusItemUI::OnDisable() { subscriptions_.Clear(); }

void BonusItemUI::OnBuy() {
    if (bf::Text* t = amount.Get(); t && item)
        t->text = std::to_string(PlayerPrefController::GetItemAmount(item->bonusType));
}

void BonusItemUI::OnMouseDown() {
    GameSound::Play("ui_click_skill");
    ShopUI* s = shop.Get();
    if (!s || !item) return;
    s->SetBonusItem(*item);
    s->UpdateItemAnim(this);
}

void BonusItemUI::Idle() {
    animation = "idle";
    // Update skips idle cells, so the resting rim has to be set here; Selected needs no colour
    // because Update writes it.
    if (bf::Image* f = frame.Get()) f->sprite.outlineColor = bf::Color(1.0f, 1.0f, 1.0f, 0.18f);
}

void BonusItemUI::Selected() { animation = "select"; }

void BonusItemUI::Update() {
    // The selected cell's rim pulses gold, on real time (the battle's shop is open while the game is paused).
    if (animation != "select") return;
    bf::Image* f = frame.Get();
    if (!f) return;
    // Opacity swings between 0.2 and 1.0, about once a second (2π / 6 ≈ 1.05 s).
    const float pulse = 0.6f + 0.4f * std::sin(static_cast<float>(engine().time().unscaledTime) * 6.0f);
    f->sprite.outlineColor = bf::Color(1.0f, 0.84f, 0.3f, pulse);
}
