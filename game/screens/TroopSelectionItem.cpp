/*
 * Keeps one tab's look in step with the chosen troop. Awake subscribes to the selection event,
 * Start settles whether the tab is locked and paints it, and each later choice repaints an open
 * tab through Show.
 */
#include "game/screens/TroopSelectionItem.hpp"

#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/VectorIcon.hpp"

void TroopSelectionItem::Awake() {
    subscriptions_.Add(
        MainController::upgradeTroopSelectEvent.Subscribe([this](CharacterClass c) { OnTroopSelected(c); }));
}

// The handler captures this, so it must not outlive the tab.
void TroopSelectionItem::OnDestroy() { subscriptions_.Clear(); }

void TroopSelectionItem::Start() {
    if (!bg) bg = gameObject().GetComponent<bf::Image>();
    if (!icon) {
        if (bf::Transform* t = transform().Find("icon")) icon = t->gameObject().GetComponent<VectorIcon>();
    }
    // Both levels are read once here, and Locked() depends on them: level 4 against an unlock
    // level of 5 is locked, 5 against 5 is open.
    level = PlayerPrefController::GetMaxLevel();
    levelUnlock = MainModel::troopUnlockManager.GetCondidtion(characterClass);
    if (bf::GameObject* l = lockImage.Get()) l->SetActive(Locked());
    if (Locked()) {
        Show(tabLockSprite, iconLockSprite);
        return;
    }
    Show(tabOffSprite, iconOffSprite);
    // The screen may have chosen its troop before this tab started listening.
    OnTroopSelected(MainModel::currentUpgradeClass);
}

void TroopSelectionItem::OnTroopSelected(CharacterClass selected) {
    if (Locked()) return;
    if (selected == characterClass) {
        Show(tabOnSprite, iconOnSprite);
    } else {
        Show(tabOffSprite, iconOffSprite);
    }
}

void TroopSelectionItem::Show(const bf::UiSprite& tab, const IconSprite& mark) {
    if (bf::Image* image = bg.Get()) image->sprite = tab;
    if (VectorIcon* v = icon.Get()) {
        v->icon = mark.name;
        v->color = mark.color;
    }
}
