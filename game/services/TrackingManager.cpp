/*
 * Turns each game moment into event names and sends them to two services, app-analytics first and
 * attribution second. Most operations are one-line wrappers over two private helpers: one sends
 * the same bare name to both services, the other builds the per-level and aggregate events.
 * Interstitials and tutorial steps bypass the helpers because the two services get different
 * names. No state is kept here, so calling an operation twice reports it twice.
 */
#include "game/services/TrackingManager.hpp"

#include <algorithm>

#include "game/core/PlayerPrefController.hpp"
#include "game/services/AppAnalyticsService.hpp"
#include "game/services/AttributionService.hpp"
#include "game/services/FacebookManager.hpp"

namespace {

// Levels from here on send only the aggregate events.
constexpr int kNumberedLevelLimit = 50;

// Changes only a to z, whatever the locale; digits, spaces, underscores and non-ASCII bytes pass
// through, so "win x2" becomes "WIN X2".
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

}  // namespace

void TrackingManager::SimpleEvent(const std::string& name) {
    AppAnalyticsService::LogEvent(name);
    AttributionService::TrackEvent(name);
}

// The two aggregate names are separate parameters because they can differ between the services, as
// they do for StartLevel. For example, StartLevel(7) sends LEVEL_START_7 and then LEVEL_START to
// app-analytics, followed by LEVEL_START_7 and LEVEL_START_ to attribution.
void TrackingManager::LevelEvent(const char* prefix, const char* analyticsAggregate, const char* attributionAggregate,
                                 int n, bool socialCompletion) {
    const std::string numbered = prefix + std::to_string(n);
    // Caps the number of distinct event names: level 49 still gets its own name, while level 50
    // shows up only as the parameter of the aggregates.
    const bool sendNumbered = n < kNumberedLevelLimit;
    if (sendNumbered) {
        AppAnalyticsService::LogEvent(numbered);
        // Sits inside the numbered branch, so completions from level 50 on send no social event
        // either.
        if (socialCompletion) FacebookManager::TrackingCompleteLevel(n);
    }
    AppAnalyticsService::LogEvent(analyticsAggregate, PARAM_GAME_LEVEL, n);
    if (sendNumbered) AttributionService::TrackEvent(numbered);
    // The level travels as text here, but as an integer in the app-analytics aggregate above.
    AttributionService::TrackEvent(attributionAggregate, {{PARAM_GAME_LEVEL, std::to_string(n)}});
}

void TrackingManager::LoadingStart() { SimpleEvent("LOADING_START"); }
void TrackingManager::LoadingFinish() { SimpleEvent("LOADING_FINISH"); }
void TrackingManager::LoseWithoutMiner() { SimpleEvent("NO_BUY_MINER_LOSE"); }
void TrackingManager::UpgradeCounter() { SimpleEvent("UPGRADE_COUNTER"); }
void TrackingManager::TotalWatchRewardAds() { SimpleEvent("TOTAL_WATCH_REWARD_ADS"); }
void TrackingManager::TotalWatchAds() { SimpleEvent("TOTAL_ADS"); }

void TrackingManager::InAppReview() {
    // The flag is stored before anything is sent, and it records that the prompt was reported, not
    // what the player answered.
    PlayerPrefController::SetRating(1);
    SimpleEvent("IN_APP_REVIEW_IMPRESSION");
}

