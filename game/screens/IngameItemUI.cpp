/*
 * Keeps one battle item's button in step with the stored item count and turns a click into a use
 * or a visit to the shop. The count is read afresh from PlayerPrefController on each refresh, so
 * no copy is kept here. Start fills in missing child references, draws once, then listens for item
 * uses and shop purchases until OnDestroy.
 */
#include "game/screens/IngameItemUI.hpp"

#include "game/battle/ItemStore.hpp"
#include "game/battle/ItemTimer.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/ShopUI.hpp"

void IngameItemUI::Start() {
    if (!amountObj) {
        if (bf::Transform* t = transform().Find("amount")) amountObj = &t->gameObject();
    }
    if (!plusButton) {
        if (bf::Transform* t = transform().Find("plus-button")) plusButton = &t->gameObject();
    }
    UpdateContent();
    subscriptions_.Add(ItemStore::useItemEvent.Subscribe([this] { OnUse(); }));
    subscriptions_.Add(ShopUI::buyItemEvent.Subscribe([this] { UpdateContent(); }));
}

void IngameItemUI::OnDestroy() { subscriptions_.Clear(); }

void IngameItemUI::OnUse() { UpdateContent(); }

// Badge and plus sign exclude each other: a count of 2 shows the badge, 0 shows the plus. Without
// a bonusItem nothing changes.
void IngameItemUI::UpdateContent() {
    if (!bonusItem) return;
    const int n = PlayerPrefController::GetItemAmount(bonusItem->bonusType);
    if (bf::GameObject* a = amountObj.Get()) a->SetActive(n > 0);
    if (bf::GameObject* p = plusButton.Get()) p->SetActive(n <= 0);
    UpdateAmountText();
}

void IngameItemUI::UpdateAmountText() {
    if (!bonusItem) return;
    if (bf::Text* t = amountText.Get())
        t->text = std::to_string(PlayerPrefController::GetItemAmount(bonusItem->bonusType));
}

void IngameItemUI::OnClick() {
    if (!bonusItem) return;
    // Set before the shop opens, as OpenShopIngame is given no item.
    MainModel::selectedItem = bonusItem;
    const int n = PlayerPrefController::GetItemAmount(bonusItem->bonusType);
    if (n <= 0) {
        MainController::OpenShopIngame();
        return;
    }
    ItemStore* store = itemStore.Get();
    if (!store) return;
    store->UseItem(bonusItem->bonusType);
    // A boost shows its countdown on the button; a second use restarts it.
    ItemTimer* timer = itemTimer.Get();
    // The count taken before the use shows whether one was really spent: 3 falling to 2 starts the
    // countdown, 3 staying 3 does not.
    if (timer && bonusItem->impactTime > 0.0f && PlayerPrefController::GetItemAmount(bonusItem->bonusType) < n) {
        // The cast drops fractions, so 7.9 seconds counts as 7.
        timer->time = static_cast<int>(bonusItem->impactTime);
        // Switching off first forces a fresh activation even when the countdown is already
        // showing.
        timer->gameObject().SetActive(false);
        timer->gameObject().SetActive(true);
    }
}
