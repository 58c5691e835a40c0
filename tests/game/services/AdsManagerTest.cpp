// The ad layer over the house-ad network: what a rewarded video pays and when, the interstitial's follow-up
// in every outcome, one full-screen ad at a time, the no-video notice, the resume guard, the banner, the
// app-open rules, and the game stopped and silent while an ad plays.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Screen.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/MainController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/services/SoundManager.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace {
// One step of simulated time. Every wait in these tests is counted in such frames rather than in
// wall-clock time, so a wait of 0.5 s is 30 calls to Frame and takes no real waiting.
constexpr float kFrame = 1.0f / 60.0f;
}

// A small engine with a screen, tweens, a silent audio backend and a SoundManager, on top of the
// services fixture's stores. The ad layer is left out on purpose: each test adds it through
// CreateAds, because one test needs the world without it and others must set values first. The raw
// pointers here belong to the engine's scene and dangle once TearDown has dropped it.
class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        OpenAnalytics();
        engine = std::make_unique<bf::Engine>();
        screen = &engine->AddService(std::make_unique<bf::Screen>());
        engine->AddService(std::make_unique<bf::TweenManager>(*engine));
        audio = std::make_unique<bf::AudioSystem>(std::make_unique<bf::SilentAudioBackend>());
        auto* sound = engine->ActiveScene().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        sound->audio = audio.get();
        // Some tests call TearDown and SetUp again in their own body, on the same fixture object,
        // so notices collected before must be dropped or the exact counts would be off.
        noticeTexts.clear();
        notices =
            MainController::noticeEvent.Subscribe([this](const std::string& text) { noticeTexts.push_back(text); });
        PlayerPrefController::SetLevel(1);  // interstitials are allowed from level 1 (levelShowInterstitial)
    }
    void TearDown() override {
        // The handler captures this fixture, so it goes first. The engine follows while audio is
        // still alive, because SoundManager holds a raw pointer to it, and the static events are
        // cleared once the components are gone.
        notices.Reset();
        engine.reset();
        MainController::ClearAllHandlers();
        ServicesTest::TearDown();
    }

    // The layer as the boot makes it, with the network's settings given; it is ready after one frame.
    AdsManager& CreateAds(double fillRate = 1.0, double seconds = 2.0) {
        ads = engine->ActiveScene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        // Both overrides are set before the first frame, which is when the network reports its
        // start. A test may change fillRateOverride later, and loads made after that follow the
        // new value.
        ads->fillRateOverride = fillRate;
        ads->secondsOverride = seconds;
        Run(kFrame);
        return *ads;
    }
    // The app-open ad waits for both lessons (levels 0 and 1) to be won.
    static void WinLessons() { PlayerPrefController::SetLevel(AppOpenAdManager::LESSON_LEVELS); }
    AppOpenAdManager& CreateAppOpen() {
        bf::GameObject* go = engine->ActiveScene().CreateGameObject("AppOpenAdLauncher");
        appOpen = go->AddComponent<AppOpenAdManager>();
        return *appOpen;
    }
    void Run(double seconds) {
        // Whole frames only, rounded up: Run(kFrame) is exactly one frame and Run(1.9) is 114. The
        // small margin keeps an accumulated rounding error from adding a frame at the end.
        for (double t = 0.0; t < seconds - 1e-6; t += kFrame) engine->Frame(kFrame);
    }
    HouseAdOverlay& Overlay() { return HouseAdOverlay::Get(*engine); }
    bool Showing(const char* panel) {
        // Panels are looked up by path under the overlay's root object. A panel that does not
        // exist and one that is inactive both count as not showing, so a false here does not prove
        // that the overlay was built.
        bf::GameObject* go = engine->ActiveScene().Find(std::string(HouseAdOverlay::OBJECT_NAME) + "/" + panel);
        return go && go->activeInHierarchy();
    }
    void Close() {
        // Presses the close button of whatever the overlay shows, as a player would, then gives
        // the game one frame to react.
        Overlay().OnCloseButtonClicked();
        Run(kFrame);
    }
    int Count(const std::string& name) {
        int n = 0;
        // The same event is also written to the attribution table, so only app_analytics rows are
        // counted; taking both would give two for each event. The comparison adds 0 or 1 to the
        // sum.
        for (const EventRow& row : Rows()) n += row.table == "app_analytics" && row.name == name;
        return n;
    }

    std::unique_ptr<bf::Engine> engine;
    bf::Screen* screen = nullptr;
    std::unique_ptr<bf::AudioSystem> audio;
    AdsManager* ads = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    bf::Subscription notices;
    std::vector<std::string> noticeTexts;
};

// ---- rewarded videos ----

