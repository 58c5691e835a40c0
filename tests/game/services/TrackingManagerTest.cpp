// Analytics events: names, parameters and order across the app-analytics, attribution and social tables of
// analytics.db, the 49/50 boundary of the numbered level events, ad revenue, and the social bridge.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "game/services/AnalyticsRevenueAds.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/TrackingManager.hpp"
#include "tests/game/services/ServicesFixture.hpp"

using Events = std::vector<EventRow>;
using Json = nlohmann::ordered_json;

// App analytics gets the level as a number and attribution gets it as text. The aggregate names
// differ too: only the attribution one ends in an underscore.
TEST_F(ServicesTest, StartingALevelSendsFourEventsInOrder) {
    OpenAnalytics();
    TrackingManager::StartLevel(3);
    EXPECT_EQ(Rows(), (Events{App("LEVEL_START_3"), App("LEVEL_START", {{"game_level", 3}}), Attr("LEVEL_START_3"),
                              Attr("LEVEL_START_", {{"game_level", "3"}})}));
}

// Level 49 gives four rows, or five for a completion, while level 50 leaves just the two
// aggregates. This keeps the number of distinct event names bounded.
TEST_F(ServicesTest, LevelEventsSendTheNumberedNamesBelowFiftyOnly) {
    // Social events are dropped until the service is initialised, so without this the
    // COMPLETE_LEVEL_49 rows would be missing.
    SocialService::Init(nullptr);
    // The two aggregate names are separate fields because they do not follow one pattern:
    // LEVEL_START against LEVEL_START_, yet COMPLETE_LEVEL in both services.
    struct Case {
        void (*send)(int);
        const char* prefix;
        const char* analyticsAggregate;
        const char* attributionAggregate;
        bool social;
    };
    const Case cases[] = {
        {TrackingManager::StartLevel, "LEVEL_START_", "LEVEL_START", "LEVEL_START_", false},
        {TrackingManager::CompleteLevel, "COMPLETE_LEVEL_", "COMPLETE_LEVEL", "COMPLETE_LEVEL", true},
        {TrackingManager::RestartLevel, "RESTART_LEVEL_", "RESTART_LEVEL_", "RESTART_LEVEL_", false},
        {TrackingManager::FailLevel, "FAIL_LEVEL_", "FAIL_LEVEL_", "FAIL_LEVEL_", false},
        {TrackingManager::CompleteLevelZombie, "COMPLETE_LEVEL_ZOMBIE_", "COMPLETE_LEVEL_ZOMBIE_",
         "COMPLETE_LEVEL_ZOMBIE_", true},
        {TrackingManager::FailLevelZombie, "FAIL_LEVEL_ZOMBIE_", "FAIL_LEVEL_ZOMBIE_", "FAIL_LEVEL_ZOMBIE_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Removes the folder as well as the file, so each case starts with no rows. Opening the
        // database then has to create the folder again.
        std::filesystem::remove_all(dir);
        OpenAnalytics();
        c.send(49);
        c.send(50);
        const std::string p = c.prefix;
        // The rows are listed in sending order: app analytics first, with the social event between
        // its numbered and aggregate rows, then attribution.
        Events expected = {App(p + "49")};
        // Completions of either mode report the social event, always with the normal-mode prefix.
        if (c.social) expected.push_back(Social("COMPLETE_LEVEL_49"));
        expected.push_back(App(c.analyticsAggregate, {{"game_level", 49}}));
        expected.push_back(Attr(p + "49"));
        expected.push_back(Attr(c.attributionAggregate, {{"game_level", "49"}}));
        expected.push_back(App(c.analyticsAggregate, {{"game_level", 50}}));
        expected.push_back(Attr(c.attributionAggregate, {{"game_level", "50"}}));
        EXPECT_EQ(Rows(), expected);
        // The database is detached and closed before the next case deletes the folder under it.
        AnalyticsDatabase::SetCurrent(nullptr);
        analytics.reset();
    }
}

TEST_F(ServicesTest, SimpleEventsGoToBothServicesUnderTheirNames) {
    OpenAnalytics();
    struct Case {
        void (*send)();
        const char* name;
    };
    // Function and event names are paired by hand because they often differ, as with TotalWatchAds
    // and TOTAL_ADS. A new event without parameters belongs in this table.
    const Case cases[] = {
        {TrackingManager::LoadingStart, "LOADING_START"},
        {TrackingManager::LoadingFinish, "LOADING_FINISH"},
        {TrackingManager::LoseWithoutMiner, "NO_BUY_MINER_LOSE"},
        {TrackingManager::UpgradeCounter, "UPGRADE_COUNTER"},
        {TrackingManager::TotalWatchRewardAds, "TOTAL_WATCH_REWARD_ADS"},
        {TrackingManager::TotalWatchAds, "TOTAL_ADS"},
        {TrackingManager::WatchAdsIngameDiamond, "WATCH_AD_INGAME_DIAMOND"},
        {TrackingManager::WatchAdsIngameTroop, "WATCH_AD_INGAME_TROOP"},
        {TrackingManager::WatchAdsWinX2, "WATCH_AD_WIN_X2"},
        {TrackingManager::WatchAdsIAPDiamond, "WATCH_AD_STORE_DIAMOND"},
        {TrackingManager::WatchAdsIAPGold, "WATCH_AD_STORE_GOLD"},
        {TrackingManager::WatchAds1000Gold, "WATCH_AD_1000_GOLD"},
        {TrackingManager::WatchAdsGetKeyTreasure, "WATCH_AD_GET_KEY_TREASURE"},
        {TrackingManager::WatchAdsSkipUpgrade, "WATCH_AD_SKIP_UPGRADE"},
        {TrackingManager::WatchAdsRenewDailyQuest, "WATCH_AD_RENEW_DAILY_QUEST"},
        {TrackingManager::WatchAdsX2DailyQuestChest, "WATCH_AD_X2_DAILY_QUEST_CHEST"},
        {TrackingManager::WatchAdsX2DailyReward, "WATCH_AD_X2_DAILY_REWARD"},
        {TrackingManager::WatchAdsX2LuckySpin, "WATCH_AD_X2_LUCKY_SPIN"},
        {TrackingManager::WatchAdsSpin, "WATCH_AD_SPIN"},
        {TrackingManager::WatchAdsFixZombieFence, "WATCH_AD_FIX_ZOMBIE_FENCE"},
        {TrackingManager::WatchAdsSaveAllTroopZombieMode, "WATCH_AD_SAVE_ALL_TROOP"},
        {TrackingManager::WatchAdsDragon, "WATCH_AD_DRAGON"},
        {TrackingManager::WatchAdsPopupDragon, "WATCH_AD_POPUP_DRAGON"},
        {TrackingManager::WatchAdsImmortal, "WATCH_AD_IMMORTAL"},
    };
    // All cases share one database, so the 24 calls must leave exactly 48 rows, each app analytics
    // row directly before its attribution twin.
    Events expected;
    for (const Case& c : cases) {
        c.send();
        expected.push_back(App(c.name));
        expected.push_back(Attr(c.name));
    }
    EXPECT_EQ(Rows(), expected);
}

// The step number and name become part of the app analytics name: step 0 of "first_drag" gives
// TUT_LV_0_FIRST_DRAG. Attribution gets only the fixed prefix, with neither the name nor any
// parameter.
TEST_F(ServicesTest, PlacementAndTutorialNamesAreUpperCasedForAppAnalyticsOnly) {
    OpenAnalytics();
    TrackingManager::ShowInterstitial("ads_restart_level");
    TrackingManager::PlayerDoStep("first_drag", 0);
    TrackingManager::PlayerDoStep("PRESS_BTN_IDLE", 1);
    EXPECT_EQ(Rows(), (Events{App("INTERSTITIAL_ADS_RESTART_LEVEL"), Attr("INTERSTITIAL_"), App("TUT_LV_0_FIRST_DRAG"),
                              Attr("TUT_LV_"), App("TUT_LV_1_PRESS_BTN_IDLE"), Attr("TUT_LV_")}));
}

TEST_F(ServicesTest, TheReviewEventStoresTheRatingFlagFirst) {
    OpenAnalytics();
    // The flag must start out false, or the check after the call would prove nothing.
    ASSERT_FALSE(PlayerPrefController::GetRating());
    TrackingManager::InAppReview();
    EXPECT_TRUE(PlayerPrefController::GetRating());
    EXPECT_EQ(Rows(), (Events{App("IN_APP_REVIEW_IMPRESSION"), Attr("IN_APP_REVIEW_IMPRESSION")}));
}

TEST_F(ServicesTest, AdRevenueSendsSevenParametersToAttributionAndTwiceToAppAnalytics) {
    OpenAnalytics();
    // A null impression is accepted and leaves no row in any table.
    AnalyticsRevenueAds::SendEventRealtime(nullptr);
    EXPECT_TRUE(Rows().empty());

    // The impression carries five values. The platform and the currency are added by the sending
    // code, which makes seven parameters.
    const ImpressionData impression{"house", "rewarded_video", "Rewarded", 0.0125, "estimated"};
    AnalyticsRevenueAds::SendEvent(&impression);
    // The key order matters here, because rows compare their parameters in sequence. The revenue
    // stays a number in app analytics and becomes the text "0.0125" for attribution.
    const Json typed = {{"ad_platform", "ironSource"}, {"ad_source", "house"}, {"ad_unit_name", "rewarded_video"},
                        {"ad_format", "Rewarded"},     {"currency", "USD"},    {"value", 0.0125},
                        {"precision", "estimated"}};
    // The attribution map holds texts (a map has no order of its own; it is stored by key).
    const Json texts = {{"ad_format", "Rewarded"}, {"ad_platform", "ironSource"},
                        {"ad_source", "house"},    {"ad_unit_name", "rewarded_video"},
                        {"currency", "USD"},       {"precision", "estimated"},
                        {"value", "0.0125"}};
    EXPECT_EQ(Rows(),
              (Events{Attr("ad_impression", texts), App("ad_impression", typed), App("ad_impression_pyxo", typed)}));

    // Tiny revenues are written as plain decimals, never with an exponent.
    AnalyticsDatabase::SetCurrent(nullptr);
    // Starts again with an empty database so that the first row read below belongs to the tiny
    // impression.
    analytics.reset();
    std::filesystem::remove_all(dir);
    OpenAnalytics();
    const ImpressionData tiny{"n", "u", "i", 0.0000015, "p"};
    AnalyticsRevenueAds::SendEventRealtime(&tiny);
    const Events rows = Rows();
    // Stops the test here if nothing was stored, since the next line reads the first row.
    ASSERT_FALSE(rows.empty());
    // The attribution row comes first and holds the value as text. Default stream formatting would
    // turn 0.0000015 into 1.5e-06.
    EXPECT_EQ(rows[0].params["value"], "0.0000015");
}

// Of the two activations, one comes from adding the component and one from the return to the
// foreground; going into the background sends none. Level 50 is past the limit for numbered events
// and leaves no row.
TEST_F(ServicesTest, TheSocialBridgeReportsAnActivationAtStartAndAtEachReturnToTheForeground) {
    OpenAnalytics();
    // An event sent this early is lost, not queued: level 2 does not turn up in the final list,
    // although the service is initialised later.
    FacebookManager::TrackingCompleteLevel(2);  // before the service is up: dropped
    EXPECT_TRUE(Rows().empty());

    bf::Engine engine;
    bf::GameObject* object = engine.ActiveScene().CreateGameObject("Services");
    // Adding the component is enough to start the social service and make the object persistent;
    // no frame has to run first.
    FacebookManager* bridge = object->AddComponent<FacebookManager>();
    EXPECT_TRUE(SocialService::IsInitialized());
    EXPECT_TRUE(object->persistent());
    bridge->OnApplicationPause(true);
    bridge->OnApplicationPause(false);
    FacebookManager::TrackingCompleteLevel(7);
    FacebookManager::TrackingCompleteLevel(50);
    EXPECT_EQ(Rows(), (Events{Social("activate_app"), Social("activate_app"), Social("COMPLETE_LEVEL_7")}));
}
