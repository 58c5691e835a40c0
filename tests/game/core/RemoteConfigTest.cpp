// Remote tuning values: registered defaults, the text conversions, list parsing and test-level overrides,
// read from file:// documents; documents that must be refused.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/core/RemoteConfigFixture.hpp"

TEST(RemoteConfigConversions, IntegerReadsFollowTheWrittenRules) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"42", 42},
        {" 5", 5},
        {"\t-3 \n", -3},
        {"+7", 7},
        {"12.7", 12},
        {"-2.9", -2},
        {"1e3", 1000},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 0},
        {"1e19", 0},
        {"abc", 0},
        {"true", 0},
        {"", 0},
        {"   ", 0},
        {"12abc", 0},
        {"0x10", 0},
        {"1 2", 0},
        {"nan", 0},
        {"inf", 0},
        {"+-1", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfigService::ToInt64(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigConversions, BooleanReadsFollowTheWrittenRules) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"1", true},  {"true", true}, {"TRUE", true}, {" Yes ", true},  {"y", true},     {"on", true},
        {"t", true},  {"", false},    {"0", false},   {"false", false}, {"no", false},   {"off", false},
        {"2", false}, {"-1", false},  {"1.0", false}, {"maybe", false}, {"yes!", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteConfigService::ToBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigConversions, DocumentsMustBeObjectsOfText) {
    std::string fault;
    auto values = RemoteConfigService::ParseDocument(R"({"A":"1","B":""})", fault);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::map<std::string, std::string>{{"A", "1"}, {"B", ""}}));

    for (const char* bad : {R"({"A":1})", R"({"A":"1","B":true})", R"({"A":null})", R"({"A":["1"]})", R"(["A"])",
                            R"("text")", "", "{", "{\"A\":\"1\"} trailing"}) {
        fault.clear();
        EXPECT_FALSE(RemoteConfigService::ParseDocument(bad, fault)) << bad;
        EXPECT_FALSE(fault.empty()) << bad;
    }
}

TEST(RemoteConfigServiceReads, RemoteValuesWinOverDefaultsOnlyAfterActivation) {
    RemoteConfigService service;
    service.SetDefault("N", std::int32_t{7});
    service.SetDefault("B", true);
    service.SetDefault("S", "a,b");
    EXPECT_EQ(service.GetInt64("N"), 7);
    EXPECT_TRUE(service.GetBool("B"));
    EXPECT_EQ(service.GetString("S"), "a,b");
    EXPECT_EQ(service.GetSource("N"), RemoteConfigService::ValueSource::Default);
    EXPECT_EQ(service.GetSource("missing"), RemoteConfigService::ValueSource::Static);
    EXPECT_EQ(service.GetInt64("missing"), 0);
    EXPECT_FALSE(service.GetBool("missing"));
    EXPECT_EQ(service.GetString("missing"), "");

    // With no URL the fetch fails quietly, and an activation has nothing to activate.
    std::vector<RemoteConfigTask> tasks;
    service.Fetch(std::chrono::seconds(0), [&](const RemoteConfigTask& t) { tasks.push_back(t); });
    EXPECT_TRUE(tasks.empty()) << "completions never run inside the call";
    service.Update();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_FALSE(tasks[0].succeeded);
    service.Activate([&](const RemoteConfigTask& t) { tasks.push_back(t); });
    service.Update();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_FALSE(tasks[1].succeeded);
    EXPECT_EQ(service.GetInt64("N"), 7);
}

TEST_F(RemoteConfigTest, WithoutAUrlEveryFieldGetsItsDefaultAfterTheParseAndNotBefore) {
    bf::Engine engine;
    RemoteConfig* config = engine.ActiveScene().CreateGameObject("RemoteConfig")->AddComponent<RemoteConfig>();
    // Created, defaults registered, not parsed: the state model's initial values still hold.
    EXPECT_FALSE(config->parsed());
    EXPECT_EQ(MainModel::bonusDiamond, 0);
    EXPECT_EQ(MainModel::levelShowDragon, 0);
    EXPECT_FALSE(MainModel::showAdsDiamond);
    EXPECT_TRUE(MainModel::levelUnlockSkill.empty());

    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5 && !config->parsed(); ++i) engine.Frame(1.0f / 60.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(config->parsed());
    EXPECT_EQ(log.find(kFaultLine), std::string::npos) << "no URL is not a fault: " << log;
    ExpectDefaults();
}

