// A damaged or hand-edited profile: every stored index and amount is brought into its range where it is
// read, a text past the size cap reads as its default, and each damaged key is reported once.
#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/core/GameCoreFixture.hpp"

namespace {

// Counts line ends, so each warning has to finish its own line to be counted.
int Lines(const std::string& log) { return static_cast<int>(std::count(log.begin(), log.end(), '\n')); }

class HostileProfileTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // The boot has to come first, as the upper bounds of level, completed_level and
        // zombie-level depend on the level table it loads. A failed ASSERT in it is a fatal
        // failure of SetUp, and googletest then skips the test body.
        BootWithShippedContent();
    }
};

TEST_F(HostileProfileTest, StoredIndicesOutsideTheirRangeReadAsTheNearestValueWithOneWarning) {
    const int levels = MainModel::levelConfig.NumberOfConfig();
    const int days = MainModel::levelConfig.NumberOfZombieConfig();
    // With at least two levels and two days the highest index is above 0, so a value pulled to the
    // top cannot be mistaken for one pulled to the bottom.
    ASSERT_GT(levels, 1);
    ASSERT_GT(days, 1);
    struct Case {
        const char* key;
        int stored;
        // A std::function lets one table hold both plain getters and lambdas that fix a class,
        // stat or item.
        std::function<int()> read;
        int expected;
    };
    // The lower bounds differ: completed_level goes down to -1, class levels and the fence state
    // to 1, the rest to 0. Upper bounds are inclusive, so a stored level equal to the number of
    // levels already reads as that number minus one.
    const Case cases[] = {
        {"level", 64, PlayerPrefController::GetLevel, levels - 1},
        {"level", levels, PlayerPrefController::GetLevel, levels - 1},
        {"level", -1, PlayerPrefController::GetLevel, 0},
        {"level", INT_MIN, PlayerPrefController::GetLevel, 0},
        {"completed_level", -7, PlayerPrefController::GetCompletedLevel, -1},
        {"completed_level", 500, PlayerPrefController::GetCompletedLevel, levels - 1},
        {"zombie-level", days, PlayerPrefController::GetZombieLevel, days - 1},
        {"zombie-level", -3, PlayerPrefController::GetZombieLevel, 0},
        {"Sword", INT_MIN, [] { return PlayerPrefController::GetCharacterClassLevel(CharacterClass::Sword, true); }, 1},
        {"Archer", 0, [] { return PlayerPrefController::GetCharacterClassLevel(CharacterClass::Archer, true); }, 1},
        {"Miner", INT_MAX, [] { return PlayerPrefController::GetCharacterClassLevel(CharacterClass::Miner, true); },
         PlayerPrefController::kMaxClassLevel},
        {"Giant enemy", -2, [] { return PlayerPrefController::GetCharacterClassLevel(CharacterClass::Giant, false); },
         1},
        {"Sword_Damage_upgrade_level", -1,
         [] { return PlayerPrefController::GetUpgradeLevel(CharacterClass::Sword, Stat::Damage); }, 0},
        {"Sword_Health_upgrade_level", INT_MAX,
         [] { return PlayerPrefController::GetUpgradeLevel(CharacterClass::Sword, Stat::Health); },
         PlayerPrefController::kMaxUpgradeLevel},
        {"key_treasure", 99, PlayerPrefController::GetKeyTreasure, 3},
        {"key_treasure", -5, PlayerPrefController::GetKeyTreasure, 0},
        {"zombie_fence_state", 0, PlayerPrefController::GetZombieFenceState, 1},
        {"zombie_fence_state", 9, PlayerPrefController::GetZombieFenceState, 4},
        {"daily_reward_got", 12, PlayerPrefController::GetDailyRewardGot, 7},
        {"daily_reward_got", -1, PlayerPrefController::GetDailyRewardGot, 0},
        {"total_gold", -100, PlayerPrefController::GetTotalGold, 0},
        {"total_diamond", INT_MIN, PlayerPrefController::GetTotalDiamond, 0},
        {"win-streark", INT_MAX, PlayerPrefController::GetWinStreark, PlayerPrefController::kMaxWinStreak},
        {"win-streark", -4, PlayerPrefController::GetWinStreark, 0},
        {"SummonHealer", -1, [] { return PlayerPrefController::GetItemAmount(BonusType::SummonHealer); }, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefController::SetStore(&store);  // a new store: its keys may be reported again
        // Written straight into the store and not through a setter, so the bad value reaches the
        // getter unchanged.
        store.SetInt(c.key, c.stored);
        testing::internal::CaptureStderr();
        const int first = c.read();
        // The second read has to give the same corrected value without a second warning; the log
        // below covers both reads and may hold one line only.
        const int second = c.read();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, c.expected) << c.key << " = " << c.stored;
        EXPECT_EQ(second, c.expected) << c.key << " = " << c.stored;
        EXPECT_EQ(Lines(log), 1) << c.key << " = " << c.stored << ": " << log;
        // The warning has to name the key, or a maintainer could not tell which entry of the
        // profile is damaged.
        EXPECT_NE(log.find(c.key), std::string::npos) << log;
        EXPECT_EQ(store.GetInt(c.key), c.stored) << "a read never writes";
    }
    // Values inside their ranges read as stored, without a word.
    store.SetInt("level", levels - 1);
    store.SetInt("Sword", 4);
    store.SetInt("key_treasure", 3);
    // None of these three keys was reported since the last SetStore in the loop, so a wrong
    // warning would not be hidden by the once-per-key rule.
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlayerPrefController::GetLevel(), levels - 1);
    EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass::Sword, true), 4);
    EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HostileProfileTest, StoredFloatsThatAreNotFiniteOrOutOfRangeReadAsTheirDefault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Unlike the integers above, a bad float is not moved to the nearest bound: -1 and 1.0e30 both
    // read as the default of 1, the same as NaN and the infinities.
    for (float value : {nan, inf, -inf, -1.0f, 1.0e30f}) {
        PlayerPrefController::SetStore(&store);
        store.SetFloat("upgrade-time-discount", value);
        testing::internal::CaptureStderr();
        EXPECT_FLOAT_EQ(PlayerPrefController::GetUpgradeTimeDiscount(), 1.0f) << value;
        EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1) << value;
    }
    // This range reaches below zero, so its low end is tried with -1.0e30 instead of -1, and the
    // default is 0 instead of 1.
    for (float value : {nan, inf, -1.0e30f}) {
        PlayerPrefController::SetStore(&store);
        store.SetFloat("Sword_Damage_impactAmount", value);
        testing::internal::CaptureStderr();
        EXPECT_FLOAT_EQ(PlayerPrefController::GetImpactAmount(CharacterClass::Sword, Stat::Damage), 0.0f) << value;
        EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()), 1) << value;
    }
    store.SetFloat("Sword_Damage_impactAmount", -2.5f);  // a negative gain per level is a legal tuning
    EXPECT_FLOAT_EQ(PlayerPrefController::GetImpactAmount(CharacterClass::Sword, Stat::Damage), -2.5f);
}