TEST_F(AdsTest, AVideoWatchedToItsEndPaysItsPlacementRunsBothActionsInOrderAndAddsTheDiamondBonus) {
    // Three different amounts, so that a mixed-up payout shows. The diamond placement must give 20
    // + 5 = 25 diamonds, while the spin placement, which pays nothing from the layer itself, still
    // gives the 5 of the bonus.
    MainModel::bonusDiamond = 20;
    MainModel::bonusGold = 500;
    MainModel::diamondAdsBonus = 5;
    struct Case {
        const char* placement;
        int gold, diamonds, keys;  // what the layer itself pays, the diamond bonus aside
    };
    const Case cases[] = {
        {AdsManager::ADS_BONUS_DIAMOND_IAP, 0, 20, 0},
        {AdsManager::ADS_BONUS_GOLD_IAP, 500, 0, 0},
        {AdsManager::ADS_BONUS_1000_GOLD, 1000, 0, 0},
        {AdsManager::ADS_GET_KEY_TREASURE, 0, 0, 3},
        {AdsManager::ADS_SPIN, 0, 0, 0},
        {AdsManager::ADS_SAVE_ALL_TROOP_ZOMBIE_MODE, 0, 0, 0},
    };
    CreateAds(1.0, 2.0);
    std::vector<std::string> paid;
    bf::Subscription payout = AdsManager::rewardPayoutEvent.Subscribe([&](const std::string& p) { paid.push_back(p); });
    int watched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Keys are capped at three, so a count left from an earlier case would hide the payout.
        // From zero, the treasure case must reach 3 and the others must stay at 0.
        MainModel::keyTreasure = 0;
        const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
        std::vector<std::string> order;
        AdsManager::ShowVideoReward(
            c.placement, {}, [&] { order.push_back("do"); }, [&] { order.push_back("track"); });
        Run(kFrame);
        EXPECT_TRUE(Showing("rewardedAd"));
        EXPECT_EQ(ads->CurrentAds(), c.placement);
        // With the frame before it this makes about 1.92 s of a 2 s video, just short of the end.
        // The 0.2 s further down carries it to about 2.12 s, so the payout is pinned to the end of
        // the video.
        Run(1.9);
        EXPECT_TRUE(order.empty()) << "nothing runs before the end";
        EXPECT_EQ(MainModel::totalGold, gold);
        Run(0.2);
        EXPECT_FALSE(Showing("rewardedAd"));
        // One comparison checks both the order and that each action ran once: the action itself
        // comes first, its tracking second.
        EXPECT_EQ(order, (std::vector<std::string>{"do", "track"}));
        EXPECT_EQ(MainModel::totalGold - gold, c.gold);
        EXPECT_EQ(MainModel::totalDiamond - diamonds, c.diamonds + 5);
        EXPECT_EQ(MainModel::keyTreasure, c.keys);
        ASSERT_FALSE(paid.empty());
        EXPECT_EQ(paid.back(), c.placement) << "the placement is sent as given, a leading space included";
        ++watched;
    }
    EXPECT_EQ(Count("TOTAL_WATCH_REWARD_ADS"), watched);
    EXPECT_EQ(Count("TOTAL_ADS"), watched);
    EXPECT_TRUE(noticeTexts.empty());
}

TEST_F(AdsTest, KeysFromATreasureVideoAreCappedAtThree) {
    CreateAds();
    // Two keys plus the three of the video would be 5; the cap leaves 3.
    MainModel::keyTreasure = 2;
    AdsManager::ShowVideoReward(AdsManager::ADS_GET_KEY_TREASURE);
    Run(2.2);
    EXPECT_EQ(MainModel::keyTreasure, 3);
}

TEST_F(AdsTest, AVideoClosedEarlyPaysNothingRunsNothingAndTracksNothing) {
    CreateAds(1.0, 3.0);
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
    bool ran = false;
    bool payoutRaised = false;
    bf::Subscription payout = AdsManager::rewardPayoutEvent.Subscribe([&](const std::string&) { payoutRaised = true; });
    AdsManager::ShowVideoReward(
        AdsManager::ADS_BONUS_1000_GOLD, {}, [&] { ran = true; }, [&] { ran = true; });
    // Closed at 2.5 s of 3 s. The extra second after the close runs past the moment the video
    // would have ended, so a countdown that survived the close would be caught paying.
    Run(2.5);
    ASSERT_TRUE(Showing("rewardedAd"));
    Close();
    Run(1.0);
    EXPECT_FALSE(Showing("rewardedAd"));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(payoutRaised);
    EXPECT_EQ(MainModel::totalGold, gold);
    EXPECT_EQ(MainModel::totalDiamond, diamonds);
    EXPECT_EQ(Count("TOTAL_WATCH_REWARD_ADS"), 0);
    EXPECT_EQ(Count("TOTAL_ADS"), 0);
    EXPECT_FALSE(ads->IsAdShowing());
    // The next video is a new one: it pays when it runs to its end.
    AdsManager::ShowVideoReward(AdsManager::ADS_BONUS_1000_GOLD, {}, [&] { ran = true; });
    Run(3.2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainModel::totalGold, gold + 1000);
}

