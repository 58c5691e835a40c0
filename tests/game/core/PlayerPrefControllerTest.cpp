/*
 * Exercises the saved-profile accessors of PlayerPrefController against the `store` behind them,
 * from both ends: values go in through a setter and are read back under the raw key, or raw text
 * goes in and is read through a getter. The later tests cover the compound values, which are saved
 * as one text each: dictionaries, the survivor list and the quest records. Those move between the
 * store and static fields of MainModel, so a test sets up or inspects both sides. Broken text must
 * cost exactly one warning line on stderr and leave an empty or absent value, never a partly read
 * one. The last test runs with no store at all.
 */
#include <gtest/gtest.h>

#include "tests/game/core/GameCoreFixture.hpp"

using PlayerPrefTest = GameCoreTest;

TEST_F(PlayerPrefTest, FreshProfileReadsTheDefaults) {
    EXPECT_EQ(PlayerPrefController::GetTotalGold(), 0);
    EXPECT_EQ(PlayerPrefController::GetTotalDiamond(), 0);
    EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 0);
    EXPECT_EQ(PlayerPrefController::GetLevel(), 0);
    // The default is -1 and not 0, so a fresh profile differs from one in which 0 has been stored
    // as the completed level.
    EXPECT_EQ(PlayerPrefController::GetCompletedLevel(), -1);
    EXPECT_EQ(PlayerPrefController::GetUserTop(), 3006);
    EXPECT_EQ(PlayerPrefController::GetZombieFenceState(), 1);
    EXPECT_FLOAT_EQ(PlayerPrefController::GetUpgradeTimeDiscount(), 1.0f);
    EXPECT_EQ(PlayerPrefController::GetUserLevel(), 0);
    EXPECT_EQ(PlayerPrefController::GetUserExp(), 0);
    EXPECT_EQ(PlayerPrefController::GetLastDay(), "");
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "");
    EXPECT_FALSE(PlayerPrefController::GetFirstDrag());
    for (int chest = 0; chest < 3; ++chest) EXPECT_FALSE(PlayerPrefController::GetDailyChestState(chest));
    // The class level is asked with both flag values because the flag selects between two separate
    // keys; the defaults are 1 on both sides, while upgrade levels start at 0.
    for (CharacterClass cls : AllCharacterClasses()) {
        EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(cls, true), 1) << ToString(cls);
        EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(cls, false), 1) << ToString(cls);
        for (Stat stat : AllStats()) {
            EXPECT_EQ(PlayerPrefController::GetUpgradeLevel(cls, stat), 0);
            EXPECT_EQ(PlayerPrefController::GetImpactAmount(cls, stat), 0.0f);
            EXPECT_EQ(PlayerPrefController::GetStartTime(cls, stat), "");
        }
    }
    for (BonusType item : AllBonusTypes()) EXPECT_EQ(PlayerPrefController::GetItemAmount(item), 0);
    // This has to come after all the reads above: a getter that stored its default on a miss would
    // leave an entry here.
    EXPECT_TRUE(store.Entries().empty()) << "reads must not write";
}