void TrackingManager::StartLevel(int n) { LevelEvent("LEVEL_START_", "LEVEL_START", "LEVEL_START_", n, false); }
void TrackingManager::CompleteLevel(int n) {
    LevelEvent("COMPLETE_LEVEL_", "COMPLETE_LEVEL", "COMPLETE_LEVEL", n, true);
}
void TrackingManager::RestartLevel(int n) {
    LevelEvent("RESTART_LEVEL_", "RESTART_LEVEL_", "RESTART_LEVEL_", n, false);
}
void TrackingManager::FailLevel(int n) { LevelEvent("FAIL_LEVEL_", "FAIL_LEVEL_", "FAIL_LEVEL_", n, false); }
void TrackingManager::CompleteLevelZombie(int n) {
    // The social event receives only the number, so zombie day 3 and campaign level 3 look the
    // same there.
    LevelEvent("COMPLETE_LEVEL_ZOMBIE_", "COMPLETE_LEVEL_ZOMBIE_", "COMPLETE_LEVEL_ZOMBIE_", n, true);
}
void TrackingManager::FailLevelZombie(int n) {
    LevelEvent("FAIL_LEVEL_ZOMBIE_", "FAIL_LEVEL_ZOMBIE_", "FAIL_LEVEL_ZOMBIE_", n, false);
}

void TrackingManager::ShowInterstitial(const std::string& name) {
    AppAnalyticsService::LogEvent("INTERSTITIAL_" + Upper(name));
    // Attribution gets the bare prefix, so placements can be told apart in app-analytics only.
    AttributionService::TrackEvent("INTERSTITIAL_");
}

void TrackingManager::PlayerDoStep(const std::string& content, int level) {
    // PlayerDoStep("buy", 2) gives TUT_LV_2_BUY; attribution receives neither the level nor the
    // step.
    AppAnalyticsService::LogEvent("TUT_LV_" + std::to_string(level) + "_" + Upper(content));
    AttributionService::TrackEvent("TUT_LV_");
}

// Each of these sends only its own name. The running totals, TOTAL_WATCH_REWARD_ADS and TOTAL_ADS,
// are separate operations that the caller has to invoke as well.
void TrackingManager::WatchAdsIngameDiamond() { SimpleEvent("WATCH_AD_INGAME_DIAMOND"); }
void TrackingManager::WatchAdsIngameTroop() { SimpleEvent("WATCH_AD_INGAME_TROOP"); }
void TrackingManager::WatchAdsWinX2() { SimpleEvent("WATCH_AD_WIN_X2"); }
void TrackingManager::WatchAdsIAPDiamond() { SimpleEvent("WATCH_AD_STORE_DIAMOND"); }
void TrackingManager::WatchAdsIAPGold() { SimpleEvent("WATCH_AD_STORE_GOLD"); }
void TrackingManager::WatchAds1000Gold() { SimpleEvent("WATCH_AD_1000_GOLD"); }
void TrackingManager::WatchAdsGetKeyTreasure() { SimpleEvent("WATCH_AD_GET_KEY_TREASURE"); }
void TrackingManager::WatchAdsSkipUpgrade() { SimpleEvent("WATCH_AD_SKIP_UPGRADE"); }
void TrackingManager::WatchAdsRenewDailyQuest() { SimpleEvent("WATCH_AD_RENEW_DAILY_QUEST"); }
void TrackingManager::WatchAdsX2DailyQuestChest() { SimpleEvent("WATCH_AD_X2_DAILY_QUEST_CHEST"); }
void TrackingManager::WatchAdsX2DailyReward() { SimpleEvent("WATCH_AD_X2_DAILY_REWARD"); }
void TrackingManager::WatchAdsX2LuckySpin() { SimpleEvent("WATCH_AD_X2_LUCKY_SPIN"); }
void TrackingManager::WatchAdsSpin() { SimpleEvent("WATCH_AD_SPIN"); }
void TrackingManager::WatchAdsFixZombieFence() { SimpleEvent("WATCH_AD_FIX_ZOMBIE_FENCE"); }
void TrackingManager::WatchAdsSaveAllTroopZombieMode() { SimpleEvent("WATCH_AD_SAVE_ALL_TROOP"); }
void TrackingManager::WatchAdsDragon() { SimpleEvent("WATCH_AD_DRAGON"); }
void TrackingManager::WatchAdsPopupDragon() { SimpleEvent("WATCH_AD_POPUP_DRAGON"); }
void TrackingManager::WatchAdsImmortal() { SimpleEvent("WATCH_AD_IMMORTAL"); }