TEST_F(AdsTest, WithNoVideoThePlayerGetsTheNoticeAndNoActionRuns) {
    struct Case {
        const char* why;
        double fillRate;
        bool online;
    };
    for (const Case& c : {Case{"no fill", 0.0, true}, Case{"offline", 1.0, false}}) {
        SCOPED_TRACE(c.why);
        // Each case needs a fresh world, since the notice list must hold exactly one text and the
        // layer is created anew. The offline case keeps a full fill rate, so the missing
        // connection alone explains the refusal.
        TearDown();
        SetUp();
        screen->SetInternetReachable(c.online);
        CreateAds(c.fillRate);
        bool ran = false;
        AdsManager::ShowVideoReward(
            AdsManager::ADS_X2_LEVEL_REWARD, {}, [&] { ran = true; }, [&] { ran = true; });
        Run(kFrame);
        EXPECT_EQ(noticeTexts,
                  std::vector<std::string>{"No video is available at this moment. Please try again later!"});
        EXPECT_FALSE(Showing("rewardedAd"));
        // A refused request must not raise the resume guard, as no ad will close to lower it
        // again.
        EXPECT_FALSE(ads->ResumeFromAds);
        // Longer than the default 2 s video, so one that had started unseen would have ended and
        // run the actions by now.
        Run(3.0);
        EXPECT_FALSE(ran);
    }
}

TEST_F(AdsTest, ARequestBeforeTheNetworkIsReadyOrWithoutTheLayerGetsTheNotice) {
    bool ran = false;
    // Called with no AdsManager in the scene: the static entry points must cope without an
    // instance. A video request answers with the notice, while an interstitial request goes
    // straight to its follow-up.
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN, {}, [&] { ran = true; });
    EXPECT_EQ(noticeTexts.size(), 1u) << "no layer at all";
    // Without the layer an interstitial's follow-up still runs, so screen changes happen.
    bool followed = false;
    AdsManager::ShowInterstitial(AdsManager::QUIT, [&] { followed = true; });
    EXPECT_TRUE(followed);

    // Built by hand instead of through CreateAds, which would run a frame and let the network
    // become ready.
    ads = engine->ActiveScene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN, {}, [&] { ran = true; });
    EXPECT_EQ(noticeTexts.size(), 2u) << "the network has not reported its start yet";
    EXPECT_FALSE(ran);
}

TEST_F(AdsTest, OnlyOneFullScreenAdShowsAtATime) {
    CreateAds(1.0, 2.0);
    int firstPaid = 0;
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN, {}, [&] { ++firstPaid; });
    Run(kFrame);
    EXPECT_TRUE(AdsManager::FullScreenAdShowing());
    bool second = false;
    AdsManager::ShowVideoReward(
        AdsManager::ADS_X2_SPIN_REWARD, {}, [&] { second = true; }, [&] { second = true; });
    EXPECT_EQ(noticeTexts.size(), 1u) << "a second video is refused with the notice";
    bool followUp = false, tracked = false;
    // The two kinds are refused differently. A video's action is a reward, so it is dropped and
    // the player is told; an interstitial's follow-up is usually the next step of the game, so it
    // runs without the ad, and only its tracking is dropped.
    AdsManager::ShowInterstitial(
        AdsManager::LUCKY_SPIN, [&] { followUp = true; }, [&] { tracked = true; });
    EXPECT_TRUE(followUp) << "an interstitial request runs its follow-up at once";
    EXPECT_FALSE(tracked);
    EXPECT_FALSE(Showing("interstitialAd"));
    // Past the end of the first 2 s video. Its action must have run once, which shows that the
    // refused requests replaced neither its callbacks nor its countdown.
    Run(2.2);
    EXPECT_EQ(firstPaid, 1) << "the first video is untouched by the refused requests";
    EXPECT_FALSE(AdsManager::FullScreenAdShowing());
    EXPECT_FALSE(second);
}

// ---- interstitials ----

