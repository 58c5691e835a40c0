#pragma once
// The ad requests of the screens between battles, in one place: a rewarded video that pays through its
// follow-up only when it was watched to its reward, an interstitial whose follow-up runs once it has closed
// (or at once when none is shown), and the banner. Until the game's ad layer exists no video is available:
// the request shows the "no video" notice and pays nothing.
#include <functional>
#include <string>

class MenuAds {
public:
    static void ShowRewardedVideo(const std::string& placement, std::function<void()> onReward);
    // tracking names the shown interstitial for analytics ("UPGRADE", "LEVEL_UP").
    static void ShowInterstitial(const std::string& placement, std::function<void()> onClosed);
    static void ShowBanner();
};