// Pins the exact key spellings, which are the saved format. If a key changed in the controller,
// setter and getter would still agree with each other, but values already saved under the old key
// would read as defaults; only the raw reads below notice that.
TEST_F(PlayerPrefTest, ValuesLandUnderTheirProfileKeys) {
    PlayerPrefController::SetTotalGold(1500);
    PlayerPrefController::SetWinStreark(4);
    PlayerPrefController::SetUpgradeTimeDiscount(0.5f);
    PlayerPrefController::SetZombieLevel(7);
    // With the flag false the key is the class name plus " enemy", here "Giant enemy"; with true
    // it is the bare name, as in "Giant_King" on the next call.
    PlayerPrefController::SetCharacterClassLevel(CharacterClass::Giant, 3, false);
    PlayerPrefController::SetCharacterClassLevel(CharacterClass::Giant_King, 2, true);
    // Per-stat keys are built as class name, stat name and a suffix joined by underscores, so
    // Sword and Damage give "Sword_Damage_upgrade_level".
    PlayerPrefController::SetUpgradeLevel(CharacterClass::Sword, Stat::Damage, 4);
    PlayerPrefController::SetStartTime(CharacterClass::Sword, Stat::MovementSpeed, "12/22/2026 21:47:05");
    PlayerPrefController::SetImpactAmount(CharacterClass::Archer_Tower, Stat::Health, 2.5f);
    PlayerPrefController::SetItemAmount(BonusType::SummonGiantKing, 2);
    PlayerPrefController::SetDailyChestStatus(2, 1);
    PlayerPrefController::SetFirstDrag();
    PlayerPrefController::SetLastDayClaimReward("01/01/2027 00:00:00");

    EXPECT_EQ(store.GetInt("total_gold"), 1500);
    EXPECT_EQ(store.GetInt("win-streark"), 4);
    // 0.5 and the 2.5 further down are exact in binary, so plain equality is enough for these
    // floats.
    EXPECT_EQ(store.GetFloat("upgrade-time-discount"), 0.5f);
    EXPECT_EQ(store.GetInt("zombie-level"), 7);
    EXPECT_EQ(store.GetInt("Giant enemy"), 3);
    EXPECT_EQ(store.GetInt("Giant_King"), 2);
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level"), 4);
    EXPECT_EQ(store.GetString("Sword_MovementSpeed_startTime"), "12/22/2026 21:47:05");
    EXPECT_EQ(store.GetFloat("Archer_Tower_Health_impactAmount"), 2.5f);
    EXPECT_EQ(store.GetInt("SummonGiantKing"), 2);
    // The chest index is the end of the key and the status is its value: index 2 with status 1
    // becomes "chest_status_2" = 1.
    EXPECT_EQ(store.GetInt("chest_status_2"), 1);
    EXPECT_EQ(store.GetInt("first_drag"), 1);
    EXPECT_EQ(store.GetString("last-day-gift"), "01/01/2027 00:00:00");

    // Giant was written only with the flag false, so the true side still reads its default of 1.
    // The two sides must not share a value.
    EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass::Giant, false), 3);
    EXPECT_EQ(PlayerPrefController::GetCharacterClassLevel(CharacterClass::Giant, true), 1);
    EXPECT_TRUE(PlayerPrefController::GetDailyChestState(2));
    EXPECT_TRUE(PlayerPrefController::GetFirstDrag());
}

TEST_F(PlayerPrefTest, BooleansAreTrueOnlyForOne) {
    // Written straight to the store to get a value other than 0 or 1. The rule is "equals 1", not
    // "is non-zero", so 2 reads as false.
    store.SetInt("chest_status_0", 2);
    store.SetInt("rating", 1);
    EXPECT_FALSE(PlayerPrefController::GetDailyChestState(0));
    EXPECT_TRUE(PlayerPrefController::GetRating());
}

TEST_F(PlayerPrefTest, DictionaryTextKeepsInsertionOrderWithoutTrailingSeparator) {
    RecordDictionary dic;
    EXPECT_EQ(PlayerPrefController::EncodeDictionary(dic), "");
    // Entries are written in the order in which they were first added, not sorted: Login stays
    // ahead of CompleteLevel in the text and after reading back.
    dic["Login"] = 1;
    EXPECT_EQ(PlayerPrefController::EncodeDictionary(dic), "Login:1");
    dic["CompleteLevel"] = 0;
    dic["Mining"] = -40;
    // The largest 32-bit integer; together with the 0 and the negative number above it covers the
    // sign and the upper edge of the values.
    dic["Online"] = 2147483647;
    EXPECT_EQ(PlayerPrefController::EncodeDictionary(dic), "Login:1;CompleteLevel:0;Mining:-40;Online:2147483647");

    PlayerPrefController::SetDictionary("daily-quest-record", dic);
    EXPECT_EQ(store.GetString("daily-quest-record"), "Login:1;CompleteLevel:0;Mining:-40;Online:2147483647");
    const RecordDictionary back = PlayerPrefController::GetDictionary("daily-quest-record");
    // An assertion that stops the test, because the iterator steps below would run past the end of
    // a shorter dictionary.
    ASSERT_EQ(back.size(), 4u);
    auto it = back.begin();
    EXPECT_EQ(it->first, "Login");
    EXPECT_EQ((++it)->first, "CompleteLevel");
    EXPECT_EQ(back.at("Mining"), -40);
    EXPECT_EQ(back.at("Online"), 2147483647);

    // An empty dictionary is still written, as an empty text. The "absent" fallback in the next
    // check tells that apart from a key that was never stored.
    PlayerPrefController::SetDictionary("achievement-record", RecordDictionary{});
    EXPECT_EQ(store.GetString("achievement-record", "absent"), "");
    EXPECT_TRUE(PlayerPrefController::GetDictionary("achievement-record").empty());

    // A null pointer means there is nothing to save, so no key appears, in contrast to the empty
    // dictionary above.
    const RecordDictionary* missing = nullptr;
    PlayerPrefController::SetDictionary("untouched", missing);
    EXPECT_FALSE(store.HasKey("untouched"));
}