TEST_F(AdsTest, InterstitialsWaitForTheirLevelAndTheirFollowUpRunsExactlyOnceInEveryOutcome) {
    MainModel::adsInterstitialInterval = 0.0;  // the pace has its own test
    CreateAds(1.0, 2.0);
    // A load is answered after 0.5 s, so 0.6 s is enough for the first interstitial to be in hand.
    // Without this wait the request would be refused for want of an ad and not for the level.
    Run(0.6);  // the first interstitial has loaded
    MainModel::levelShowInterstitial = 3;
    int followUps = 0, tracked = 0;
    AdsManager::ShowInterstitial(
        AdsManager::NEXT_LEVEL, [&] { ++followUps; }, [&] { ++tracked; });
    EXPECT_EQ(followUps, 1) << "below the level the follow-up runs at once";
    EXPECT_EQ(tracked, 0);
    EXPECT_FALSE(Showing("interstitialAd"));
    EXPECT_FALSE(ads->ResumeFromAds);

    // Exactly the required level, so this also checks that the limit is inclusive: level 1 was
    // refused against 3, level 3 is allowed.
    PlayerPrefController::SetLevel(3);
    AdsManager::ShowInterstitial(
        AdsManager::NEXT_LEVEL, [&] { ++followUps; }, [&] { ++tracked; });
    Run(kFrame);
    EXPECT_TRUE(Showing("interstitialAd"));
    EXPECT_TRUE(ads->ResumeFromAds);
    EXPECT_EQ(followUps, 1) << "shown: the follow-up waits for the close";
    Close();
    EXPECT_EQ(followUps, 2);
    EXPECT_EQ(tracked, 1);
    // Longer than the ad's own length, so a second call of the follow-up from a leftover countdown
    // would show up here as 3.
    Run(3.0);
    EXPECT_EQ(followUps, 2);

    // The next one is loaded again after the close; it ends by itself after 0.6 of the video length.
    Run(0.6);
    AdsManager::ShowInterstitial(AdsManager::RESUME_LEVEL, [&] { ++followUps; });
    Run(1.0);
    EXPECT_TRUE(Showing("interstitialAd"));
    // The interstitial lasts 0.6 x 2.0 = 1.2 s: still up at 1.0 s, gone at 1.3 s. Nobody pressed
    // close, so this covers the outcome where the ad ends by itself and its follow-up still runs.
    Run(0.3);
    EXPECT_FALSE(Showing("interstitialAd"));
    EXPECT_EQ(followUps, 3);
}

TEST_F(AdsTest, AnInterstitialThatIsNotReadyRunsItsFollowUpAtOnceAndLoadingGoesOn) {
    CreateAds(0.0);
    Run(2.0);  // loads keep failing and are asked again
    int followUps = 0, tracked = 0;
    AdsManager::ShowInterstitial(
        AdsManager::START_GAME, [&] { ++followUps; }, [&] { ++tracked; });
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(tracked, 0);
    // The failing loads go on being repeated, so raising the rate on the live layer is enough: one
    // of the next loads succeeds within the 0.6 s without a new request from the game.
    ads->fillRateOverride = 1.0;
    Run(0.6);
    AdsManager::ShowInterstitial(
        AdsManager::START_GAME, [&] { ++followUps; }, [&] { ++tracked; });
    Run(kFrame);
    EXPECT_TRUE(Showing("interstitialAd")) << "a later load found one";
    // Still 1 from the refused request. The second follow-up is waiting for the close of the ad
    // now on screen.
    EXPECT_EQ(followUps, 1);
}

// The network keeps the pace: one interstitial in an interval from its start, none soon after a video's end,
// both tuned remotely. A request the pace refuses runs its follow-up at once, as one with no ad loaded does.
TEST_F(AdsTest, InterstitialsKeepTheirPaceAfterEachOtherAndAfterAVideo) {
    CreateAds(1.0, 1.0);
    Run(0.6);
    int followUps = 0, tracked = 0;
    // Asks once and reports whether the ad came up, closing it at once if so. A follow-up is
    // therefore due in both outcomes, while tracking is due only when an ad was shown.
    const auto ask = [&] {
        AdsManager::ShowInterstitial(
            AdsManager::NEXT_LEVEL, [&] { ++followUps; }, [&] { ++tracked; });
        Run(kFrame);
        const bool shown = Showing("interstitialAd");
        if (shown) Close();
        return shown;
    };
    EXPECT_TRUE(ask()) << "the first one of the run";
    Run(1.0);
    EXPECT_FALSE(ask()) << "1 s later";
    // The interval runs from the start of the last shown ad. One second has passed already, so
    // this request falls about 2 s before the end of the interval, and the 2.5 s after it move the
    // next one about half a second past the end. Refused requests do not restart the interval.
    Run(HouseAdSettings::DEFAULT_INTERSTITIAL_INTERVAL - 3.0);
    EXPECT_FALSE(ask()) << "just inside the interval";
    Run(2.5);
    EXPECT_TRUE(ask()) << "the interval from the last one's start is over";
    // Two shown and two refused requests, each with its follow-up run once.
    EXPECT_EQ(followUps, 4);
    EXPECT_EQ(tracked, 2) << "only a shown one tracks";

    // Waits out the interval first, so that the refusals after the video can come only from the
    // quiet time that follows a video and not from the interval between interstitials.
    Run(HouseAdSettings::DEFAULT_INTERSTITIAL_INTERVAL + 1.0);
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    Run(1.2);  // watched to its end
    ASSERT_FALSE(AdsManager::FullScreenAdShowing());
    EXPECT_FALSE(ask()) << "straight after a video";
    Run(HouseAdSettings::DEFAULT_INTERSTITIAL_AFTER_VIDEO - 2.0);
    EXPECT_FALSE(ask()) << "inside the quiet time after a video";
    Run(2.5);
    EXPECT_TRUE(ask());

    // Tuned remotely: a shorter interval, no quiet time after videos.
    MainModel::adsInterstitialInterval = 10.0;
    MainModel::adsInterstitialAfterVideo = 0.0;
    Run(9.0);
    EXPECT_FALSE(ask());
    Run(1.5);
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    Run(1.2);
    EXPECT_TRUE(ask());
    // Nine requests were made and four ads shown: the first, the one after the interval, the one
    // after the quiet time and the one under the tuned values.
    EXPECT_EQ(ads->network().InterstitialsShown(), 4);
}

