/*
 * Checks when a boot starts a new game day and what that resets. Each test fills the in-memory
 * store with a stamp, a quest list and progress, boots at a chosen moment, and then compares the
 * stored profile with either a full rollover or no change at all. The stamp under "last-day" and
 * the stored list together decide the outcome. Since the store survives a second boot within a
 * test, booting again acts as a restart of the game.
 */
#include <algorithm>

#include "game/core/DateTimeText.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 21, 47, 5);
// A single quest, while a fresh draw holds 15, so the size alone tells a kept list from a new one.
const char* kOldList =
    R"({"todayQuestList":[{"type":7,"title":"Old","description":"Yesterday's quest","condition":2,"goldReward":10,"diamondReward":0,"expReward":1}]})";
const char* kOldClaims =
    R"({"claimedQuestList":[{"type":7,"title":"Old","description":"Yesterday's quest","condition":2,"goldReward":10,"diamondReward":0,"expReward":1}]})";

// A profile in the middle of a played day: a list, progress, a claim, an opened chest and an achievement.
void StoreAPlayedDay(bf::MemoryStore& store, const std::string& lastDay, const std::string& todayList) {
    // The values differ from what a rollover leaves, apart from the login count, so both a reset
    // and its absence can be seen.
    store.SetString("last-day", lastDay);
    // An empty argument leaves the key out altogether, which is a different case from storing a
    // list without entries.
    if (!todayList.empty()) store.SetString("today-quest", todayList);
    store.SetString("claimed-quest", kOldClaims);
    // Records are stored as name:count pairs separated by semicolons. KillMiner:3 must drop to 0
    // on a new day, and Online:40 must go on to 41 on the same one.
    store.SetString("daily-quest-record", "Login:1;KillMiner:3;Online:40");
    store.SetString("achievement-record", "CompleteDaily:2;OnlineHour:300");
    store.SetInt("quest-completed-inday", 4);
    // Chest 2 is left out on purpose of the stored state; the rollover check still expects a 0 for
    // it, so all three keys have to be written.
    store.SetInt("chest_status_0", 1);
    store.SetInt("chest_status_1", 1);
    store.SetInt("level", 3);
}

std::vector<std::string> Descriptions(const std::vector<DailyQuestConfig>& quests) {
    std::vector<std::string> out;
    for (const auto& q : quests) out.push_back(q.description);
    return out;
}

// Tests five entries starting at the given index, so 10 covers 10 to 14. The list must be long
// enough, which the caller asserts beforehand. Repeated quests pass here and are caught by a
// separate check.
bool AllFrom(const std::vector<DailyQuestConfig>& drawn, std::size_t from, const std::vector<DailyQuestConfig>& pool) {
    const auto names = Descriptions(pool);
    for (std::size_t i = from; i < from + 5; ++i) {
        if (std::find(names.begin(), names.end(), drawn[i].description) == names.end()) return false;
    }
    return true;
}

class DailyRolloverTest : public GameScenesTest {
protected:
    // Boots and lets the boot frame run; the assertions read the stored profile.
    void Boot(bf::LocalDateTime now) {
        Start(now);
        Run(kFrame);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and reports
        // its own failures as well.
        ASSERT_EQ(exitCode, -1);
    }
    void ExpectANewDayWasRolledOver() {
        ASSERT_TRUE(MainModel::todayQuestClass);
        const auto& list = MainModel::todayQuestClass->todayQuestList;
        ASSERT_EQ(list.size(), 15u);
        // 5 distinct classic quests, then 5 general, then 5 zombie.
        EXPECT_TRUE(AllFrom(list, 0, MainModel::dailyQuestConfig.classicQuests));
        EXPECT_TRUE(AllFrom(list, 5, MainModel::dailyQuestConfig.generalQuests));
        EXPECT_TRUE(AllFrom(list, 10, MainModel::dailyQuestConfig.zombieQuests));
        auto names = Descriptions(list);
        // Sorting brings equal descriptions next to each other, which is what adjacent_find needs.
        // This covers all 15, so a quest shared by two groups would be found too.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no quest twice";
        EXPECT_EQ(PlayerPrefController::DecodeQuestList("todayQuestList", store.GetString("today-quest"))->size(), 15u)
            << "the list is stored";

        // Compared with the engine's clock rather than a constant, because this helper serves
        // boots on different dates.
        EXPECT_EQ(store.GetString("last-day"), DateTimeText::Format(engine->clock().Now()));
        // The old count is cleared before the present login is added; without the clearing, a
        // stored 1 would become 2.
        EXPECT_EQ(Daily("Login"), 1);
        EXPECT_EQ(Daily("KillMiner"), 0);
        EXPECT_EQ(Daily("Online"), 0) << "the first play minute is counted on the next frame";
        EXPECT_EQ(store.GetString("claimed-quest"), R"({"claimedQuestList":[]})");
        // The default of -1 separates a key that was never written from a stored 0.
        EXPECT_EQ(store.GetInt("quest-completed-inday", -1), 0);
        EXPECT_EQ(MainModel::questCompletedInDay, 0);
        for (int chest = 0; chest < 3; ++chest) EXPECT_EQ(store.GetInt("chest_status_" + std::to_string(chest), -1), 0);
        // Once the day has been rolled over, asking again must not report another new day, or the
        // rewards could be reset repeatedly.
        EXPECT_FALSE(MainModel::PassDay());
    }
};