TEST_F(PlayerPrefTest, MalformedDictionaryTextReadsAsEmptyWithOneWarning) {
    // One bad entry discards the whole text: "Login:1;Login:2" repeats a key and yields neither 1
    // nor 2, and "Login:1;" fails on its trailing separator alone. 99999999999 does not fit in 32
    // bits, and the space in "Login: 1" is not skipped.
    const char* broken[] = {"Login", "Login:", "Login:one", "Login:1;", ";Login:1", "Login:1;;Online:2",
                            "Login:1:2", "Login:99999999999", "Login:1;Login:2", "Login: 1"};
    for (const char* text : broken) {
        store.SetString("daily-quest-record", text);
        // Captured anew on each pass, after the text is stored, so that the log holds only what
        // this one read wrote.
        testing::internal::CaptureStderr();
        const RecordDictionary dic = PlayerPrefController::GetDictionary("daily-quest-record");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(dic.empty()) << text;
        EXPECT_NE(log.find("daily-quest-record"), std::string::npos) << text;
        // Counting line ends proves a single warning for the whole text, not one for each bad
        // entry.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << text << ": " << log;
    }
}

TEST_F(PlayerPrefTest, SurvivorListTextJoinsJsonRecordsWithSlashes) {
    EXPECT_EQ(PlayerPrefController::EncodeRemainTroopList({}), "");
    const std::vector<RemainTroopData> one = {{CharacterClass::Giant, 512.5f}};
    // The class is saved as its enum number, 2 for Giant, so renumbering CharacterClass would
    // change the meaning of saved lists.
    EXPECT_EQ(PlayerPrefController::EncodeRemainTroopList(one), R"({"characterClass":2,"remainHP":512.5})");
    // 0.1f and 33.3f have no exact binary form. The text must be short, 0.1 and not 0.10000000149,
    // yet give back the same float, and a whole number keeps its ".0".
    const std::vector<RemainTroopData> three = {
        {CharacterClass::Sword, 0.1f}, {CharacterClass::Healer, 100.0f}, {CharacterClass::Spear_King, 33.3f}};
    const std::string text = PlayerPrefController::EncodeRemainTroopList(three);
    EXPECT_EQ(text, R"({"characterClass":4,"remainHP":0.1}/{"characterClass":9,"remainHP":100.0}/)"
                    R"({"characterClass":10,"remainHP":33.3})");

    // Saving goes through the controller and reading through MainModel, so this covers the path a
    // survivor list takes between the two.
    PlayerPrefController::SetRemainTroop(text);
    const auto back = MainModel::GetAllTroopRemainData();
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*back)[i].characterClass, three[i].characterClass);
        EXPECT_EQ((*back)[i].remainHP, three[i].remainHP);
    }
    // The read also fills the model's own list, besides returning the records.
    EXPECT_EQ(MainModel::remainTroopDataList.size(), 3u);
}

TEST_F(PlayerPrefTest, NoSurvivorsAndBrokenSurvivorTextsGiveNoList) {
    EXPECT_FALSE(MainModel::GetAllTroopRemainData().has_value());  // "" is no list, not an empty list

    // The first text holds a valid record, but its trailing slash announces another that is not
    // there, so nothing is kept. 1e300 is too large for a float. 4294967300 is 2^32 + 4: cut to 32
    // bits it would pass for class 4, Sword, so the range must be checked before narrowing.
    const char* broken[] = {"{\"characterClass\":4,\"remainHP\":10}/", "not json", "{\"characterClass\":99}",
                            "{\"characterClass\":\"Sword\",\"remainHP\":1}", "[1,2]",
                            "{\"characterClass\":4,\"remainHP\":1e300}",
                            "{\"characterClass\":4294967300,\"remainHP\":1}"};
    for (const char* text : broken) {
        PlayerPrefController::SetRemainTroop(text);
        testing::internal::CaptureStderr();
        const auto troops = MainModel::GetAllTroopRemainData();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(troops.has_value()) << text;
        EXPECT_TRUE(MainModel::remainTroopDataList.empty()) << text;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << text << ": " << log;
    }
}