// ---- the resume guard and the game behind the ad ----

TEST_F(AdsTest, ResumeFromAdsHoldsFromTheRequestUntilFiveRealSecondsAfterTheClose) {
    CreateAds(1.0, 1.0);
    // With scaled time at zero, both the video and the guard must still run down. The 1 s video
    // ends, then the guard holds at about 4.9 s after the close and is gone at about 5.2 s.
    engine->time().timeScale = 0.0f;  // a paused battle: the guard counts real time
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    EXPECT_TRUE(ads->ResumeFromAds);
    Run(1.1);
    EXPECT_FALSE(Showing("rewardedAd"));
    Run(4.8);
    EXPECT_TRUE(ads->ResumeFromAds);
    Run(0.3);
    EXPECT_FALSE(ads->ResumeFromAds);
}

TEST_F(AdsTest, GameTimeStandsStillAndTheGameIsSilentWhileAnAdPlaysAndBothComeBackAfter) {
    store.SetInt(PlayerPrefController::MUSIC_SETTING, 0);  // the player switched music off
    store.Flush();
    TearDown();
    SetUp();
    store.SetInt(PlayerPrefController::MUSIC_SETTING, 0);
    CreateAds(1.0, 1.0);
    ASSERT_FALSE(SoundManager::IsMusicOn());
    ASSERT_TRUE(SoundManager::IsSoundOn());
    // A speed other than 1, so that code which simply set the scale back to normal would be
    // caught.
    engine->time().timeScale = 2.0f;
    const double gameTime = engine->time().time;
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    // Checked before any frame has run: the mute takes effect with the request itself.
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_FALSE(SoundManager::IsSoundOn());
    Run(0.5);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    // At double speed the half second would have added a whole second of game time. The tolerance
    // leaves room for a single frame at that speed, about 0.033 s, before the clock stops.
    EXPECT_NEAR(engine->time().time, gameTime, 0.05);
    Run(0.6);
    EXPECT_EQ(engine->time().timeScale, 2.0f) << "the double speed the ad found";
    EXPECT_FALSE(SoundManager::IsMusicOn()) << "the player's own choice, not switched on";
    EXPECT_TRUE(SoundManager::IsSoundOn());
    // The fallback of -1 cannot be mistaken for a stored 0, so the player's choice must really be
    // in the store. For sound the fallback is 1, which also accepts a key that was never written.
    EXPECT_EQ(store.GetInt(PlayerPrefController::MUSIC_SETTING, -1), 0);
    EXPECT_EQ(store.GetInt(PlayerPrefController::SOUND_SETTING, 1), 1) << "the mute was never stored";
}

TEST_F(AdsTest, EveryAdShownIsReportedAsAnImpressionWorthNothing) {
    CreateAds(1.0, 0.5);
    AdsManager::LoadBanner();
    Run(0.6);
    AdsManager::ShowBanner();
    AdsManager::ShowBanner();  // already shown: no second impression
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    Run(1.0);
    std::vector<std::string> formats;
    for (const EventRow& row : Rows()) {
        // Other events and the copies in other tables are skipped. What remains gives the order of
        // the impressions, so the banner shown twice must appear once, ahead of the video.
        if (row.table != "app_analytics" || row.name != "ad_impression") continue;
        EXPECT_EQ(row.params["value"], 0.0);
        EXPECT_EQ(row.params["ad_source"], "house");
        formats.push_back(row.params["ad_unit_name"]);
    }
    EXPECT_EQ(formats, (std::vector<std::string>{"banner", "rewarded_video"}));
}

// ---- banner ----

