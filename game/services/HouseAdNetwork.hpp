#pragma once
// Our house-ad mediation network: rewarded videos, interstitials and a banner, all advertising the game's
// own features, drawn by the house overlay. The ad layer (AdsManager) is its only user.
//
// - Init answers initializationCompleted from the next Update.
// - A rewarded video is asked for when the game asks whether one is available: with the internet reachable
//   the fill rate decides, and a found video stays ready until it is shown. Shown, it runs its countdown and
//   reports rewardedVideoRewarded and then rewardedVideoClosed when it ran to its end, only
//   rewardedVideoClosed when the player closed it first.
// - An interstitial is loaded on request (answering after LOAD_SECONDS, ready or interstitialLoadFailed),
//   shown once, and reports interstitialClosed however it ends.
// - The banner is loaded once (bannerLoaded or bannerLoadFailed) and displayed or hidden on request; a
//   display asked for before the load finished happens when it does.
// - Pacing: an interstitial is not ready (IsInterstitialReady false, a show fails with TOO_SOON) until
//   interstitialInterval real seconds after the last one opened and interstitialAfterVideo seconds after the
//   last rewarded video ended; a loaded one waits meanwhile.
// - Showing what is not ready, or while another full-screen ad is up, reports a show failure.
// - Every ad shown (and the banner each time it appears) reports impressionDataReady with a revenue of 0.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "game/services/HouseAdService.hpp"
#include "game/services/ImpressionData.hpp"

class HouseAdNetwork : public HouseAdService {
public:
    static constexpr const char* REWARDED_UNIT = "rewarded_video";
    static constexpr const char* INTERSTITIAL_UNIT = "interstitial";
    static constexpr const char* BANNER_UNIT = "banner";
    static constexpr const char* NOT_READY = "No ad is ready to show";
    static constexpr const char* BUSY = "Another ad is on screen";
    static constexpr const char* TOO_SOON = "Too soon after the last ad";

    using HouseAdService::HouseAdService;

    bf::Event<> initializationCompleted;
    bf::Event<> interstitialOpened, interstitialClosed;
    bf::Event<const std::string&> interstitialLoadFailed, interstitialShowFailed;
    bf::Event<> rewardedVideoOpened, rewardedVideoClosed, rewardedVideoRewarded;
    bf::Event<const std::string&> rewardedVideoShowFailed, rewardedVideoLoadFailed;
    bf::Event<> bannerLoaded;
    bf::Event<const std::string&> bannerLoadFailed;
    bf::Event<const ImpressionData&> impressionDataReady;

    void Init();
    bool IsInitialized() const { return initialized_; }
    void SetMetaData(const std::string& key, const std::string& value) { metaData_[key] = value; }
    const std::map<std::string, std::string>& MetaData() const { return metaData_; }
    void ShouldTrackNetworkState(bool track) { trackNetworkState_ = track; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_ && Paced(); }
    // Whether the pace allows an interstitial now (loaded or not).
    bool Paced() const;
    // Interstitials shown since the network started.
    int InterstitialsShown() const { return interstitialsShown_; }
    void ShowInterstitial(const std::string& placement);

    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo(const std::string& placement);

    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    bool BannerLoaded() const { return bannerLoaded_; }

    // The game went to the background (true) or came back: a running countdown waits meanwhile.
    void OnApplicationPause(bool isPaused);

private:
    void Impression(const char* unit, const std::string& placement);
    void ApplyBanner();

    bool initialized_ = false;
    bool initRequested_ = false;
    bool trackNetworkState_ = false;
    std::map<std::string, std::string> metaData_;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool rewardedReady_ = false;
    bool bannerLoaded_ = false;
    bool bannerLoading_ = false;
    bool bannerWanted_ = false;
    bool bannerShown_ = false;
    std::optional<double> lastInterstitial_;  // Clock() when the last interstitial opened
    std::optional<double> lastVideoEnd_;      // Clock() when the last rewarded video ended
    int interstitialsShown_ = 0;
};
