#pragma once
// The game's ad layer, on a kept-alive object of the boot scene, over our house-ad network (HouseAdNetwork).
// Screens ask it for a rewarded video or an interstitial under a placement name and hand it two actions: a
// follow-up (doAction) and a tracking action (trackingAction). The layer decides whether an ad can be shown,
// shows it, runs the actions at the right moment and, for a few placements, pays the reward itself. Every
// rewarded video that pays out also gives MainModel::diamondAdsBonus diamonds. It keeps a banner loaded.
//
// Callers use the static operations, which work whether or not the layer exists: without it a rewarded
// request gets the no-video notice and an interstitial request runs its follow-up at once.
//
// Rewarded video (ShowVideoReward):
// - Refused (an ad already showing, no video available, the network not initialised yet): the notice
//   NO_VIDEO_NOTICE is raised (MainController::ShowNotice) and neither action runs.
// - Closed before its end: nothing is paid, neither action runs, nothing is tracked.
// - Ran to its end: the placement's own reward (table below), TrackingManager::TotalWatchRewardAds and
//   TotalWatchAds, doAction, trackingAction, then the diamond bonus.
// - Failed to show: the notice, and doAction runs (trackingAction does not).
// So a caller that puts its reward into trackingAction grants it only on a pay-out.
//
// Interstitial (ShowInterstitial): shown when no ad is showing, MainModel::CanShowInterstitial() holds, one
// is ready and the network is initialised; when it closes, doAction then trackingAction run. In every other
// case doAction runs at once (trackingAction does not). doAction runs exactly once in every outcome.
//
// ResumeFromAds is true from a full-screen request until RESUME_GUARD_SECONDS (real time) after the ad
// closes, so the return to the game from an ad never shows an app-open ad. Music and sounds are muted while a
// full-screen ad plays and the player's settings come back after it.
//
// Placement rewards paid by the layer: "ads_x2_level_reward" and "ads_support_in_game" belong to the battle,
// which sits above this layer: the layer raises rewardPayoutEvent(placement) for every paid-out video at the
// moment of its own reward, and the battle pays those two (GameController::X2Reward, and the HUD's
// GameController::SpawnSupport with its current offer) while it exists.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Core.hpp"
#include "game/core/GameConstant.hpp"
#include "game/services/AdAudioMute.hpp"
#include "game/services/HouseAdNetwork.hpp"

class AdsManager : public bf::Component {
    BF_COMPONENT(AdsManager)
public:
    using GameCallback = GameConstant::GameCallback;

    // Rewarded placements.
    static constexpr const char* ADS_X2_LEVEL_REWARD = "ads_x2_level_reward";
    static constexpr const char* ADS_BONUS_DIAMOND_IAP = "ads_bonus_diamond_iap";
    static constexpr const char* ADS_BONUS_GOLD_IAP = "ads_bonus_gold_iap";
    static constexpr const char* ADS_BONUS_1000_GOLD = "ads_bonus_1000_gold";
    static constexpr const char* ADS_SUPPORT_IN_GAME = "ads_support_in_game";
    static constexpr const char* ADS_GET_KEY_TREASURE = "ads_get_key_treasure";
    static constexpr const char* ADS_BONUS_DIAMOND_IN_GAME = "ads_bonus_diamond_in_game";
    static constexpr const char* ADS_RENEW_DAILY_QUEST = "ads_renew_daily_quest";
    static constexpr const char* ADS_X2_DAILY_QUEST_CHEST = "ads_x2_daily_quest_chest";
    static constexpr const char* ADS_X2_DAILY_GIFT = "ads_x2_daily_gift";
    static constexpr const char* ADS_SPIN = "ads_spin";
    static constexpr const char* ADS_X2_SPIN_REWARD = "ads_x2_spin_reward";
    static constexpr const char* ADS_DRAGON_INGAME = "ads_dragon_ingame";
    static constexpr const char* ADS_DRAGON_UPGRADE = "ads_dragon_upgrade";
    static constexpr const char* ADS_FIX_ZOMBIE_FENCE = "ads_fix_zombie_fence";
    static constexpr const char* ADS_SAVE_ALL_TROOP_ZOMBIE_MODE = " ads_save_all_troop_zombie_mode";  // leading space
    static constexpr const char* ADS_SKIP_UPGRADE = "ads_skip_upgrade";
    static constexpr const char* ADS_GET_IMMORTAL = "ads_get_immortal";