TEST_F(AdsTest, TheBannerIsAStripAtTheTopShownWhenLoadedAndRetriedEveryFiveSecondsUntilItLoads) {
    CreateAds(0.0);
    // Asked for before anything is loaded: the wish to show is remembered and met by the load that
    // succeeds later, with no second call.
    AdsManager::ShowBanner();
    AdsManager::LoadBanner();
    Run(1.0);
    EXPECT_FALSE(ads->IsBannerReady());
    EXPECT_FALSE(Showing("banner"));
    ads->fillRateOverride = 1.0;
    // At about 4.5 s in all. An ad could be had by now, but the failed load was answered at 0.5 s,
    // so the retry is due at 5.5 s and its answer at 6.0 s; the last wait ends at about 6.2 s.
    Run(3.5);
    EXPECT_FALSE(ads->IsBannerReady()) << "the retry waits its 5 s";
    Run(1.7);  // the retry 5 s after the failed load (at 0.5 s), answered 0.5 s later
    EXPECT_TRUE(ads->IsBannerReady());
    EXPECT_TRUE(Showing("banner")) << "the display asked for earlier happens on the load";
    AdsManager::HideBanner();
    EXPECT_FALSE(Showing("banner"));
    AdsManager::ShowBanner();
    EXPECT_TRUE(Showing("banner"));
}

// ---- app-open ads ----

TEST_F(AdsTest, TheFirstLoadedAppOpenAdShowsOnceAndLaterLoadsOnlyKeepTheirAd) {
    WinLessons();
    CreateAds(1.0, 1.0);
    AppOpenAdManager& aoa = CreateAppOpen();
    Run(0.7);
    EXPECT_TRUE(aoa.initStatus());
    EXPECT_TRUE(aoa.isShowingAd);
    EXPECT_TRUE(Showing("appOpenAd"));
    EXPECT_FALSE(SoundManager::IsSoundOn()) << "silent while it shows";
    // A video asked for meanwhile cannot show: the notice, the follow-up, and the game stays silent.
    bool followed = false;
    // Unlike a request refused because another video is running, this one does run its action
    // although no video plays. It must also leave the sound muted and the resume guard down, since
    // the app-open ad still owns the screen.
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN, {}, [&] { followed = true; });
    Run(kFrame);
    EXPECT_TRUE(followed);
    EXPECT_EQ(noticeTexts.size(), 1u);
    EXPECT_FALSE(ads->ResumeFromAds);
    EXPECT_TRUE(Showing("appOpenAd"));
    EXPECT_FALSE(SoundManager::IsSoundOn());
    Close();
    EXPECT_FALSE(aoa.isShowingAd);
    EXPECT_TRUE(SoundManager::IsSoundOn());
    // Time for the replacement ad to load. It stays in hand because the first-open showing happens
    // once a run, and showFirstOpen remains set to mark that.
    Run(0.6);
    EXPECT_TRUE(aoa.IsAdAvailable()) << "the next one is loaded and kept";
    EXPECT_FALSE(Showing("appOpenAd"));
    EXPECT_TRUE(aoa.showFirstOpen);
}

// A newcomer plays both lessons before any app-open ad: neither the first open nor a return shows one while
// the second lesson (level 1) is still to be won.
TEST_F(AdsTest, NoAppOpenAdShowsBeforeBothLessonsAreWon) {
    ASSERT_EQ(PlayerPrefController::GetMaxLevel(), 1);
    CreateAds(1.0, 1.0);
    AppOpenAdManager& aoa = CreateAppOpen();
    Run(0.7);
    EXPECT_TRUE(aoa.IsAdAvailable()) << "loaded and kept";
    EXPECT_FALSE(Showing("appOpenAd")) << "not at the first open";
    // Longer than the 5 s resume guard, so the guard is not what holds the ad back. The pause and
    // resume calls after it stand for leaving the game and coming back.
    Run(6.0);
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_FALSE(Showing("appOpenAd")) << "nor at a return";
    WinLessons();
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_TRUE(Showing("appOpenAd")) << "the lessons won, a return shows the kept ad";
}

TEST_F(AdsTest, ReturningToTheGameShowsAnAppOpenAdUnlessItIsTheReturnFromAnAdOrTheAdIsTooOld) {
    WinLessons();
    CreateAds(1.0, 1.0);
    AppOpenAdManager& aoa = CreateAppOpen();
    // Keeps the first loaded ad from being spent at once, so it is in hand for the returns checked
    // below. The same ad serves all of them, which is why each refusal must leave it available.
    aoa.configOpenApp = false;
    Run(0.7);
    ASSERT_TRUE(aoa.IsAdAvailable());
    EXPECT_FALSE(Showing("appOpenAd")) << "no first-open ad when it is switched off";

    // Within 5 s of a closed video the return counts as the return from it.
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    Run(1.2);
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_FALSE(Showing("appOpenAd"));

    // The 1 s video closed about 0.2 s before the first return, so now the guard has run out and
    // the switch for returns is the one reason left to refuse.
    Run(5.0);
    aoa.ConfigResumeApp = false;
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_FALSE(Showing("appOpenAd")) << "switched off for returns";

    aoa.ConfigResumeApp = true;
    // Moves the manager's own clock, not the engine's, so the ad ages by hours without frames
    // being run. An age of 4 hours is already too old.
    aoa.AdvanceClock(std::chrono::hours(4));
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_FALSE(Showing("appOpenAd")) << "an ad loaded 4 hours ago is too old";

    // Sets the age to 3 hours on the same shifted clock, inside the limit. Nothing else changes,
    // so the age alone decided the refusal before.
    aoa.loadTime = aoa.Now() - std::chrono::hours(3);
    ads->OnApplicationPause(false);
    Run(kFrame);
    EXPECT_TRUE(Showing("appOpenAd"));
    EXPECT_TRUE(aoa.isShowingAd);
}

