/*
 * Offers one fence repair at a time, paid with gold or with a video. A click only pays and asks
 * MainController for the repair; pictures and gold check are renewed when the repair event reaches
 * OnFix. State 1 closes the pop-up, so opening it on a whole fence closes it again at once.
 */
#include "game/zombie/FixZombieFencePopup.hpp"

#include <algorithm>

#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

// State 4 becomes 3 and 2 becomes 1; state 1 would give 0 and is held at 1.
int FixZombieFencePopup::RepairedState(int state) { return std::max(1, std::min(state - 1, 4)); }

void FixZombieFencePopup::Awake() {
    subscriptions_.Add(MainController::fixZombieFenceEvent.Subscribe([this] { OnFix(); }));
}

void FixZombieFencePopup::OnDestroy() { subscriptions_.Clear(); }

void FixZombieFencePopup::OnEnable() {
    if (bf::Text* t = costText.Get()) t->text = std::to_string(cost);
    Refresh();
    UpdatePictures();
}

void FixZombieFencePopup::Refresh() {
    // FixOnClick trusts this stored answer, so it has to be renewed whenever the gold changes
    // while the pop-up is open.
    hasEnoughGold = MainModel::totalGold >= cost;
    if (bf::GameObject* icon = iconAds.Get()) icon->SetActive(!hasEnoughGold);
}

void FixZombieFencePopup::UpdatePictures() {
    const int state = MainModel::zombieFenceState;
    if (auto* sk = present.Get()) sk->SetAnimation(0, std::to_string(state) + "_idle", true);
    if (auto* sk = repaired.Get()) sk->SetAnimation(0, std::to_string(RepairedState(state)) + "_idle", true);
    if (state == 1) MainController::ClosePopupFixZombieFence();
}

void FixZombieFencePopup::CloseWhenWhole() {
    if (MainModel::zombieFenceState == 1) MainController::ClosePopupFixZombieFence();
}

void FixZombieFencePopup::FixOnClick() {
    GameSound::Play("ui_click");
    if (hasEnoughGold) {
        // Paid before the repair, so a Refresh run by the repair event already sees the reduced
        // gold.
        MainModel::UpdateTotalGold(-cost);
        MainController::FixZombieFence();
        CloseWhenWhole();
        return;
    }
    // Short of gold: a video, which repairs only when it pays out.
    AdsManager::ShowVideoReward(
        AdsManager::ADS_FIX_ZOMBIE_FENCE, {},
        [] {
            // Captures nothing of the pop-up, so it can run even if the pop-up is gone by the time
            // the video pays out.
            TrackingManager::WatchAdsFixZombieFence();
            MainController::FixZombieFence();
            if (MainModel::zombieFenceState == 1) MainController::ClosePopupFixZombieFence();
        },
        nullptr);
}

void FixZombieFencePopup::CloseOnClick() {
    GameSound::Play("ui_click");
    MainController::ClosePopupFixZombieFence();
}

void FixZombieFencePopup::OnFix() {
    // The subscription lasts from Awake to OnDestroy, so events also arrive while hidden; OnEnable
    // catches up at the next opening.
    if (!gameObject().activeInHierarchy()) return;
    UpdatePictures();
    Refresh();
}
