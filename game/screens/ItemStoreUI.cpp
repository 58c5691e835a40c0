/*
 * Slides the battle's item drawer between two x positions and refreshes its buttons. A tap and the
 * HUD update event both lead to RefreshItems, while isOpen records where the drawer is heading,
 * not whether it has arrived.
 */
#include "game/screens/ItemStoreUI.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/screens/IngameItemUI.hpp"

void ItemStoreUI::Start() {
    isOpen = false;
    // Usually slides shut from wherever the scene placed the drawer; if it already stands at
    // CLOSED_X, no tween is made.
    MoveItemList(CLOSED_X);
    subscriptions_.Add(MainController::updateIngameUIEvent.Subscribe([this] { OnUpdateUI(); }));
    OnUpdateUI();
}

void ItemStoreUI::OnDestroy() { subscriptions_.Clear(); }

void ItemStoreUI::RefreshItems() {
    for (auto& item : items) {
        if (IngameItemUI* cell = item.Get()) cell->UpdateContent();
    }
}

void ItemStoreUI::OnHelpfulButtonClick() {
    GameSound::Play("ui_click");
    RefreshItems();
    // The target is chosen from the old state, so isOpen must flip only afterwards.
    MoveItemList(isOpen ? CLOSED_X : OPEN_X);
    isOpen = !isOpen;
}

void ItemStoreUI::OnUpdateUI() {
    RefreshItems();
    // The limit is inclusive: 20 diamonds show the notice, 19 hide it.
    if (bf::GameObject* n = notice.Get()) n->SetActive(MainModel::totalDiamond >= NOTICE_DIAMONDS);
}

void ItemStoreUI::MoveItemList(float targetXPos) {
    bf::GameObject* drawer = background.Get();
    if (!drawer) return;
    bf::RectTransform& rect = bf::RectTransform::Of(*drawer);
    // A tap while the drawer is still sliding turns it round from where it is.
    slide_.Kill();
    auto* tweens = engine().GetService<bf::TweenManager>();
    // Without a tween service the drawer jumps straight to its target, so it still opens and
    // shuts.
    if (!tweens || rect.anchoredPosition.x == targetXPos) {
        rect.anchoredPosition.x = targetXPos;
        return;
    }
    // Real time keeps the drawer moving while a pop-up has frozen game time.
    slide_ = bf::UiTween::AnchorPosX(*tweens, rect, targetXPos, SLIDE_TIME).SetEase(bf::Ease::OutQuad).SetRealTime();
}
