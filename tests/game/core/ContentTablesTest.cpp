/*
 * Checks that the content folder in the source tree loads in full, and that a damaged copy of it
 * fails with an error naming the file and, where there is one, the field. The first group boots
 * the static MainModel through the fixture and reads its tables. The second copies the folder to a
 * temporary root, damages it there and calls LoadError, which loads the tables and then opens the
 * battle plans until something fails. The rest hand literal text straight to the parsers.
 * MainModel is shared by all tests, so they rely on the fixture resetting it around each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/core/DragonRewards.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

namespace fs = std::filesystem;

using ShippedContentTest = GameCoreTest;

TEST_F(ShippedContentTest, EveryTableLoadsWithTheContentTheGameNeeds) {
    BootWithShippedContent();

    // Every class and stat the battles use has a base value.
    for (CharacterClass cls : AllCharacterClasses()) {
        // None is skipped, so it may lack a health value. The checks below are non-fatal and print
        // the class name, so one run lists every class that has no value.
        if (cls == CharacterClass::None) continue;
        EXPECT_GT(MainModel::baseStat.GetStat(cls, Stat::Health), 0.0f) << ToString(cls);
    }
    // Cost, training time and speed are required of these six only; the other classes need nothing
    // but health here.
    for (CharacterClass cls : {CharacterClass::Sword, CharacterClass::Wizard, CharacterClass::Spear,
                               CharacterClass::Miner, CharacterClass::Archer, CharacterClass::Giant}) {
        EXPECT_GT(MainModel::baseStat.GetStat(cls, Stat::Cost), 0.0f) << ToString(cls);
        EXPECT_GT(MainModel::baseStat.GetStat(cls, Stat::TrainingTime), 0.0f) << ToString(cls);
        EXPECT_GT(MainModel::baseStat.GetStat(cls, Stat::MovementSpeed), 0.0f) << ToString(cls);
    }
    EXPECT_GT(MainModel::baseStat.GetStat(CharacterClass::Miner, Stat::BagSize), 0.0f);

    // Lower bounds, so adding levels or zombie days does not break the test.
    EXPECT_GE(MainModel::levelConfig.NumberOfConfig(), 40);
    EXPECT_GE(MainModel::levelConfig.NumberOfZombieConfig(), 30);
    const bf::Content content(ShippedContentRoot());
    // The boot reads no plans, so each level's plan has to be loaded before its spawner can be
    // checked. The load is a fatal check because the lines after it would otherwise look at a plan
    // that was never filled.
    for (int i = 0; i < MainModel::levelConfig.NumberOfConfig(); ++i) {
        bf::ContentError error;
        ASSERT_TRUE(MainModel::LoadBasePlan(i, content, error)) << error.What();
        EXPECT_FALSE(MainModel::levelConfig.GetSpawnerConfig(i).GetEnemyToSpawn().empty()) << i;
        EXPECT_GT(MainModel::levelConfig.GetGoldReward(i), 0) << i;
    }
    // Rising difficulty: later levels bring more troops, and stronger ones.
    const auto& first = MainModel::levelConfig.GetSpawnerConfig(0);
    const auto& last = MainModel::levelConfig.GetSpawnerConfig(MainModel::levelConfig.NumberOfConfig() - 1);
    // Only the two ends of the range are compared. The first compares the length of the spawn
    // lists, the second the stat ratio of each level's first character entry; front() needs both
    // of those lists to be non-empty.
    EXPECT_LT(first.enemyToSpawns.size(), last.enemyToSpawns.size());
    EXPECT_LT(first.enemyCharacterLevelConfigs->front().statRatio, last.enemyCharacterLevelConfigs->front().statRatio);

    // Five maps, one per map type, covering consecutive level ranges from level 0.
    const auto& maps = MainModel::mapConfigManager.configs;
    ASSERT_EQ(maps.size(), 5u);
    std::set<MapType> types;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        types.insert(maps[i].type);
        // levelEnd is inclusive: a map ending at level 9 must be followed by one starting at 10.
        // That rules out both a gap, where a level has no map, and an overlap, where it has two.
        EXPECT_EQ(maps[i].levelStart, i == 0 ? 0 : maps[i - 1].levelEnd + 1);
    }
    // Five maps giving five distinct types means that no type is repeated.
    EXPECT_EQ(types.size(), 5u);
    // Level indexes start at 0, so with 40 levels the last map must reach at least 39.
    EXPECT_GE(maps.back().levelEnd, MainModel::levelConfig.NumberOfConfig() - 1);

    // A draw returns nothing when its pool is smaller than the number asked for, so each pool
    // needs a minimum size.
    EXPECT_GE(MainModel::dailyQuestConfig.generalQuests.size(), 8u);
    EXPECT_GE(MainModel::dailyQuestConfig.classicQuests.size(), 8u);
    EXPECT_GE(MainModel::dailyQuestConfig.zombieQuests.size(), 8u);
    EXPECT_FALSE(MainModel::dailyQuestConfig.achievement.empty());
    std::set<std::string> descriptions;  // a quest's description is its identity
    // insert reports false for a description already in the set. Claimed quests are recognised by
    // description, so two quests sharing one would both look claimed after a single claim.
    for (const auto& q : MainModel::dailyQuestConfig.GetAllQuest())
        EXPECT_TRUE(descriptions.insert(q.description).second);

    // The size check is fatal because the loop indexes six items. Each item must sit at the
    // position equal to its bonus type's number, so the item at index 3 must have type 3.
    ASSERT_EQ(MainModel::helpfulItems.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int>(MainModel::helpfulItems[i].bonusType), static_cast<int>(i));

    EXPECT_EQ(MainModel::userLevelConfig.configs.size(), 21u);
    EXPECT_EQ(MainModel::troopUnlockManager.GetCondidtion(CharacterClass::Sword), 0);
    EXPECT_GT(MainModel::troopUnlockManager.GetCondidtion(CharacterClass::Giant), 0);
    for (int id : {11, 12, 13}) EXPECT_TRUE(MainModel::questConfig.GetItem(id).has_value()) << id;
    EXPECT_FALSE(MainModel::fakePlayerConfig.leaderboard.empty());
}

TEST_F(ShippedContentTest, ARemoteTestLevelSwapsInItsRecordForThatLevelOnly) {
    BootWithShippedContent();
    bf::ContentError error;
    // The spawner names compared below arrive with the plans, so both levels are loaded before the
    // swap is set.
    for (int level : {3, 4}) ASSERT_TRUE(MainModel::LoadBasePlan(level, bf::Content(ShippedContentRoot()), error));
    // The key is the level number as text and the value is a record name. The swap is looked up
    // when the spawner or the reward is read, so it works without another load, while
    // GetLevelConfig still returns the level's own record.
    MainModel::testLevels["3"] = "3_b";
    const Config& normal = MainModel::levelConfig.GetLevelConfig(3);
    EXPECT_EQ(MainModel::levelConfig.GetSpawnerConfig(3).name, "Level 3_b");
    EXPECT_NE(MainModel::levelConfig.GetGoldReward(3), normal.goldReward);
    EXPECT_EQ(normal.enemySpawnerConfig.name, "Level 3");
    EXPECT_EQ(MainModel::levelConfig.GetSpawnerConfig(4).name, "Level 4");
    MainModel::testLevels["3"] = "3_z";  // names no record
    // An unknown record name falls back to the level's own record instead of failing.
    EXPECT_EQ(MainModel::levelConfig.GetSpawnerConfig(3).name, "Level 3");
}

// A copy of the shipped content in a temporary folder, to break one table at a time.
class BrokenContentTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        root = fs::temp_directory_path() /
               ("bf_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left behind: a recursive copy without an
        // overwrite option throws when a target file already exists.
        fs::remove_all(root);
        fs::copy(ShippedContentRoot(), root, fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(root);
        GameCoreTest::TearDown();
    }
    // Opening the stream truncates the old file, and the temporary stream closes at the end of the
    // statement, so a Read right after it sees the whole new text.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    // Returns the file's text with its whitespace intact; a file that cannot be opened gives an
    // empty string, not a failure.
    std::string Read(const std::string& file) {
        std::ifstream in(root / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Changes the first match only, which is why the expected field paths point at early entries.
    // The fatal check leaves just this helper: when the text is not found the file stays intact,
    // and the caller goes on to LoadError, which then fails because the load succeeds.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        const auto pos = text.find(from);
        ASSERT_NE(pos, std::string::npos) << from;
        text.replace(pos, from.size(), to);
        Write(file, text);
    }
    // Runs the content load and returns its one error (the test fails if the load succeeds).
    bf::ContentError LoadError() {
        bf::Content content(root);
        bf::ContentError error;
        // LoadConfig takes these two as text and not through the content folder, so they are read
        // from the damaged copy here.
        const std::string quests = Read(Quests::TEXT_FILE);
        const std::string leaderboard = Read(FakePlayerConfig::TEXT_FILE);
        bool loaded = MainModel::LoadConfig("", quests, leaderboard, content, error);
        // A level's or a day's plan is read when its battle opens: every battle is opened here.
        for (int i = 0; loaded && i < MainModel::levelConfig.NumberOfConfig(); ++i) {
            // Both loops stop at the first failure, so a later load cannot overwrite the error;
            // when LoadConfig itself fails, neither loop runs.
            loaded = MainModel::LoadBasePlan(i, content, error);
        }
        for (int i = 0; loaded && i < MainModel::levelConfig.NumberOfZombieConfig(); ++i) {
            loaded = MainModel::LoadZombiePlan(i, content, error);
        }
        // Non-fatal checks, because a fatal one cannot be used in a function that returns a value.
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(error.message.empty());
        return error;
    }

    fs::path root;
};

TEST_F(BrokenContentTest, EachFaultNamesTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* field;  // "" for a fault of the whole file
    } cases[] = {
        {"BaseStat.json", "\"value\": 90", "\"value\": \"ninety\"", "statCharacterClasses[0].stats[0].value"},
        {"Level Config.json", "\"goldReward\": 200,", "\"goldReward\": [],", "configs[0].goldReward"},
        {"MapManager.json", "\"type\": 0,", "\"type\": 7,", "configs[0].type"},
        {"UserLevelConfig.json", "\"exp\": 5,", "", "configs[1].exp"},
        {"Achievement/DailyQuest.json", "\"condition\": 1,", "\"condition\": 0,", "generalQuests[0].condition"},
        {"BonusItem/HelpfulItem/3 SummonHealer.json", "\"troopType\": 9", "\"troopType\": true", "troopType"},
        {"Levels/Base/Level 12.json", "\"characterClass\": 7", "\"characterClass\": \"Miner\"",
         "enemyCharacterLevelConfigs"},
        {"TroopUnlockManager.json", "{", "[", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from a fresh copy; with the previous fault still in place, the load
        // could stop there and report the wrong file.
        fs::remove_all(root);
        fs::copy(ShippedContentRoot(), root, fs::copy_options::recursive);
        Replace(c.file, c.from, c.to);
        const bf::ContentError error = LoadError();
        EXPECT_EQ(error.file, c.file) << error.What();
        // A substring match, so a case may give only part of the path, and an empty field matches
        // anything. The file, by contrast, must match exactly.
        EXPECT_NE(error.field.find(c.field), std::string::npos) << error.What();
        EXPECT_NE(error.What().find(c.file), std::string::npos) << error.What();
    }
}

TEST_F(BrokenContentTest, AMissingTableOrPlanIsNamed) {
    // A zombie plan is opened last in LoadError, so this error appears only after the tables and
    // all the level plans have loaded.
    fs::remove(root / "Levels/Zombie/Level_Zombie_17.json");
    bf::ContentError error = LoadError();
    EXPECT_NE(error.What().find("Level_Zombie_17"), std::string::npos) << error.What();

    // The zombie plan is still missing here, yet MapManager is the one reported, because the
    // tables load before any plan is opened.
    fs::remove(root / "MapManager.json");
    error = LoadError();
    EXPECT_NE(error.What().find("MapManager"), std::string::npos) << error.What();

    fs::remove_all(root / "BonusItem");
    // skip_existing puts back just the files removed so far, the zombie plan and MapManager among
    // them, so that the missing HelpfulItem folder is the only fault left.
    fs::copy(ShippedContentRoot(), root, fs::copy_options::recursive | fs::copy_options::skip_existing);
    fs::remove_all(root / "BonusItem/HelpfulItem");
    error = LoadError();
    EXPECT_NE(error.What().find("BonusItem/HelpfulItem"), std::string::npos) << error.What();
}

TEST_F(BrokenContentTest, AMalformedShippedTextIsNamedAndNothingIsReplaced) {
    Write(Quests::TEXT_FILE, "{\"quests\": [ {\"id\": 11, ");
    const bf::ContentError error = LoadError();
    EXPECT_EQ(error.file, Quests::TEXT_FILE);
    // The fixture emptied the table before the test, so it would hold entries here if the load had
    // filled it before finding the fault.
    EXPECT_TRUE(MainModel::levelConfig.configs.empty()) << "a failed load leaves the state as it was";

    // This text is well-formed JSON with a value of the wrong type, so the error can point at a
    // field and not just at the file.
    Write(Quests::TEXT_FILE, "{\"quests\": [ {\"id\": \"eleven\"} ]}");
    EXPECT_EQ(LoadError().field, "quests[0].id");
}

TEST_F(BrokenContentTest, TooFewQuestsOrRanksAreFaults) {
    // The single entry is complete in itself; the fault is the length of the list, so the field is
    // "configs" without an index.
    Write("UserLevelConfig.json", R"({"configs": [{"exp": 0, "goldReward": 0, "diamondReward": 0}]})");
    bf::ContentError error = LoadError();
    EXPECT_EQ(error.file, "UserLevelConfig.json");
    EXPECT_EQ(error.field, "configs");

    // The rank table is restored first, since a load reports one fault and the short table could
    // hide the one tested next.
    fs::copy(ShippedContentRoot() / "UserLevelConfig.json", root / "UserLevelConfig.json",
             fs::copy_options::overwrite_existing);
    Write("Achievement/DailyQuest.json",
          R"({"generalQuests": [], "classicQuests": [], "zombieQuests": [], "achievement": []})");
    error = LoadError();
    EXPECT_EQ(error.field, "generalQuests");
}

TEST(ShippedTexts, LeaderboardReaderKeepsDefaultsForMissingFieldsAndIgnoresExtraOnes) {
    bf::ContentError error;
    const auto board = FakePlayerConfig::Parse(
        R"({"leaderboard":[{"id":1,"name":"Ash","score":10,"country":"x"},{"id":2,"name":"Bo"},{"id":1,"name":"Dup"}]})",
        error);
    ASSERT_TRUE(board.has_value()) << error.What();
    EXPECT_EQ(board->GetItem(2)->score, 0);
    // Two entries share id 1, and the lookup returns the first of them.
    EXPECT_EQ(board->GetItem(1)->name, "Ash");
    EXPECT_FALSE(board->GetItem(9).has_value());
}

TEST(ShippedTexts, ANumberBeyondADoubleIsRefusedWithAMessageNamingTheFile) {
    // Found by fuzzing: the JSON reader throws out_of_range, not parse_error, for these.
    for (const char* text : {R"({"leaderboard":[{"id":1,"score":1e999}]})", "44E4441"}) {
        // The first text hides 1e999 inside an otherwise normal record, far above a double's limit
        // of about 1.8e308; the second is nothing but a number. Both parsers must turn the
        // exception into an empty result with a filled error.
        bf::ContentError error;
        EXPECT_FALSE(FakePlayerConfig::Parse(text, error).has_value()) << text;
        EXPECT_EQ(error.file, FakePlayerConfig::TEXT_FILE) << text;
        EXPECT_FALSE(error.message.empty());
        bf::ContentError questError;
        EXPECT_FALSE(Quests::Parse(text, questError).has_value()) << text;
        EXPECT_EQ(questError.file, Quests::TEXT_FILE) << text;
    }
}

TEST(DragonContent, AFlightCurveIsOneOfTheEasingCurvesOrLeftAtItsDefault) {
    struct Case {
        const char* section;
        bool ok;
        bf::Ease ease;  // after reading, from a default of InOutSine
    };
    // A missing key is a success that keeps the default. 30 is the highest number accepted, so 31
    // and -1 are refused, as are a fraction and a curve's name given as text.
    const Case cases[] = {
        {R"({})", true, bf::Ease::InOutSine},
        {R"({"ease": 5})", true, bf::Ease::OutQuad},
        {R"({"ease": 30})", true, bf::Ease::InOutBounce},
        {R"({"ease": 31})", false, bf::Ease::InOutSine},
        {R"({"ease": -1})", false, bf::Ease::InOutSine},
        {R"({"ease": 2.5})", false, bf::Ease::InOutSine},
        {R"({"ease": "OutQuad"})", false, bf::Ease::InOutSine},
    };
    for (const Case& c : cases) {
        // Set again for each case, so finding InOutSine after a refused value shows that the
        // failed read wrote nothing.
        bf::Ease ease = bf::Ease::InOutSine;
        bf::ContentError fault;
        EXPECT_EQ(DragonRewards::ReadEase(nlohmann::json::parse(c.section), ease, fault), c.ok) << c.section;
        EXPECT_EQ(ease, c.ease) << c.section;
        EXPECT_EQ(fault.message.empty(), c.ok) << c.section;
        EXPECT_EQ(fault.field, c.ok ? "" : "ease") << c.section;
    }
}

TEST_F(ShippedContentTest, EachPoolDrawsDistinctConfiguredQuestsOrNoneWhenTooSmall) {
    BootWithShippedContent();
    const DailyQuestItem& pools = MainModel::dailyQuestConfig;
    // A single draw could be free of repeats by luck: picking 5 from 8 with repeats allowed gives
    // five different quests about one time in five. Twenty rounds make such a slip show, and the
    // fixed seed keeps the result the same on every run.
    for (int round = 0; round < 20; ++round) {
        const auto drawn = pools.GetRandomClassicQuest(5, random);
        ASSERT_TRUE(drawn.has_value());
        ASSERT_EQ(drawn->size(), 5u);
        std::set<std::string> seen;
        for (const auto& q : *drawn) {
            EXPECT_TRUE(seen.insert(q.description).second) << "drawn twice: " << q.description;
            bool configured = false;
            // SameRecord ties the drawn quest to one of the pool's own records, which an equal
            // description alone would not show.
            for (const auto& c : pools.classicQuests) configured = configured || c.SameRecord(q);
            EXPECT_TRUE(configured);
        }
    }
    // Asking for exactly the pool's size still succeeds; one more gives no list at all, not a
    // shorter one.
    const auto whole = pools.GetRandomZombieQuest(static_cast<int>(pools.zombieQuests.size()), random);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), pools.zombieQuests.size());
    EXPECT_FALSE(pools.GetRandomGeneralQuest(static_cast<int>(pools.generalQuests.size()) + 1, random).has_value());
}
