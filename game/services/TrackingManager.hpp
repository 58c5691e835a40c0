#pragma once
// The game's reportable moments, one static operation each. Every operation sends its event to the
// app-analytics service and then to the attribution service (see each group's rule below); dashboards read
// these names exactly as written, trailing underscores included. Sending never fails and returns at once.
#include <string>

class TrackingManager {
public:
    static constexpr const char* PARAM_GAME_LEVEL = "game_level";

    // Simple events: the name without parameters to app-analytics, then the same name with an empty map to
    // attribution.
    static void LoadingStart();         // "LOADING_START"
    static void LoadingFinish();        // "LOADING_FINISH"
    static void LoseWithoutMiner();     // "NO_BUY_MINER_LOSE"
    static void UpgradeCounter();       // "UPGRADE_COUNTER"
    static void TotalWatchRewardAds();  // "TOTAL_WATCH_REWARD_ADS"
    static void TotalWatchAds();        // "TOTAL_ADS"
    // Stores the rating flag first, then "IN_APP_REVIEW_IMPRESSION".
    static void InAppReview();

    // Level events, in this order: app-analytics prefix + n (only for n < 50; CompleteLevel and
    // CompleteLevelZombie follow it with the social completed-level event), app-analytics aggregate with
    // "game_level" = n, attribution prefix + n with an empty map (n < 50), attribution aggregate with
    // {"game_level": n in decimal}.
    static void StartLevel(int n);           // "LEVEL_START_" + n; "LEVEL_START" / "LEVEL_START_"
    static void CompleteLevel(int n);        // "COMPLETE_LEVEL_" + n; "COMPLETE_LEVEL" on both
    static void RestartLevel(int n);         // "RESTART_LEVEL_" + n; "RESTART_LEVEL_" on both
    static void FailLevel(int n);            // "FAIL_LEVEL_" + n; "FAIL_LEVEL_" on both
    static void CompleteLevelZombie(int n);  // "COMPLETE_LEVEL_ZOMBIE_" + n; "COMPLETE_LEVEL_ZOMBIE_" on both
    static void FailLevelZombie(int n);      // "FAIL_LEVEL_ZOMBIE_" + n; "FAIL_LEVEL_ZOMBIE_" on both

    // App-analytics "INTERSTITIAL_" + the placement in upper case; attribution "INTERSTITIAL_".
    static void ShowInterstitial(const std::string& name);
    // App-analytics "TUT_LV_" + level + "_" + content in upper case; attribution "TUT_LV_".
    static void PlayerDoStep(const std::string& content, int level);

    // Rewarded-ad pay-outs: simple events.
    static void WatchAdsIngameDiamond();           // "WATCH_AD_INGAME_DIAMOND"
    static void WatchAdsIngameTroop();             // "WATCH_AD_INGAME_TROOP"
    static void WatchAdsWinX2();                   // "WATCH_AD_WIN_X2"
    static void WatchAdsIAPDiamond();              // "WATCH_AD_STORE_DIAMOND"
    static void WatchAdsIAPGold();                 // "WATCH_AD_STORE_GOLD"
    static void WatchAds1000Gold();                // "WATCH_AD_1000_GOLD"
    static void WatchAdsGetKeyTreasure();          // "WATCH_AD_GET_KEY_TREASURE"
    static void WatchAdsSkipUpgrade();             // "WATCH_AD_SKIP_UPGRADE"
    static void WatchAdsRenewDailyQuest();         // "WATCH_AD_RENEW_DAILY_QUEST"
    static void WatchAdsX2DailyQuestChest();       // "WATCH_AD_X2_DAILY_QUEST_CHEST"
    static void WatchAdsX2DailyReward();           // "WATCH_AD_X2_DAILY_REWARD"
    static void WatchAdsX2LuckySpin();             // "WATCH_AD_X2_LUCKY_SPIN"
    static void WatchAdsSpin();                    // "WATCH_AD_SPIN"
    static void WatchAdsFixZombieFence();          // "WATCH_AD_FIX_ZOMBIE_FENCE"
    static void WatchAdsSaveAllTroopZombieMode();  // "WATCH_AD_SAVE_ALL_TROOP"
    static void WatchAdsDragon();                  // "WATCH_AD_DRAGON"
    static void WatchAdsPopupDragon();             // "WATCH_AD_POPUP_DRAGON"
    static void WatchAdsImmortal();                // "WATCH_AD_IMMORTAL"

private:
    static void SimpleEvent(const std::string& name);
    static void LevelEvent(const char* prefix, const char* analyticsAggregate, const char* attributionAggregate, int n,
                           bool socialCompletion);
};
