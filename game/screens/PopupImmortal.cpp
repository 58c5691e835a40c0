/*
 * Scales the offer in, requests a rewarded video and scales the offer out again. Several paths
 * lead to ClosePopup: the request's close callback, a refused request and the routine that waits
 * for the ad to end. closing_ lets only the first of them start the shrink, and ClosePopupImmortal
 * is called once that has finished.
 */
#include "game/screens/PopupImmortal.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/core/MainController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

void PopupImmortal::OnEnable() {
    // Has to be reset on each opening, or a popup shown a second time could not be closed.
    closing_ = false;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    tweens->KillTweensOf(transform());
    transform().localScale = {0.0f, 0.0f};
    tweens->Scale(transform(), bf::Vec2{1.0f, 1.0f}, 0.5f).SetEase(bf::Ease::OutBack).SetRealTime();
}

void PopupImmortal::GetOnClick() {
    // The callback can run after the popup is gone, so it holds a reference it can test instead of
    // this.
    bf::Ref<PopupImmortal> self = this;
    auto close = [self] {
        if (self) self->ClosePopup();
    };
    auto reward = [] {
        MainController::Immortal();
        TrackingManager::WatchAdsImmortal();
    };
    // The offer closes in every outcome: also when no video could even start, and when the video was closed
    // before its end (the ad layer runs no action then).
    if (!InGameCanvas::RequestRewarded(AdsManager::ADS_GET_IMMORTAL, close, reward)) {
        close();
        return;
    }
    StartRoutine(CloseAfterAd());
}

// Covers a video that ends without the close callback. If that callback did run, closing_ turns
// this call into a no-op.
bf::Routine PopupImmortal::CloseAfterAd() {
    co_await bf::WaitUntil([] {
        const AdsManager* ads = AdsManager::Instance();
        return !ads || !ads->IsAdShowing();
    });
    co_await bf::NextFrame();
    ClosePopup();
}

void PopupImmortal::ClosePopup() {
    if (closing_) return;
    closing_ = true;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) {
        MainController::ClosePopupImmortal();
        return;
    }
    tweens->KillTweensOf(transform());
    tweens->Scale(transform(), bf::Vec2{0.0f, 0.0f}, 0.5f).SetEase(bf::Ease::InBack).SetRealTime().OnComplete([] {
        MainController::ClosePopupImmortal();
    });
}