TEST_F(PlayerPrefTest, QuestRecordsAreStoredWithMembersInOrderAndReadBackAsNewRecords) {
    DailyQuestConfig login;
    login.type = DailyQuestType::Login;
    // The quotes inside the title force the writer to escape them, and the reader to undo that.
    login.title = "Welcome \"back\"";
    login.description = "Log in today";
    login.condition = 1;
    login.goldReward = 100;
    login.expReward = 10;
    MainModel::todayQuestClass = TodayQuest{{login}};
    PlayerPrefController::SaveTodayQuest();
    // The members appear in a fixed order, the quest type as its number (19 for Login), and the
    // diamond reward, which was never set, is written as 0 instead of being left out.
    EXPECT_EQ(store.GetString("today-quest"),
              R"({"todayQuestList":[{"type":19,"title":"Welcome \"back\"","description":"Log in today",)"
              R"("condition":1,"goldReward":100,"diamondReward":0,"expReward":10}]})");

    // Replaces the model's record with one built from the stored text, so `login` and the loaded
    // quest are now separate objects.
    PlayerPrefController::GetTodayQuest();
    ASSERT_TRUE(MainModel::todayQuestClass.has_value());
    ASSERT_EQ(MainModel::todayQuestClass->todayQuestList.size(), 1u);
    const DailyQuestConfig& back = MainModel::todayQuestClass->todayQuestList[0];
    EXPECT_EQ(back, login);
    // The two quests are equal by value, yet SameRecord tells them apart: a quest does not remain
    // the same record across a save and a load.
    EXPECT_FALSE(back.SameRecord(login));
}

// An absent record is not an empty one: with nothing loaded, the savers must leave the keys alone
// instead of overwriting them.
TEST_F(PlayerPrefTest, SaversWriteNothingWhileTheRecordIsAbsent) {
    PlayerPrefController::SaveTodayQuest();
    PlayerPrefController::SaveClaimedQuest();
    PlayerPrefController::SaveClaimedAchievement();
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PlayerPrefTest, MalformedQuestRecordReadsAsEmptyWithOneWarning) {
    const char* broken[] = {
        "{\"todayQuestList\":[",                            // cut off
        "[]",                                               // not a record
        "{\"todayQuestList\":5}",                           // list of the wrong type
        "{\"todayQuestList\":[{\"type\":77}]}",             // no such quest type
        "{\"todayQuestList\":[{\"type\":1,\"condition\":\"five\"}]}",
    };
    for (const char* text : broken) {
        store.SetString("today-quest", text);
        store.SetString("claimed-achi", text);
        testing::internal::CaptureStderr();
        PlayerPrefController::GetTodayQuest();
        const std::string log = testing::internal::GetCapturedStderr();
        // Unlike the survivor list, a quest record that cannot be read becomes a present but empty
        // record, so the optional is set either way.
        ASSERT_TRUE(MainModel::todayQuestClass.has_value()) << text;
        EXPECT_TRUE(MainModel::todayQuestClass->todayQuestList.empty()) << text;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << text << ": " << log;
    }
    store.SetString("claimed-achi", "{oops");
    testing::internal::CaptureStderr();
    PlayerPrefController::GetClaimedAchievement();
    // The warning names the key that was read, which tells a broken achievement record from a
    // broken quest record.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("claimed-achi"), std::string::npos);
    ASSERT_TRUE(MainModel::claimedAchievementClass.has_value());
    EXPECT_TRUE(MainModel::claimedAchievementClass->claimedAchievementList.empty());
}

TEST_F(PlayerPrefTest, RecordWithExtraOrMissingFieldsStillReads) {
    // Type 8 is KillSword. The unknown "extra" member is skipped, and members left out, such as
    // goldReward, keep their initial values; neither makes the record malformed.
    store.SetString("claimed-quest", R"({"claimedQuestList":[{"type":8,"description":"Defeat","extra":true}]})");
    PlayerPrefController::GetClaimedQuest();
    ASSERT_EQ(MainModel::claimedQuestClass->claimedQuestList.size(), 1u);
    EXPECT_EQ(MainModel::claimedQuestClass->claimedQuestList[0].type, DailyQuestType::KillSword);
    EXPECT_EQ(MainModel::claimedQuestClass->claimedQuestList[0].description, "Defeat");
    EXPECT_EQ(MainModel::claimedQuestClass->claimedQuestList[0].goldReward, 0);
}

// A plain TEST, so the fixture's setup does not run; the store is explicitly set to null in case
// an earlier test left one in place.
TEST(PlayerPrefWithoutStore, ReadsDefaultsAndDropsWrites) {
    PlayerPrefController::SetStore(nullptr);
    // Keeps anything written to stderr out of the test output; the text is deliberately not
    // checked.
    testing::internal::CaptureStderr();
    PlayerPrefController::SetTotalGold(5);
    // The 5 written above is gone, and the getters fall back to the same defaults as on a fresh
    // profile, 0 and 3006.
    EXPECT_EQ(PlayerPrefController::GetTotalGold(), 0);
    EXPECT_EQ(PlayerPrefController::GetUserTop(), 3006);
    testing::internal::GetCapturedStderr();
}