TEST_F(HostileProfileTest, AStoredTextPastTheCapReadsAsItsDefaultWithOneWarning) {
    // 2 MB of distinct quest counters, as a damaged profile may hold them.
    std::string record;
    // The loop ends with the first text longer than the cap, so it overshoots by at most one
    // entry. The record is well formed, which leaves its size as the reason to refuse it.
    for (int i = 0; record.size() <= PlayerPrefController::kMaxStoredTextBytes; ++i) {
        if (!record.empty()) record += ';';
        record += "Key" + std::to_string(i) + ":" + std::to_string(i);
    }
    store.SetString("daily-quest-record", record);
    store.SetString("troop-remain", std::string(PlayerPrefController::kMaxStoredTextBytes + 1, '/'));
    store.SetString("today-quest", std::string(PlayerPrefController::kMaxStoredTextBytes + 1, ' '));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(PlayerPrefController::GetDictionary("daily-quest-record").empty());
    EXPECT_TRUE(PlayerPrefController::GetDictionary("daily-quest-record").empty());
    // Here the default is no value at all, where the dictionary above gives an empty one.
    EXPECT_FALSE(MainModel::GetAllTroopRemainData().has_value());
    // The result is looked up in MainModel::todayQuestClass further down, which this call fills
    // even when the stored text is refused.
    PlayerPrefController::GetTodayQuest();
    const std::string log = testing::internal::GetCapturedStderr();
    // Four reads but three lines: one for each key, since the repeated read of daily-quest-record
    // stays silent.
    EXPECT_EQ(Lines(log), 3) << log;
    EXPECT_NE(log.find("daily-quest-record"), std::string::npos);
    ASSERT_TRUE(MainModel::todayQuestClass.has_value());
    EXPECT_TRUE(MainModel::todayQuestClass->todayQuestList.empty());
}

TEST_F(HostileProfileTest, ARecordOfManyDistinctKeysUnderTheCapReadsBackWhole) {
    RecordDictionary many;
    for (int i = 0; i < 10000; ++i) many["Key" + std::to_string(i)] = i;
    const std::string text = PlayerPrefController::EncodeDictionary(many);
    // The longest entries, such as Key9999:9999 with its separator, take 13 bytes, so 10000 of
    // them stay below 130000 bytes.
    ASSERT_LE(text.size(), PlayerPrefController::kMaxStoredTextBytes);
    const auto back = PlayerPrefController::DecodeDictionary(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, many);
    EXPECT_EQ(back->begin()->first, "Key0") << "insertion order is kept";
    EXPECT_EQ(back->Get("Key9999"), 9999);

    RecordDictionary copy = *back;
    // Erasing Key5 moves the later entries one place forward. A lookup that still used the old
    // positions would find the 7 of Key7 under Key6.
    EXPECT_TRUE(copy.erase("Key5"));
    EXPECT_EQ(copy.Get("Key6", -1), 6) << "the index follows an erase";
    EXPECT_EQ(copy.Get("Key5", -1), -1);
    // A key that was erased and added again goes to the end, not back to its old place.
    copy["Key5"] = 1;
    EXPECT_EQ((copy.end() - 1)->first, "Key5");
}

TEST_F(HostileProfileTest, CurrencySumsStopAtTheLargestAmountInsteadOfWrapping) {
    MainModel::totalGold = INT_MAX - 10;
    // The plain sum would pass INT_MAX by 90, and signed overflow is undefined in C++, so the
    // limit has to be applied without first computing that sum in an int.
    MainModel::UpdateTotalGold(100);
    EXPECT_EQ(MainModel::totalGold, INT_MAX);
    // A grant takes another path than UpdateTotalGold and needs the same limit, here with the
    // total already full.
    MainModel::BonusCurrency(INT_MAX, true);
    EXPECT_EQ(MainModel::totalGold, INT_MAX);
    EXPECT_EQ(PlayerPrefController::GetTotalGold(), INT_MAX);
    // The first call fills the counter and the second would overflow it, so the quest counters
    // keep the same upper limit as the currencies.
    MainModel::UpdateDailyRecord(DailyQuestType::Login, INT_MAX);
    MainModel::UpdateDailyRecord(DailyQuestType::Login, INT_MAX);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("Login"), INT_MAX);
}

}  // namespace