TEST_F(AdsTest, AppOpenLoadsTryTheThreeTiersAndThenStop) {
    CreateAds(0.0);
    AppOpenAdManager& aoa = CreateAppOpen();
    // Each failed load takes 0.5 s and moves on to the next tier: the failures come at about 0.5,
    // 1.0 and 1.5 s, and the checks at 0.7, 1.2 and 1.7 s each fall after one of them.
    Run(0.7);
    EXPECT_EQ(aoa.tierIndex, 2);
    Run(0.5);
    EXPECT_EQ(aoa.tierIndex, 3);
    Run(0.5);
    EXPECT_EQ(aoa.tierIndex, 1) << "after the third tier it starts over at 1";
    ads->fillRateOverride = 1.0;
    Run(2.0);
    EXPECT_FALSE(aoa.IsAdAvailable()) << "and makes no further load in this run";
}

TEST_F(AdsTest, TheCountdownWaitsWhileTheGameIsInTheBackground) {
    CreateAds(1.0, 1.0);
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    Run(0.5);
    ads->OnApplicationPause(true);
    // Frames keep coming while the game is paused, and 2 s is more than the whole 1 s video, so a
    // countdown that ignored the pause would end it here. After the return, 0.5 + 0.6 s completes
    // it.
    Run(2.0);
    EXPECT_TRUE(Showing("rewardedAd"));
    ads->OnApplicationPause(false);
    Run(0.6);
    EXPECT_FALSE(Showing("rewardedAd"));
    EXPECT_FALSE(Showing("appOpenAd"));
}

// ---- on screen ----

// Draws the screen behind a stand-in game canvas (a plain green screen with a button) and keeps the PNG in
// the temp folder for a look.
class AdsScreenTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        render = &engine->AddService(std::make_unique<bf::RenderSystem>(*engine, bf::Renderer::CreateHeadless()));
        // Frames run by the tests then draw nothing; a picture is made only when Shot asks for
        // one.
        render->presentEachFrame = false;
        engine->AddService(std::make_unique<bf::UiSystem>(*engine));
        engine->ActiveScene().CreateGameObject("Main Camera")->AddComponent<bf::Camera>();
        bf::GameObject* game = engine->ActiveScene().CreateGameObject("GameCanvas");
        game->AddComponent<bf::Canvas>();
        // The backdrop image on the canvas also takes presses, so a point with nothing else on it
        // reports "GameCanvas" instead of nothing.
        auto* backdrop = game->AddComponent<bf::Image>();
        backdrop->color = bf::Color::Hex(0x2f8f3f);
        gameButton = engine->ActiveScene().CreateGameObject("OnAttackButtonClicked", &game->transform());
        bf::RectTransform::Of(*gameButton).SetPoint({0.5f, 0.0f}, {0.0f, 120.0f}, {300.0f, 120.0f});
        gameButton->AddComponent<bf::Image>();
        gameButton->AddComponent<bf::Button>();
    }
    bf::Pixel Shot(const std::string& name) {
        // Draws the scene as it stands without advancing time, so changes must have had their
        // frames before. The pixel returned lies near the left edge, clear of the centred game
        // button, and so samples the plain backdrop.
        render->DrawFrame();
        const auto file = std::filesystem::temp_directory_path() / ("bf-ads-" + name + ".png");
        EXPECT_TRUE(render->renderer().SavePng(file.string()));
        return render->renderer().ReadPixel(40, 1040);
    }
    // What a press at a screen point reaches.
    std::string Under(bf::Vec2 point) {
        const bf::UiHit hit = bf::UiSystem::Raycast(engine->ActiveScene(), point);
        // An empty text means that nothing at that point takes the press.
        return hit ? bf::UiSystem::PathOf(*hit.object) : "";
    }

    bf::RenderSystem* render = nullptr;
    bf::GameObject* gameButton = nullptr;
};

