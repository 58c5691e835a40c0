/*
 * Runs a PlayTimer in a small engine with one empty scene and checks the minutes it adds to the
 * Online and OnlineHour records. Count() starts it and Engine::Frame moves it on, while the
 * calendar clock changes only when a test advances it.
 */
#include <gtest/gtest.h>

#include "game/core/PlayTimer.hpp"
#include "game/core/DateTimeText.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlayTimerTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        BootWithShippedContent();
        engine.scenes().Register("Boot", [](bf::Scene&) {});
        engine.scenes().LoadNow(0);
        timer = engine.ActiveScene().CreateGameObject("PlayTimer")->AddComponent<PlayTimer>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 59.5 seconds become 3570 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    int Online() { return MainModel::dailyQuestRecord.Get("Online"); }
    int OnlineHour() { return MainModel::achievementRecord.Get("OnlineHour"); }

    bf::Engine engine{7};
    PlayTimer* timer = nullptr;
};

TEST_F(PlayTimerTest, CountsTheFirstMinuteOnTheNextFrameThenEverySixtySecondsOfGameTime) {
    PlayerPrefController::SetLastDay(DateTimeText::Format(clock.Now()));  // not a new day
    timer->Count();
    EXPECT_EQ(Online(), 0) << "nothing is counted in the frame Count runs in";
    engine.Frame(kFrame);
    EXPECT_EQ(Online(), 1);
    EXPECT_EQ(OnlineHour(), 1);
    Run(59.5f);
    EXPECT_EQ(Online(), 1);
    Run(1.0f);
    EXPECT_EQ(Online(), 2);
    EXPECT_EQ(OnlineHour(), 2);
    EXPECT_EQ(PlayerPrefController::GetDictionary(PlayerPrefController::DAILY_QUEST_RECORD).Get("Online"), 2)
        << "every minute is stored at once";

    engine.time().timeScale = 0.0f;  // a paused battle
    Run(120.0f);
    EXPECT_EQ(Online(), 2);
    engine.time().timeScale = 2.0f;  // double speed counts game time
    // About half a second is left over from before the pause, and 30.5 seconds at double speed add
    // 61, enough for one more minute but not two.
    Run(30.5f);
    EXPECT_EQ(Online(), 3);
}

TEST_F(PlayTimerTest, ZeroesTheDailyCountersOnANewDayButNotTheSameDay) {
    MainModel::UpdateDailyRecord(DailyQuestType::KillMiner, 4);
    PlayerPrefController::SetLastDay(DateTimeText::Format(clock.Now()));
    timer->Count();
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("KillMiner"), 4);

    // Exactly one day on, so the date differs although the time of day is the same.
    clock.Advance(24 * 3600.0);
    timer->Count();
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("KillMiner"), 0);
    EXPECT_EQ(MainModel::achievementRecord.Get("OnlineHour"), 0) << "achievements are never zeroed here";
}

TEST_F(PlayTimerTest, ASecondCountRestartsTheTimerInsteadOfRunningTwo) {
    timer->Count();
    timer->Count();
    Run(61.0f);
    // One timer counts on the first frame and again after 60 seconds; two running side by side
    // would reach 4.
    EXPECT_EQ(Online(), 2);
}

TEST_F(PlayTimerTest, StopsWithItsObject) {
    timer->Count();
    engine.Frame(kFrame);
    // Destroying the object takes the component with it, so timer must not be used after this.
    engine.Destroy(&timer->gameObject());
    Run(120.0f);
    EXPECT_EQ(Online(), 1);
}

}  // namespace
