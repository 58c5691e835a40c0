/*
 * Takes ad requests from the static calls, passes them to one HouseAdNetwork and turns that
 * network's events back into game effects. A full-screen request stores its two actions, raises
 * ResumeFromAds and m_adsShowing, mutes the sound and starts the ad; the matching closed or
 * show-failed handler undoes this and runs or drops the actions. Rewarded videos and interstitials
 * share those fields, so m_adsShowing must keep a second request out while one is up. Awake has to
 * run before the rest, since it registers the instance, creates the network and subscribes the
 * handlers. Update then drives the network each frame.
 */
#include "game/services/AdsManager.hpp"

#include <utility>

#include "game/core/GameLog.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AnalyticsRevenueAds.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

bf::Ref<AdsManager>& Current() {
    static bf::Ref<AdsManager> instance;
    return instance;
}

// The house network draws its fills from a generator of its own, so ads never change a seeded battle.
constexpr std::uint64_t kNetworkSeed = 0xad5;

// Runs a stored action once and forgets it (the action may start another ad, which stores new ones).
void RunOnce(GameConstant::GameCallback& action) {
    // The slot is emptied before the call, not after it. If the action requests another ad, that
    // request fills the same slot, and clearing it afterwards would wipe the new ad's follow-up.
    GameConstant::GameCallback run = std::move(action);
    action = nullptr;
    if (run) run();
}

}  // namespace

AdsManager::AdsManager() = default;

// A copy gets a network of its own when it wakes; nothing in flight is shared.
AdsManager::AdsManager(const AdsManager& other)
    : bf::Component(other), fillRateOverride(other.fillRateOverride), secondsOverride(other.secondsOverride) {}

AdsManager::~AdsManager() = default;

AdsManager* AdsManager::Instance() { return Current().Get(); }

// Asks the overlay instead of m_adsShowing, which only tracks ads requested through this layer.
// Without a layer or an overlay the answer is false.
bool AdsManager::FullScreenAdShowing() {
    const AdsManager* ads = Instance();
    const HouseAdOverlay* overlay = ads ? ads->overlay_.Get() : nullptr;
    return overlay && overlay->FullScreenShowing();
}

HouseAdSettings AdsManager::CurrentSettings() {
    HouseAdSettings settings;
    const AdsManager* ads = Instance();
    // The override is tested for being set, not for its value, so an override of 0 still wins over
    // MainModel's number. Both sources go through the same Valid function.
    settings.fillRate =
        HouseAdSettings::ValidFillRate(ads && ads->fillRateOverride ? *ads->fillRateOverride : MainModel::adsFillRate);
    settings.seconds =
        HouseAdSettings::ValidSeconds(ads && ads->secondsOverride ? *ads->secondsOverride : MainModel::adsSeconds);
    settings.interstitialInterval =
        HouseAdSettings::ValidPace(MainModel::adsInterstitialInterval, HouseAdSettings::DEFAULT_INTERSTITIAL_INTERVAL);
    settings.interstitialAfterVideo = HouseAdSettings::ValidPace(MainModel::adsInterstitialAfterVideo,
                                                                 HouseAdSettings::DEFAULT_INTERSTITIAL_AFTER_VIDEO);
    return settings;
}

void AdsManager::Awake() {
    gameObject().DontDestroyOnLoad();
    // The first live layer keeps the slot; a second one that wakes later does not replace it.
    if (!Current().Get()) Current() = this;
    initialized = false;
    // The overlay is there from the start (scripts and FullScreenAdShowing find it before the first ad).
    overlay_ = &HouseAdOverlay::Get(engine());
    network_ = std::make_unique<HouseAdNetwork>(engine(), kNetworkSeed);
    // Subscribing comes before Init, so an initialization event raised during Init itself would
    // still reach OnInitializationCompleted.
    RegisterHandlers();
    network_->ShouldTrackNetworkState(true);
    for (const char* key :
         {"AppLovin_AgeRestrictedUser", "AdMob_TFCD", "AdMob_TFUA", "AdColony_COPPA", "UnityAds_coppa"}) {
        network_->SetMetaData(key, "false");
    }
    m_adsShowing = false;
    m_bannerReady = false;
    network_->SetSettings(CurrentSettings());
    network_->Init();
}