TEST_F(AdsScreenTest, AFullScreenAdCoversTheGameAndOnlyItsCloseButtonCanBePressed) {
    CreateAds(1.0, 3.0);
    // Taken once while the game is uncovered, then used for each format: the same press must reach
    // the button before and after an ad, and the ad's panel during it.
    const bf::Vec2 button = bf::RectTransform::Of(*gameButton).ScreenCenter();
    EXPECT_EQ(Under(button), "GameCanvas/OnAttackButtonClicked");
    const bf::Pixel game = Shot("none");

    for (const auto& [format, panel] : {std::pair<HouseAdFormat, const char*>{HouseAdFormat::Rewarded, "rewardedAd"},
                                        {HouseAdFormat::Interstitial, "interstitialAd"},
                                        {HouseAdFormat::AppOpen, "appOpenAd"}}) {
        SCOPED_TRACE(panel);
        // Goes straight to the overlay, past the level, pace and loading rules of the ad layer,
        // since only the look and the blocking of presses matter here. At 1.2 s of 3 s the ad is
        // still playing when the picture is taken.
        ASSERT_TRUE(Overlay().ShowFullScreen(format, "test", 3.0, nullptr));
        Run(1.2);
        const bf::Pixel covered = Shot(panel);
        // If the backdrop's green reads back as its 0x8f, or 143, the limit is 47, so at least two
        // thirds of the brightness must be gone.
        EXPECT_LT(covered.g, game.g / 3) << "the game shows only faintly through the backdrop";
        EXPECT_EQ(Under(button), std::string("AdsCanvas/") + panel) << "the game's button cannot be pressed";
        bf::GameObject* close =
            engine->ActiveScene().Find(std::string("AdsCanvas/") + panel + "/Card/OnCloseButtonClicked");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(Under(bf::RectTransform::Of(*close).ScreenCenter()),
                  std::string("AdsCanvas/") + panel + "/Card/OnCloseButtonClicked");
        // Frees the overlay for the next format, as only one full-screen ad can show at a time.
        Close();
    }
    EXPECT_EQ(Under(button), "GameCanvas/OnAttackButtonClicked");

    AdsManager::LoadBanner();
    AdsManager::ShowBanner();
    Run(0.6);
    Shot("banner");
    EXPECT_EQ(Under({960.0f, 60.0f}), "AdsCanvas/banner") << "a strip at the top centre";
    // The two points share the middle column and differ only in height, so the strip's lower edge
    // must lie between 60 and 200. Below it, presses still reach the game.
    EXPECT_EQ(Under({960.0f, 200.0f}), "GameCanvas") << "and only there";
}

// The banner lives on the overlay, above the screen: a pop-up's dark backdrop under it dims it as it dims the
// screen, and it advertises the daily rewards only while today's gift is still to take.
TEST_F(AdsScreenTest, TheBannerDimsWithTheScreensPopUpsAndAdvertisesWhatIsStillToTake) {
    CreateAds(1.0, 1.0);
    AdsManager::LoadBanner();
    AdsManager::ShowBanner();
    Run(0.7);
    // Both lookups search the scene again at each call, so they read the banner as it is now. They
    // expect the objects to exist, which needs the banner to have been built by the load above.
    const auto veil = [&] { return engine->ActiveScene().Find("AdsCanvas/banner/Veil")->GetComponent<bf::Image>()->color.a; };
    const auto title = [&] { return engine->ActiveScene().Find("AdsCanvas/banner/Title")->GetComponent<bf::Text>()->text; };
    EXPECT_FLOAT_EQ(veil(), 0.0f) << "over the plain game screen";
    EXPECT_EQ(title(), "DAILY REWARDS");

    // The backdrop is a sibling of the game button on the game's own canvas, not part of the
    // overlay. The banner therefore has to find it and copy its 0.55 alpha onto its own veil,
    // which the short wait gives it time to do.
    bf::GameObject* dim = engine->ActiveScene().CreateGameObject("popupBackground", gameButton->transform().parent());
    bf::RectTransform::Of(*dim).SetStretch();
    dim->AddComponent<bf::Image>()->color = bf::Color(0.0f, 0.0f, 0.0f, 0.55f);
    Run(0.2);
    EXPECT_FLOAT_EQ(veil(), 0.55f) << "under a pop-up's backdrop";
    // Hidden but not destroyed, as a closed pop-up may be: the veil must follow whether the
    // backdrop is active, not whether it exists.
    dim->SetActive(false);
    Run(0.2);
    EXPECT_FLOAT_EQ(veil(), 0.0f) << "and clear again when it closes";

    // Marks today's gift as claimed while the banner is on screen. The advert must change in
    // place, without a new load or another ShowBanner.
    PlayerPrefController::SetLastDayClaimReward(GameClock::NowText());
    Run(kFrame);
    EXPECT_EQ(title(), "LUCKY SPIN") << "today's gift is taken";
}

