/*
 * Answers requests inside the call itself: a given onClosed runs before ShowInterstitial returns,
 * and onReward is never called.
 */
#include "game/progression/MenuAds.hpp"

#include "game/core/MainController.hpp"

void MenuAds::ShowRewardedVideo(const std::string& placement, std::function<void()> /*onReward*/) {
    MainController::ShowNotice(placement);
}

void MenuAds::ShowInterstitial(const std::string& /*placement*/, std::function<void()> onClosed) {
    if (onClosed) onClosed();
}

void MenuAds::ShowBanner() {}