void AdsManager::OnDestroy() {
    // Only the registered layer empties the slot, so destroying a duplicate leaves the first one
    // reachable.
    if (Current().Get() == this) Current() = nullptr;
    // The handlers capture this, so they must be gone before the object is.
    handlers_.Clear();
    mute_.Set(false);
}

void AdsManager::Update() {
    // Settings are read again each frame, so a changed override or MainModel value reaches the
    // network without a restart. The unscaled delta keeps ads running while the game's time scale
    // is 0.
    network_->SetSettings(CurrentSettings());
    network_->Update(engine().time().unscaledDeltaTime);
}

void AdsManager::RegisterHandlers() {
    HouseAdNetwork& n = *network_;
    handlers_.Add(n.initializationCompleted.Subscribe([this] { OnInitializationCompleted(); }));
    handlers_.Add(n.interstitialClosed.Subscribe([this] { OnInterstitialClosed(); }));
    handlers_.Add(n.interstitialLoadFailed.Subscribe([this](const std::string&) { OnInterstitialLoadFailed(); }));
    handlers_.Add(n.interstitialShowFailed.Subscribe([this](const std::string&) { OnInterstitialShowFailed(); }));
    handlers_.Add(n.rewardedVideoClosed.Subscribe([this] { OnRewardedVideoClosed(); }));
    // The reward event only sets a mark; OnRewardedVideoClosed does the paying. The event
    // therefore has to arrive before the close, or the video counts as abandoned.
    handlers_.Add(n.rewardedVideoRewarded.Subscribe([this] {
        if (initialized) m_rewarded = true;
    }));
    handlers_.Add(n.rewardedVideoShowFailed.Subscribe([this](const std::string&) { OnRewardedVideoShowFailed(); }));
    // A rewarded video that could not be loaded changes nothing: the next request asks again.
    handlers_.Add(n.rewardedVideoLoadFailed.Subscribe([](const std::string&) {}));
    handlers_.Add(n.bannerLoaded.Subscribe([this] {
        GameLog::Info("=========ADS:: BANNER LOADED");
        bannerLoading_ = false;
        m_bannerReady = true;
    }));
    handlers_.Add(n.bannerLoadFailed.Subscribe([this](const std::string& error) { OnBannerLoadFailed(error); }));
    handlers_.Add(n.impressionDataReady.Subscribe(
        [](const ImpressionData& impression) { AnalyticsRevenueAds::SendEventRealtime(&impression); }));
}

void AdsManager::OnInitializationCompleted() {
    initialized = true;
    network_->LoadInterstitial();
}

// ---- rewarded videos ----

void AdsManager::ShowVideoReward(const std::string& placement, std::any data, GameCallback doAction,
                                 GameCallback trackingAction) {
    if (AdsManager* ads = Instance()) {
        ads->RequestVideoReward(placement, std::move(data), std::move(doAction), std::move(trackingAction));
    } else {
        MainController::ShowNotice(NO_VIDEO_NOTICE);
    }
}

void AdsManager::RequestVideoReward(const std::string& placement, std::any data, GameCallback doAction,
                                    GameCallback trackingAction) {
    // Refusing while an ad is up also protects that ad's stored actions and placement from being
    // overwritten.
    if (m_adsShowing || !initialized || !network_->IsRewardedVideoAvailable()) {
        MainController::ShowNotice(NO_VIDEO_NOTICE);
        return;
    }
    m_doAction = std::move(doAction);
    m_trackingAction = std::move(trackingAction);
    m_currentAds = placement;
    m_adsData = std::move(data);
    // A guard still running from an earlier ad must not end this one's ResumeFromAds.
    StopRoutine(resumeGuard_);
    // All state is in place before the network is called, so a show failure reported from inside
    // that call would find the right actions to run and flags to reset.
    ResumeFromAds = true;
    m_rewarded = false;
    m_adsShowing = true;
    mute_.Set(true);
    network_->ShowRewardedVideo(placement);
}