TEST_F(DailyRolloverTest, AStartOnAnotherCalendarDayRebuildsTheDay) {
    // The third row differs from today only in the year, so comparing day and month is not enough.
    // The 2038 row shows that a stamp far in the future also starts a new day, unlike the one day
    // step back in the next test.
    const std::pair<const char*, std::string> stamps[] = {
        {"yesterday late", DateTimeText::Format(Moment(2026, 12, 21, 23, 59, 59))},
        {"years ahead (a clock once set wrong)", DateTimeText::Format(Moment(2038, 1, 19, 3, 14, 7))},
        {"a year ago, same day and month", DateTimeText::Format(Moment(2025, 12, 22, 21, 47, 5))},
        {"never", ""},
        {"an unreadable stamp", "not a date"},
    };
    for (const auto& [what, stamp] : stamps) {
        SCOPED_TRACE(what);
        store.DeleteAll();
        StoreAPlayedDay(store, stamp, kOldList);
        Boot(kToday);
        ExpectANewDayWasRolledOver();
        EXPECT_EQ(store.GetString("achievement-record"), "CompleteDaily:2;OnlineHour:300") << "achievements stay";
    }
}

// The same day again, or a day already played seen again with the clock moved back (or another time zone):
// nothing is cleared, so no claimed quest, daily record or chest can pay a second time.
TEST_F(DailyRolloverTest, ASecondStartOnTheSameDayOrWithTheClockMovedBackChangesNothing) {
    // The first pair lies one second short of 24 hours apart but within one date, so the calendar
    // day counts and not the time elapsed.
    const struct {
        const char* what;
        bf::LocalDateTime played, start;
    } cases[] = {
        {"same day", Moment(2026, 12, 22, 0, 0, 0), Moment(2026, 12, 22, 23, 59, 59)},
        {"clock set back a day", Moment(2026, 12, 22, 10, 0, 0), Moment(2026, 12, 21, 10, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        const std::string stamp = DateTimeText::Format(c.played);
        StoreAPlayedDay(store, stamp, kOldList);
        Boot(c.start);

        EXPECT_EQ(store.GetString("today-quest"), kOldList);
        ASSERT_TRUE(MainModel::todayQuestClass);
        EXPECT_EQ(MainModel::todayQuestClass->todayQuestList.size(), 1u);
        // The stamp must not follow the clock backwards. If it were rewritten to the 21st, setting
        // the clock forward again to the 22nd would look like a new day and pay out twice.
        EXPECT_EQ(store.GetString("last-day"), stamp);
        EXPECT_EQ(Daily("Login"), 1);
        EXPECT_EQ(Daily("KillMiner"), 3);
        EXPECT_EQ(store.GetString("claimed-quest"), kOldClaims);
        EXPECT_EQ(store.GetInt("quest-completed-inday"), 4);
        EXPECT_EQ(store.GetInt("chest_status_0"), 1);
        EXPECT_EQ(store.GetInt("chest_status_1"), 1);
        // The boot frame does not count a play minute; the next frame does, taking the stored 40
        // to 41.
        Run(kFrame);
        EXPECT_EQ(Daily("Online"), 41) << "play minutes go on counting into the same day";
    }
}

TEST_F(DailyRolloverTest, TwoStartsOnTheSameDayFromAFreshProfileKeepTheFirstList) {
    Boot(kToday);
    const std::string list = store.GetString("today-quest");
    ASSERT_FALSE(list.empty());
    // Progress and an opened chest are added through the game's own calls, so that a wrong reset
    // at the second boot would show.
    MainModel::UpdateDailyRecord(DailyQuestType::KillSword, 2);
    PlayerPrefController::SetDailyChestStatus(2, 1);

    Boot(Moment(2026, 12, 22, 23, 0, 0));
    EXPECT_EQ(store.GetString("today-quest"), list);
    EXPECT_EQ(Daily("Login"), 1);
    EXPECT_EQ(Daily("KillSword"), 2);
    EXPECT_EQ(store.GetInt("chest_status_2"), 1);

    Boot(Moment(2026, 12, 23, 0, 0, 5));  // past midnight
    // Both lists are random draws of the same size, so the text is compared. The helper then
    // confirms that the chest opened above is closed again.
    EXPECT_NE(store.GetString("today-quest"), list);
    ExpectANewDayWasRolledOver();
}

// The stamp is from the same day here, so the empty list alone causes the draw. The whole day is
// reset with it, including claims and chests.
TEST_F(DailyRolloverTest, AnEmptyListOnTheSameDayIsDrawnAgainAndTheLoginCounted) {
    const std::string stamp = DateTimeText::Format(Moment(2026, 12, 22, 8, 0, 0));
    const std::pair<const char*, std::string> lists[] = {
        {"no stored list", ""},
        {"a stored empty list", R"({"todayQuestList":[]})"},
    };
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        store.DeleteAll();
        StoreAPlayedDay(store, stamp, list);
        Boot(kToday);
        ExpectANewDayWasRolledOver();
    }
}

}  // namespace
