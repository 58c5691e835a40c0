/*
 * Keeps each ad format as a few flags: a load or fill sets ready, a successful show spends it, and
 * outcomes are raised through Post rather than inside the call that caused them. Rewarded videos
 * and interstitials share the overlay, which may refuse either, and the end of a video also holds
 * back interstitials. The banner follows two conditions, wanted and loaded, which ApplyBanner
 * brings together.
 */
#include "game/services/HouseAdNetwork.hpp"

void HouseAdNetwork::Init() {
    // initialized_ turns true only in the posted step, so this separate flag stops a second early
    // Init from raising the event twice.
    if (initRequested_) return;
    initRequested_ = true;
    Post([this] {
        initialized_ = true;
        initializationCompleted.Raise();
    });
}

void HouseAdNetwork::Impression(const char* unit, const std::string& placement) {
    ImpressionData impression;
    impression.adNetwork = NETWORK_NAME;
    impression.adUnit = unit;
    impression.instanceName = placement;
    impression.revenue = 0.0;  // our own ads earn nothing
    impression.precision = "exact";
    // Captured by value, since the local is gone when the posted step runs.
    Post([this, impression] { impressionDataReady.Raise(impression); });
}

// Success raises no event; callers see it through IsInterstitialReady. A failure clears the
// loading flag and does not retry, so another request is needed.
void HouseAdNetwork::LoadInterstitial() {
    if (interstitialReady_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    After(LOAD_SECONDS, [this] {
        interstitialLoading_ = false;
        const std::string fault = TryFill();
        if (fault.empty()) {
            interstitialReady_ = true;
        } else {
            Post([this, fault] { interstitialLoadFailed.Raise(fault); });
        }
    });
}

// An unset time imposes no wait. With an interval of 30 and 10 after a video, an interstitial
// opened at 100 and a video ended at 125 hold the next until 135, the later of 130 and 135.
bool HouseAdNetwork::Paced() const {
    const HouseAdSettings& s = settings();
    const double interval = HouseAdSettings::ValidPace(s.interstitialInterval, HouseAdSettings::DEFAULT_INTERSTITIAL_INTERVAL);
    const double afterVideo =
        HouseAdSettings::ValidPace(s.interstitialAfterVideo, HouseAdSettings::DEFAULT_INTERSTITIAL_AFTER_VIDEO);
    if (lastInterstitial_ && Clock() - *lastInterstitial_ < interval) return false;
    if (lastVideoEnd_ && Clock() - *lastVideoEnd_ < afterVideo) return false;
    return true;
}

// Readiness, pace and overlay are checked in turn, each with its own failure text. TOO_SOON and
// BUSY leave interstitialReady_ set, so the loaded ad can still be shown later.
void HouseAdNetwork::ShowInterstitial(const std::string& placement) {
    if (!interstitialReady_) {
        Post([this] { interstitialShowFailed.Raise(NOT_READY); });
        return;
    }
    if (!Paced()) {
        Post([this] { interstitialShowFailed.Raise(TOO_SOON); });
        return;
    }
    const bool shown = ShowOnOverlay(HouseAdFormat::Interstitial, placement, settings().ShortAdSeconds(),
                                     [this](bool) { Post([this] { interstitialClosed.Raise(); }); });
    if (!shown) {
        Post([this] { interstitialShowFailed.Raise(BUSY); });
        return;
    }
    interstitialReady_ = false;
    lastInterstitial_ = Clock();
    interstitialsShown_ += 1;
    Post([this] { interstitialOpened.Raise(); });
    Impression(INTERSTITIAL_UNIT, placement);
}

// More than a query: while no video is ready, each reachable call tries a fill, and a miss posts a
// load failure. Losing the connection hides a found video without discarding it.
bool HouseAdNetwork::IsRewardedVideoAvailable() {
    if (!Reachable()) return false;
    if (!rewardedReady_) {
        const std::string fault = TryFill();
        rewardedReady_ = fault.empty();
        if (!rewardedReady_) Post([this, fault] { rewardedVideoLoadFailed.Raise(fault); });
    }
    return rewardedReady_;
}

// Does not try a fill itself, so IsRewardedVideoAvailable must have found a video first.
void HouseAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (!rewardedReady_ || !Reachable()) {
        Post([this] { rewardedVideoShowFailed.Raise(NOT_READY); });
        return;
    }
    const bool shown =
        ShowOnOverlay(HouseAdFormat::Rewarded, placement, settings().RewardedSeconds(), [this](bool completed) {
            // Set however the video ended, so closing it early delays interstitials too.
            lastVideoEnd_ = Clock();
            if (completed) Post([this] { rewardedVideoRewarded.Raise(); });
            Post([this] { rewardedVideoClosed.Raise(); });
        });
    if (!shown) {
        Post([this] { rewardedVideoShowFailed.Raise(BUSY); });
        return;
    }
    rewardedReady_ = false;
    Post([this] { rewardedVideoOpened.Raise(); });
    Impression(REWARDED_UNIT, placement);
}

void HouseAdNetwork::LoadBanner() {
    if (bannerLoaded_ || bannerLoading_) return;
    bannerLoading_ = true;
    After(LOAD_SECONDS, [this] {
        bannerLoading_ = false;
        const std::string fault = TryFill();
        if (!fault.empty()) {
            Post([this, fault] { bannerLoadFailed.Raise(fault); });
            return;
        }
        bannerLoaded_ = true;
        Post([this] { bannerLoaded.Raise(); });
        // Shows the banner now if DisplayBanner was called during the load.
        ApplyBanner();
    });
}

void HouseAdNetwork::DisplayBanner() {
    bannerWanted_ = true;
    ApplyBanner();
}

void HouseAdNetwork::HideBanner() {
    bannerWanted_ = false;
    ApplyBanner();
}

void HouseAdNetwork::ApplyBanner() {
    const bool show = bannerWanted_ && bannerLoaded_;
    // Counts only the change from hidden to shown: two displays in a row report one impression,
    // while display, hide, display reports two. The test must come before bannerShown_ is updated.
    if (show && !bannerShown_) Impression(BANNER_UNIT, BANNER_UNIT);
    bannerShown_ = show;
    Overlay().SetBannerVisible(show);
}

void HouseAdNetwork::OnApplicationPause(bool isPaused) { Overlay().SetPaused(isPaused); }