void AdsManager::OnRewardedVideoClosed() {
    if (!initialized) return;
    m_adsShowing = false;
    mute_.Set(false);
    StartResumeGuard();
    if (!m_rewarded) {
        m_doAction = nullptr;
        m_trackingAction = nullptr;
        return;
    }
    m_rewarded = false;
    PayPlacementReward(m_currentAds);
    TrackingManager::TotalWatchRewardAds();
    TrackingManager::TotalWatchAds();
    // The tracking action is taken out before doAction runs, because doAction may request another
    // ad and store a new one in the member. Called from the member, the wrong ad's action would
    // run.
    GameCallback trackingAction = std::move(m_trackingAction);
    m_trackingAction = nullptr;
    RunOnce(m_doAction);
    if (trackingAction) trackingAction();
    MainModel::UpdateTotalDiamond(static_cast<int>(MainModel::diamondAdsBonus));
}

void AdsManager::OnRewardedVideoShowFailed() {
    if (!initialized) return;
    StopRoutine(resumeGuard_);
    ResumeFromAds = false;
    m_adsShowing = false;
    MainController::ShowNotice(NO_VIDEO_NOTICE);
    mute_.Set(false);
    // Dropped before RunOnce, not after: a follow-up that starts a new ad stores its own tracking
    // action here.
    m_trackingAction = nullptr;
    RunOnce(m_doAction);
}

// Placements not named here add nothing themselves, but the event is still raised for them, after
// any payment made here. The flag given to BonusCurrency is false for diamonds and true for gold.
void AdsManager::PayPlacementReward(const std::string& placement) {
    if (placement == ADS_BONUS_DIAMOND_IAP) {
        MainModel::BonusCurrency(static_cast<int>(MainModel::bonusDiamond), false);
    } else if (placement == ADS_BONUS_GOLD_IAP) {
        MainModel::BonusCurrency(static_cast<int>(MainModel::bonusGold), true);
    } else if (placement == ADS_BONUS_1000_GOLD) {
        MainModel::BonusCurrency(BONUS_1000_GOLD, true);
    } else if (placement == ADS_GET_KEY_TREASURE) {
        MainController::UpdateKeyTreasure(KEYS_PER_TREASURE_AD);
    }
    // The battle's own payouts ("ads_x2_level_reward", "ads_support_in_game") are paid by its listeners.
    rewardPayoutEvent.Raise(placement);
}

// ---- interstitials ----

void AdsManager::ShowInterstitial(const std::string& placement, GameCallback doAction, GameCallback trackingAction) {
    if (AdsManager* ads = Instance()) {
        ads->RequestInterstitial(placement, std::move(doAction), std::move(trackingAction));
    } else if (doAction) {
        doAction();
    }
}

void AdsManager::RequestInterstitial(const std::string& placement, GameCallback doAction, GameCallback trackingAction) {
    if (m_adsShowing || !MainModel::CanShowInterstitial() || !network_->IsInterstitialReady() || !initialized) {
        // Runs the caller's action directly and leaves m_doAction alone, which may belong to an ad
        // still on screen.
        if (doAction) doAction();
        return;
    }
    // m_currentAds is not set here, so CurrentAds() keeps naming the last rewarded placement
    // during an interstitial.
    m_doAction = std::move(doAction);
    m_trackingAction = std::move(trackingAction);
    StopRoutine(resumeGuard_);
    ResumeFromAds = true;
    m_adsShowing = true;
    mute_.Set(true);
    network_->ShowInterstitial(placement);
}