    // Interstitial placements.
    static constexpr const char* CLAIM_QUEST = "CLAIM_QUEST";
    static constexpr const char* LUCKY_SPIN = "LUCKY_SPIN";
    static constexpr const char* RESUME_LEVEL = "RESUME_LEVEL";
    static constexpr const char* QUIT = "QUIT";
    static constexpr const char* ADS_RESTART_LEVEL = "ads_restart_level";
    static constexpr const char* START_GAME = "START_GAME";
    static constexpr const char* NEXT_LEVEL = "NEXT_LEVEL";
    static constexpr const char* LEVEL_UP = "LEVEL_UP";
    static constexpr const char* INTERSTITIAL_SHOP_INGAME = "INTERSTITIAL_SHOP_INGAME";
    static constexpr const char* UPGRADE = "UPGRADE";

    static constexpr const char* NO_VIDEO_NOTICE = "No video is available at this moment. Please try again later!";
    static constexpr float RESUME_GUARD_SECONDS = 5.0f;
    static constexpr float BANNER_RETRY_SECONDS = 5.0f;
    static constexpr int BONUS_1000_GOLD = 1000;
    static constexpr int KEYS_PER_TREASURE_AD = 3;

    // Command-line overrides of the house-ad settings; unset ones follow the remote configuration.
    std::optional<double> fillRateOverride;
    std::optional<double> secondsOverride;

    // True from a full-screen request until 5 s after it closes; false at once when it fails to show.
    bool ResumeFromAds = false;

    // The battle pays these placements' rewards (see above): raised with the placement of every paid-out video.
    static inline bf::Event<const std::string&> rewardPayoutEvent;

    AdsManager();
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The layer, or none (before the boot scene, after the engine is gone).
    static AdsManager* Instance();
    // The settings the house network uses now: the overrides, else the remotely tuned values.
    static HouseAdSettings CurrentSettings();

    static void ShowVideoReward(const std::string& placement, std::any data = {}, GameCallback doAction = nullptr,
                                GameCallback trackingAction = nullptr);
    static void ShowInterstitial(const std::string& placement, GameCallback doAction = nullptr,
                                 GameCallback trackingAction = nullptr);
    static void LoadInterstitial();
    static void LoadBanner();
    static void ShowBanner();
    static void HideBanner();

    // The game went to the background (true) or came back (false).
    void OnApplicationPause(bool isPaused);

    // Whether any full-screen ad (the layer's own or an app-open ad) is on screen now: the game behind it is
    // stopped, and keys meant for the game (desktop controls) should wait.
    static bool FullScreenAdShowing();

    bool IsAdShowing() const { return m_adsShowing; }
    bool IsInitialized() const { return initialized; }
    bool IsBannerReady() const { return m_bannerReady; }
    const std::string& CurrentAds() const { return m_currentAds; }
    HouseAdNetwork& network() { return *network_; }

private:
    void RegisterHandlers();
    void OnInitializationCompleted();
    void OnRewardedVideoClosed();
    void OnRewardedVideoShowFailed();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed();
    void OnInterstitialLoadFailed();
    void OnBannerLoadFailed(const std::string& error);
    void RequestVideoReward(const std::string& placement, std::any data, GameCallback doAction,
                            GameCallback trackingAction);
    void RequestInterstitial(const std::string& placement, GameCallback doAction, GameCallback trackingAction);
    void RequestBanner();
    void PayPlacementReward(const std::string& placement);
    void StartResumeGuard();
    bf::Routine IDelayResumeFromAds();
    bf::Routine IRetryBanner();

    std::string m_currentAds;
    std::any m_adsData;
    bool m_rewarded = false;
    bool m_adsShowing = false;
    GameCallback m_doAction;
    GameCallback m_trackingAction;
    bool initialized = false;
    bool m_bannerReady = false;
    bool bannerLoading_ = false;
    AdAudioMute mute_;
    bf::RoutineId resumeGuard_ = 0;
    std::unique_ptr<HouseAdNetwork> network_;
    bf::Ref<HouseAdOverlay> overlay_;
    bf::SubscriptionSet handlers_;
};