TEST_F(RemoteConfigTest, AFileDocumentSetsTheFieldsItNamesAndLeavesTheRestAtTheirDefaults) {
    RemoteConfig::Configure(WriteDocument(R"({
        "SHOW_INTER_AT_LEVEL": "4",
        "SHOW_INTERS_BACK_HOME": "false",
        "FIRST_OPEN_TO_GAME": "0",
        "WATCH_AD_GET_DIAMOND": " 35",
        "WATCH_AD_GET_GOLD": "12.7",
        "SHOW_WATCH_AD_DIAMOND": "no",
        "WATCH_AD_DIAMOND_VALUE": "abc",
        "LEVEL_UNLOCK_UPGRADE": "10, 15,,20",
        "ENEMY_BONUS_GOLD": "5000000000",
        "NEXT_LEVEL_BACK_TO_MAIN": "",
        "SHOW_INTERSTIAL_LEVEL_UP": "TRUE",
        "SHOW_INTER_START_LEVEL": "yes",
        "IMPROVE_ENEMY_STAT": "true",
        "LEVEL_TEST_LIST": "LEVEL_TEST_3,LEVEL_TEST_9,LEVEL_TEST_7, LEVEL_TEST_5,LEVEL_TEST_12",
        "LEVEL_TEST_3": "3_b",
        "LEVEL_TEST_7": "   ",
        "LEVEL_TEST_5": "5_b",
        "LEVEL_TEST_12": " 12_c "
    })"));
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    EXPECT_EQ(run.faultLines, 0) << run.log;

    EXPECT_EQ(MainModel::levelShowInterstitial, 4);
    EXPECT_FALSE(MainModel::showIntersAtHome);
    EXPECT_FALSE(MainModel::firstOpenToGame);
    EXPECT_EQ(MainModel::bonusDiamond, 35);
    EXPECT_EQ(MainModel::bonusGold, 12);
    EXPECT_FALSE(MainModel::showAdsDiamond);
    EXPECT_EQ(MainModel::bonusDiamondIngame, 0) << "text that is no number reads as 0";
    // The space after a comma starts the next piece; empty pieces stay.
    EXPECT_EQ(MainModel::levelUnlockSkill, (std::vector<std::string>{"10", " 15", "", "20"}));
    EXPECT_EQ(MainModel::enemyGoldBonus, 5000000000LL) << "read as a 64-bit integer";
    EXPECT_FALSE(MainModel::nextLevelBackToMain);
    EXPECT_TRUE(MainModel::interLevelUp);
    EXPECT_TRUE(MainModel::canShowInterStart);
    EXPECT_EQ(MainModel::enemyStatBonus, 0);
    // Keys the document leaves out keep their registered defaults.
    EXPECT_EQ(MainModel::levelShowUpgrade, 2);
    EXPECT_EQ(MainModel::levelShowDragon, 2);
    EXPECT_EQ(MainModel::showDragonDuration, 120);
    EXPECT_EQ(MainModel::freeSpinDuration, 600);
    EXPECT_EQ(MainModel::interShopIngameDuration, 2);
    EXPECT_EQ(MainModel::diamondAdsBonus, 5);
    // LEVEL_TEST_9 has no value and LEVEL_TEST_7 is blank: no entries. " LEVEL_TEST_5" (with its space) is
    // not a key of the document. Values are kept untrimmed.
    EXPECT_EQ(MainModel::testLevels, (std::map<std::string, std::string>{{"3", "3_b"}, {"12", " 12_c "}}));
}

TEST_F(RemoteConfigTest, BlankListsGiveEmptyFields) {
    MainModel::testLevels = {{"old", "entry"}};
    RemoteConfig::Configure(WriteDocument(R"({"LEVEL_UNLOCK_UPGRADE": "   ", "LEVEL_TEST_LIST": " \t "})"));
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    EXPECT_TRUE(MainModel::levelUnlockSkill.empty());
    EXPECT_TRUE(MainModel::testLevels.empty()) << "the map is replaced, not merged";
}

TEST_F(RemoteConfigTest, ATestListKeyNameKeepsWhatRemainsAfterEveryPrefixIsRemoved) {
    RemoteConfig::Configure(WriteDocument(R"({
        "LEVEL_TEST_LIST": "LEVEL_TEST_LEVEL_TEST_8,BOSS,LEVEL_TEST_8",
        "LEVEL_TEST_LEVEL_TEST_8": "first",
        "BOSS": "boss_plan",
        "LEVEL_TEST_8": "second"
    })"));
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    // Both names reduce to "8": the later one wins.
    EXPECT_EQ(MainModel::testLevels, (std::map<std::string, std::string>{{"8", "second"}, {"BOSS", "boss_plan"}}));
}

TEST_F(RemoteConfigTest, RefusedDocumentsLeaveTheDefaultsAndWriteOneLine) {
    struct Case {
        const char* what;
        std::string url;
    };
    const std::string gold = R"("WATCH_AD_GET_GOLD": "999")";
    const Case cases[] = {
        {"a value that is a number", WriteDocument("{" + gold + R"(, "SHOW_INTER_AT_LEVEL": 4})", "number.json")},
        {"a value that is a boolean", WriteDocument("{" + gold + R"(, "FIRST_OPEN_TO_GAME": false})", "bool.json")},
        {"an array", WriteDocument(R"([")" + std::string("WATCH_AD_GET_GOLD") + R"("])", "array.json")},
        {"not JSON", WriteDocument("{" + gold, "broken.json")},
        {"an empty file", WriteDocument("", "empty.json")},
        {"a missing file", "file://" + (dir / "absent.json").string()},
        {"a refused protocol", "ftp://127.0.0.1:1/config.json"},
        {"over 1 MB",
         WriteDocument("{" + gold + R"(, "PAD": ")" + std::string(1024 * 1024 + 16, 'a') + "\"}", "large.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainModel::ResetState();
        RemoteConfig::Configure(c.url);
        const RunResult run = CreateAndRun();
        ASSERT_TRUE(run.parsed);
        EXPECT_EQ(run.faultLines, 1) << run.log;
        ExpectDefaults();
    }
}
