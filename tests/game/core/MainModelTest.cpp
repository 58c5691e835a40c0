/*
 * Tests the player state held in the static MainModel, such as currencies, keys, quest records,
 * claimed lists and the day check, together with the profile it is saved to. Each test begins with
 * the fixture's empty in-memory store and a clock that moves only when told to. Tests that need
 * configured quests or items boot with the shipped content first, and stored values must be
 * written before that boot because it is what reads them. After a change, many tests compare both
 * the field in memory and the stored value, since the two have to agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameSound.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

using MainModelTest = GameCoreTest;

namespace {

// Title and description share one text, so a test tells its quests apart by that argument; claimed
// quests are matched by description too. Fields not set here keep their defaults.
DailyQuestConfig Quest(DailyQuestType type, const std::string& description, int condition) {
    DailyQuestConfig q;
    q.type = type;
    q.title = description;
    q.description = description;
    q.condition = condition;
    return q;
}

}  // namespace

TEST_F(MainModelTest, FreshProfileAfterBootHoldsTheDefaultsAndZeroedRecords) {
    // The reset leaves 0 here and the boot turns it into 1, so the value checked further down
    // comes from reading the profile and not from the initial state.
    EXPECT_EQ(MainModel::upgradeTimeRatio, 0.0f) << "not loaded yet";
    BootWithShippedContent();

    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_EQ(MainModel::totalDiamond, 0);
    EXPECT_EQ(MainModel::keyTreasure, 0);
    EXPECT_EQ(MainModel::userTop, 3006);
    EXPECT_EQ(MainModel::zombieFenceState, 1);
    EXPECT_EQ(MainModel::upgradeTimeRatio, 1.0f);
    EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
    ASSERT_TRUE(MainModel::mapConfig.has_value());
    EXPECT_EQ(MainModel::mapConfig->levelStart, 0);

    // Both records hold a 0 for every configured type, in configuration order, and are stored.
    for (const auto& q : MainModel::dailyQuestConfig.GetAllQuest()) {
        // Records are keyed by the type's name and not by quest, so quests of one type share a
        // counter. The fatal check comes first because at() throws on a missing key.
        ASSERT_EQ(MainModel::dailyQuestRecord.count(std::string(ToString(q.type))), 1u) << ToString(q.type);
        EXPECT_EQ(MainModel::dailyQuestRecord.at(std::string(ToString(q.type))), 0);
    }
    for (const auto& q : MainModel::dailyQuestConfig.GetAllAchievement()) {
        EXPECT_EQ(MainModel::achievementRecord.at(std::string(ToString(q.type))), 0);
    }
    // The first entry belongs to the first configured quest, so the record keeps insertion order;
    // a std::map would have sorted it by name.
    EXPECT_EQ(MainModel::dailyQuestRecord.begin()->first,
              std::string(ToString(MainModel::dailyQuestConfig.generalQuests[0].type)));
    // The store must hold the same entries as memory, so the zeros were saved during the boot and
    // not just created.
    EXPECT_EQ(store.GetString("daily-quest-record"),
              PlayerPrefController::EncodeDictionary(MainModel::dailyQuestRecord));
    EXPECT_EQ(store.GetString("achievement-record"),
              PlayerPrefController::EncodeDictionary(MainModel::achievementRecord));
    ASSERT_TRUE(MainModel::claimedQuestClass.has_value());
    EXPECT_TRUE(MainModel::claimedQuestClass->claimedQuestList.empty());
    EXPECT_EQ(MainModel::listTips.size(), 3u);
    EXPECT_EQ(MainModel::listSoundZombieDie.back(), "voice_zombie_die_3");

    // No plan is read at the boot; the level table receives a level's or a day's when its battle opens, and
    // keeps it across the next LoadUserInfor.
    EXPECT_TRUE(MainModel::levelConfig.GetZombieSpawnerConfig(3).name.empty());
    bf::ContentError error;
    ASSERT_TRUE(MainModel::LoadBasePlan(7, bf::Content(ShippedContentRoot()), error)) << error.What();
    EXPECT_EQ(MainModel::levelConfig.GetSpawnerConfig(7).name, "Level 7");
    EXPECT_FALSE(MainModel::levelConfig.GetSpawnerConfig(7).GetEnemyToSpawn().empty());
    ASSERT_TRUE(MainModel::LoadZombiePlan(3, bf::Content(ShippedContentRoot()), error)) << error.What();
    MainModel::LoadUserInfor();
    EXPECT_EQ(MainModel::levelConfig.GetZombieSpawnerConfig(3).name, "Level_Zombie_3");
    EXPECT_FALSE(MainModel::levelConfig.GetZombieSpawnerConfig(3).enemyToSpawns.empty());
}

TEST_F(MainModelTest, StoredProfileReadsBackIntoTheFields) {
    // The profile is filled before the boot; values stored afterwards would not reach the fields
    // until the next load.
    store.SetInt("total_gold", 1234);
    store.SetInt("key_treasure", 2);
    store.SetInt("user-level", 4);
    store.SetInt("user-exp", 450);
    store.SetInt("user-top", 77);
    store.SetFloat("upgrade-time-discount", 0.75f);
    // Entries are written as name:count and separated by semicolons. As this record is not empty,
    // the boot adds no zeros for the other configured types, and the text comes back unchanged.
    store.SetString("daily-quest-record", "Login:1;Relax:3");
    BootWithShippedContent();
    EXPECT_EQ(MainModel::totalGold, 1234);
    EXPECT_EQ(MainModel::keyTreasure, 2);
    EXPECT_EQ(MainModel::userLevel, 4);
    EXPECT_EQ(MainModel::userExp, 450);
    EXPECT_EQ(MainModel::userTop, 77);
    // 0.75 has an exact binary form, so comparing floats for equality is reliable here.
    EXPECT_EQ(MainModel::upgradeTimeRatio, 0.75f);
    // A record with entries is kept as stored, not reset.
    EXPECT_EQ(PlayerPrefController::EncodeDictionary(MainModel::dailyQuestRecord), "Login:1;Relax:3");
}

TEST_F(MainModelTest, KeysAreCappedAtThree) {
    // The argument is an amount to add and the sum is capped: 0 + 5 gives 3, then 3 + 1 stays at
    // 3. The stored value is the capped one as well.
    MainModel::UpdateKeyTreasure(5);
    EXPECT_EQ(MainModel::keyTreasure, 3);
    MainModel::UpdateKeyTreasure(1);
    EXPECT_EQ(MainModel::keyTreasure, 3);
    EXPECT_EQ(store.GetInt("key_treasure"), 3);
}

TEST_F(MainModelTest, CurrencyChangesRaiseTheGoldEventAndSaveTheBatch) {
    int goldEvents = 0;
    int uiEvents = 0;
    auto a = MainModel::updateTotalGoldEvent.Subscribe([&] { ++goldEvents; });
    auto b = MainController::updateIngameUIEvent.Subscribe([&] { ++uiEvents; });
    MainModel::UpdateTotalGold(300);
    MainModel::UpdateTotalDiamond(-20);  // spending: no bound is applied here
    // The gold event is raised for diamonds too: one gold and one diamond update give two events,
    // so a subscriber cannot take it to mean that gold changed.
    EXPECT_EQ(goldEvents, 2);
    EXPECT_EQ(uiEvents, 2);
    EXPECT_EQ(store.GetInt("total_gold"), 300);
    EXPECT_EQ(store.GetInt("total_diamond"), -20);
    EXPECT_FALSE(store.IsDirty()) << "the batch save flushes";
}

TEST_F(MainModelTest, BonusCurrencyPaysWithSoundAndRewardEventButNothingWithoutKind) {
    std::vector<std::string> sounds;
    // The callback keeps a reference to the local vector, so it may stay installed only as long as
    // this test runs.
    GameSound::SetPlayer([&](const std::string& clip) { sounds.push_back(clip); });
    std::vector<std::pair<int, std::optional<bool>>> rewards;
    int goldEvents = 0;
    auto a = MainModel::newBonusCurrencyEvent.Subscribe(
        [&](int value, std::optional<bool> isGold) { rewards.emplace_back(value, isGold); });
    auto b = MainModel::updateTotalGoldEvent.Subscribe([&] { ++goldEvents; });

    // The kind has three states: true pays gold, false pays diamonds, and no value pays nothing.
    // In the last case there is no sound and no event, and the store receives no entry at all, not
    // even a zero.
    MainModel::BonusCurrency(100, std::nullopt);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_TRUE(store.Entries().empty());

    MainModel::BonusCurrency(100, true);
    MainModel::BonusCurrency(7, false);
    EXPECT_EQ(MainModel::totalGold, 100);
    EXPECT_EQ(MainModel::totalDiamond, 7);
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui_received_coin", "ui_received_gem"}));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].first, 7);
    // An optional equals false only when it holds false; an empty one would fail this check, so it
    // also proves that the kind was passed on.
    EXPECT_EQ(rewards[1].second, false);
    EXPECT_EQ(goldEvents, 0) << "grants are shown through the reward event only";
    EXPECT_EQ(store.GetInt("total_diamond"), 7);
    // Removed before the vector goes out of scope; a sound played later would write into a
    // destroyed object.
    GameSound::SetPlayer(nullptr);
}

TEST_F(MainModelTest, ADayPassesOnlyOnALaterDateOrAStampWrittenByAClockFarAhead) {
    // Half an hour before midnight, so a stamp 23 hours old can still carry today's date. Whole
    // dates are compared, not elapsed hours: one second before midnight yesterday passes the day,
    // while a stamp from early this morning does not. A future stamp holds for seven dates, from
    // the 23rd to the 29th, whatever its time of day.
    clock.Set(Moment(2026, 12, 22, 23, 30, 0));
    struct Case {
        const char* lastDay;
        bool passed;
    } cases[] = {
        {"", true},                      // never
        {"garbage", true},               // unreadable counts as never
        {"12/22/2026 00:30:00", false},  // same date, 23 hours earlier
        {"12/22/2026 23:59:59", false},  // same date, later in the day
        {"12/21/2026 23:59:59", true},   // yesterday, one second before midnight
        {"12/22/2025 12:00:00", true},   // same day and month, a year before
        {"11/22/2026 12:00:00", true},   // same day, a month before
        {"12/23/2026 00:00:00", false},  // tomorrow: the clock was moved back or the time zone changed
        {"12/29/2026 23:59:59", false},  // a week ahead still holds
        {"12/30/2026 00:00:00", true},   // further ahead: written by a clock that was wrong then
        {"12/22/2038 12:00:00", true},
    };
    for (const auto& c : cases) {
        // The two checks read separate stamps but follow the same rule, so each case is written to
        // both keys.
        store.SetString("last-day", c.lastDay);
        store.SetString("last-day-gift", c.lastDay);
        EXPECT_EQ(MainModel::PassDay(), c.passed) << '"' << c.lastDay << '"';
        EXPECT_EQ(MainModel::PassDayDailyGift(), c.passed) << '"' << c.lastDay << '"';
    }
}

TEST_F(MainModelTest, CrossingMidnightPassesTheDay) {
    clock.Set(Moment(2026, 12, 31, 23, 59, 58));
    // The stamp is taken at 23:59:58 and the clock then moves 2.5 seconds in two steps, the first
    // ending at 23:59:59.5. Going from 12/31 to 1/1 makes both the month and the day number
    // smaller, so only a comparison that includes the year sees a later date.
    PlayerPrefController::SetLastDay(GameClock::NowText());
    EXPECT_FALSE(MainModel::PassDay());
    clock.Advance(1.5);
    EXPECT_FALSE(MainModel::PassDay());
    clock.Advance(1.0);  // 00:00:00 on New Year's Day
    EXPECT_TRUE(MainModel::PassDay());
    // This check has its own stamp, which was never written here, and an empty stamp counts as a
    // passed day.
    EXPECT_TRUE(MainModel::PassDayDailyGift()) << "no calendar claim yet";
}

TEST_F(MainModelTest, RecordsCountAndResetOnlyConfiguredTypes) {
    BootWithShippedContent();
    int uiEvents = 0;
    auto sub = MainController::updateIngameUIEvent.Subscribe([&] { ++uiEvents; });
    MainModel::UpdateDailyRecord(DailyQuestType::Login, 1);
    MainModel::UpdateDailyRecord(DailyQuestType::Login, 2);
    MainModel::UpdateDailyRecord(DailyQuestType::EarnCoin, 0);  // creates a missing entry only
    MainModel::UpdateAchievementRecord(DailyQuestType::OnlineHour, 5);
    // Each of the four updates raises the event, including the one that added 0.
    EXPECT_EQ(uiEvents, 4);
    EXPECT_EQ(MainModel::dailyQuestRecord.at("Login"), 3);
    EXPECT_EQ(MainModel::dailyQuestRecord.at("EarnCoin"), 0);
    // Set directly in memory to give the reset a non-zero count that it must leave alone. The
    // reset goes by the configured quests' types, not by the entries in the record.
    MainModel::dailyQuestRecord["EarnCoin"] = 9;
    EXPECT_EQ(PlayerPrefController::GetDictionary("achievement-record").at("OnlineHour"), 5);

    MainModel::ResetDailyQuestRecord();
    EXPECT_EQ(MainModel::dailyQuestRecord.at("Login"), 0);
    EXPECT_EQ(MainModel::dailyQuestRecord.at("EarnCoin"), 9) << "a type no quest uses keeps its count";
    // The reset is saved as well, so the old count does not come back with the next load.
    EXPECT_EQ(PlayerPrefController::GetDictionary("daily-quest-record").at("Login"), 0);
}

TEST_F(MainModelTest, AWatchedVideoCountsIntoTodaysListButNotPastMidnight) {
    BootWithShippedContent();
    clock.Set(Moment(2026, 12, 22, 23, 59, 58));
    // Today's stamp is needed before counting: without one the day counts as passed.
    PlayerPrefController::SetLastDay(GameClock::NowText());
    MainModel::CountWatchedAd();
    MainModel::CountWatchedAd();
    EXPECT_EQ(PlayerPrefController::GetDictionary("daily-quest-record").at("WatchAds"), 2);
    clock.Advance(3.0);  // the list of yesterday is replaced at the next start
    // It is now 00:00:01 on the 23rd while the stamp is still from the 22nd, so this video is
    // dropped and the count stays at 2.
    MainModel::CountWatchedAd();
    EXPECT_EQ(MainModel::dailyQuestRecord.at("WatchAds"), 2);
}

// The fraction is count divided by condition. For a condition of zero or less it is 0 while the
// count is missing or 0, and 1 as soon as something has been counted.
TEST_F(MainModelTest, FractionOfAZeroTargetIsOneOnceCountedAndNeverDividesByZero) {
    const DailyQuestConfig zero = Quest(DailyQuestType::Relax, "Tap", 0);
    EXPECT_EQ(MainModel::GetFraction(zero), 0.0f);  // no entry at all
    MainModel::dailyQuestRecord["Relax"] = 0;
    EXPECT_EQ(MainModel::GetFraction(zero), 0.0f);
    MainModel::dailyQuestRecord["Relax"] = 3;
    EXPECT_EQ(MainModel::GetFraction(zero), 1.0f);
    // Plain division would give 3 / -2 = -1.5 here. With a condition of 2 the same count gives 3 /
    // 2 = 1.5, so callers must be ready for values above 1.
    EXPECT_EQ(MainModel::GetFraction(Quest(DailyQuestType::Relax, "Tap", -2)), 1.0f);
    EXPECT_EQ(MainModel::GetFraction(Quest(DailyQuestType::Relax, "Tap 2", 2)), 1.5f) << "not capped";
    EXPECT_EQ(MainModel::GetFraction(Quest(DailyQuestType::Login, "Log in", 4)), 0.0f);
}

TEST_F(MainModelTest, AlmostCompletedQuestSkipsClaimedOnesAndPrefersTheLaterOnTies) {
    const std::vector<DailyQuestConfig> list = {
        Quest(DailyQuestType::Relax, "Tap 4", 4),   // 2/4
        Quest(DailyQuestType::Spin, "Spin 2", 2),   // 1/2, a tie: the later wins
        Quest(DailyQuestType::Login, "Log in", 1),  // 0/1
    };
    // 2/4 and 1/2 are both exactly 0.5, so this is a true tie with no rounding involved.
    MainModel::dailyQuestRecord["Relax"] = 2;
    MainModel::dailyQuestRecord["Spin"] = 1;
    auto best = MainModel::FindAlmostCompletedDailyQuest(list);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->description, "Spin 2");

    // A separately built quest is claimed here, not the list's own entry, and the search still
    // skips it because the descriptions match.
    MainModel::AddClaimedQuest(Quest(DailyQuestType::Spin, "Spin 2", 2));  // claimed by description
    EXPECT_EQ(MainModel::FindAlmostCompletedDailyQuest(list)->description, "Tap 4");
    MainModel::AddClaimedQuest(list[0]);
    // With both half-finished quests claimed, the one left has no progress at all; a search that
    // demanded some would return nothing.
    EXPECT_EQ(MainModel::FindAlmostCompletedDailyQuest(list)->description, "Log in") << "fraction 0 still counts";
    MainModel::AddClaimedQuest(list[2]);
    // No result is given both when every quest is claimed and when the list is empty, so callers
    // must check before using it.
    EXPECT_FALSE(MainModel::FindAlmostCompletedDailyQuest(list).has_value());
    EXPECT_FALSE(MainModel::FindAlmostCompletedDailyQuest({}).has_value());
}

TEST_F(MainModelTest, ClaimingTheSameRecordTwiceAddsItOnceButAnEqualReloadedRecordAgain) {
    const DailyQuestConfig configured = Quest(DailyQuestType::Login, "Log in today", 1);
    MainModel::AddClaimedQuest(configured);
    // Adding skips a duplicate by record identity, unlike the search for an almost completed
    // quest, which goes by description.
    MainModel::AddClaimedQuest(configured);
    ASSERT_EQ(MainModel::claimedQuestClass->claimedQuestList.size(), 1u);

    // Reading the store replaces the list with freshly decoded entries. They equal the configured
    // quest in content but are not the same record, so the next add appends and the list grows
    // from 1 to 2, in memory and in the store.
    PlayerPrefController::GetClaimedQuest();  // a restart: the stored record is a new record
    const DailyQuestConfig reloaded = MainModel::claimedQuestClass->claimedQuestList[0];
    EXPECT_EQ(reloaded, configured);
    MainModel::AddClaimedQuest(configured);
    EXPECT_EQ(MainModel::claimedQuestClass->claimedQuestList.size(), 2u);
    EXPECT_EQ(PlayerPrefController::DecodeQuestList("claimedQuestList", store.GetString("claimed-quest"))->size(), 2u);

    MainModel::AddClaimedAchievement(configured);
    MainModel::AddClaimedAchievement(configured);
    EXPECT_EQ(MainModel::claimedAchievementClass->claimedAchievementList.size(), 1u);
}

TEST_F(MainModelTest, ClearingEmptiesAndReloadsTheStoredLists) {
    MainModel::AddClaimedQuest(Quest(DailyQuestType::Login, "Log in today", 1));
    MainModel::ClearClaimedQuest();
    ASSERT_TRUE(MainModel::claimedQuestClass.has_value());
    EXPECT_TRUE(MainModel::claimedQuestClass->claimedQuestList.empty());
    // Clearing writes an empty list under the key and keeps the object loaded, so code that reads
    // the claimed list afterwards finds an empty list and not an empty optional.
    EXPECT_EQ(store.GetString("claimed-quest"), R"({"claimedQuestList":[]})");

    MainModel::todayQuestClass = TodayQuest{{Quest(DailyQuestType::Spin, "Spin", 1)}};
    // Saved first, so that the missing key below shows a removal. Today's list drops its key,
    // while the claimed list above keeps one with an empty list in it.
    PlayerPrefController::SaveTodayQuest();
    MainModel::ClearTodayQuest();
    EXPECT_FALSE(store.HasKey("today-quest"));
    ASSERT_TRUE(MainModel::todayQuestClass.has_value());
    EXPECT_TRUE(MainModel::todayQuestClass->todayQuestList.empty());
}

TEST_F(MainModelTest, InterstitialsStartAtTheConfiguredLevel) {
    EXPECT_FALSE(MainModel::CanShowInterstitial());  // level 0 < 1
    // The limit is inclusive: level 1 is enough for a threshold of 1. Neither this change nor the
    // one to the threshold is followed by a reload, so both values are read at the time of the
    // call.
    PlayerPrefController::SetLevel(1);
    EXPECT_TRUE(MainModel::CanShowInterstitial());
    MainModel::levelShowInterstitial = 5;
    EXPECT_FALSE(MainModel::CanShowInterstitial());
}

TEST_F(MainModelTest, TroopValuesAndItemIcons) {
    // The kings are worth the same as their base troop, 4 for Giant_King and 2 for Spear_King,
    // while Archer_Tower, Statue, Zombie_Giant and None give 0. Nothing has been loaded yet, so
    // these values do not depend on the content tables.
    const std::pair<CharacterClass, int> values[] = {
        {CharacterClass::Archer, 1},     {CharacterClass::Archer_Tower, 0}, {CharacterClass::Giant, 4},
        {CharacterClass::Giant_King, 4}, {CharacterClass::Sword, 1},        {CharacterClass::Wizard, 3},
        {CharacterClass::Spear, 2},      {CharacterClass::Miner, 1},        {CharacterClass::Statue, 0},
        {CharacterClass::Healer, 1},     {CharacterClass::Spear_King, 2},   {CharacterClass::Zombie_Giant, 0},
        {CharacterClass::None, 0},
    };
    for (const auto& [cls, value] : values) EXPECT_EQ(MainModel::GetTroopValueByClass(cls), value) << ToString(cls);

    // Icons do come from the content, so before the boot there is no result.
    EXPECT_FALSE(MainModel::GetIconByBonusType(BonusType::SummonHealer).has_value());
    BootWithShippedContent();
    // Goes through all bonus types, so a type added without an item that supplies its icon fails
    // here under its own name.
    for (BonusType type : AllBonusTypes()) {
        const auto icon = MainModel::GetIconByBonusType(type);
        ASSERT_TRUE(icon.has_value()) << ToString(type);
        EXPECT_FALSE(icon->empty());
    }
}