void AdsManager::LoadInterstitial() {
    AdsManager* ads = Instance();
    // Before initialization the call is dropped; OnInitializationCompleted asks for the first
    // interstitial itself.
    if (ads && ads->initialized) ads->network_->LoadInterstitial();
}

void AdsManager::OnInterstitialClosed() {
    if (!initialized) return;
    network_->LoadInterstitial();
    // Cleared before the actions run, otherwise an ad requested by the follow-up would be refused
    // as already showing.
    m_adsShowing = false;
    mute_.Set(false);
    // Before the actions: a follow-up that asks for another ad keeps that ad's ResumeFromAds.
    StartResumeGuard();
    GameCallback trackingAction = std::move(m_trackingAction);
    m_trackingAction = nullptr;
    RunOnce(m_doAction);
    if (trackingAction) trackingAction();
}

void AdsManager::OnInterstitialShowFailed() {
    StopRoutine(resumeGuard_);
    ResumeFromAds = false;
    m_adsShowing = false;
    mute_.Set(false);
    m_trackingAction = nullptr;
    RunOnce(m_doAction);
    network_->LoadInterstitial();
}

// A failed load only tries again (the network answers each load after a short while). It leaves the ad on
// screen, if any, and its actions alone: they belong to that ad.
void AdsManager::OnInterstitialLoadFailed() {
    if (initialized) network_->LoadInterstitial();
}

// ---- banner ----

void AdsManager::LoadBanner() {
    if (AdsManager* ads = Instance()) ads->RequestBanner();
}

void AdsManager::RequestBanner() {
    // One load at a time, and none once a banner is ready.
    if (m_bannerReady || bannerLoading_) return;
    GameLog::Info("=========ADS:: BANNER LOADING...");
    bannerLoading_ = true;
    network_->LoadBanner();
}

void AdsManager::OnBannerLoadFailed(const std::string& error) {
    GameLog::Info("=========ADS:: BANNER LOAD FAIL::" + error);
    // Must be cleared before the retry, or RequestBanner would return at once and no banner would
    // be asked for again.
    bannerLoading_ = false;
    StartRoutine(IRetryBanner());
}

bf::Routine AdsManager::IRetryBanner() {
    // If LoadBanner is called during these 5 seconds, it starts a load at once; the retry then
    // finds bannerLoading_ or m_bannerReady set and does nothing.
    co_await bf::WaitRealSeconds(BANNER_RETRY_SECONDS);
    RequestBanner();
}

void AdsManager::ShowBanner() {
    if (AdsManager* ads = Instance()) ads->network_->DisplayBanner();
}

void AdsManager::HideBanner() {
    if (AdsManager* ads = Instance()) ads->network_->HideBanner();
}

// ---- the ad's end, sound and the application's focus ----

void AdsManager::StartResumeGuard() {
    // Keeps a single guard, timed from the latest close: an ad closing at 0 s and another at 8 s
    // leave ResumeFromAds true until 13 s. The id is not reset when a guard ends, so StopRoutine
    // may be given a finished one.
    StopRoutine(resumeGuard_);
    resumeGuard_ = StartRoutine(IDelayResumeFromAds());
}

bf::Routine AdsManager::IDelayResumeFromAds() {
    co_await bf::WaitRealSeconds(RESUME_GUARD_SECONDS);
    ResumeFromAds = false;
}

void AdsManager::OnApplicationPause(bool isPaused) {
    // The network hears of both changes; only a return to the game goes on to the app-open check.
    network_->OnApplicationPause(isPaused);
    if (isPaused) return;
    AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
    // ResumeFromAds is still true for 5 seconds after a full-screen ad closes, so coming back
    // within that time shows no app-open ad.
    if (appOpen && appOpen->ConfigResumeApp && !ResumeFromAds) appOpen->ShowAdIfAvailable();
}
