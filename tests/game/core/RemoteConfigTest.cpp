// Remote tuning values: registered defaults, the text conversions, list parsing and test-level overrides,
// read from file:// documents; documents that must be refused.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/game/core/RemoteConfigFixture.hpp"

TEST(RemoteConfigConversions, IntegerReadsFollowTheWrittenRules) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    // Blanks around the number are dropped and a fraction is cut towards zero: 12.7 gives 12, -2.9
    // gives -2. The 64-bit limits must come out exactly, which a detour through double would
    // spoil, since it rounds 9223372036854775807 up to 2^63. One more than that limit gives 0 and
    // is not clamped. Hexadecimal, "nan" and "inf" are refused although the C library's strtod
    // accepts them.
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
        // The text is printed in quotes so that a failing blank or empty case can be recognised.
        EXPECT_EQ(RemoteConfigService::ToInt64(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigConversions, BooleanReadsFollowTheWrittenRules) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Only a short list of words counts as true, whatever their case or surrounding blanks. It is
    // no numeric test: "2" and "1.0" are false, and so is unknown text, without falling back to a
    // default.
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
    // An empty text is a valid value and keeps its key, so B is present in the result.
    auto values = RemoteConfigService::ParseDocument(R"({"A":"1","B":""})", fault);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::map<std::string, std::string>{{"A", "1"}, {"B", ""}}));

    // A single value that is not text refuses the whole document: in the second case the valid A
    // is lost along with the boolean B. Text after the closing brace is refused as well.
    for (const char* bad : {R"({"A":1})", R"({"A":"1","B":true})", R"({"A":null})", R"({"A":["1"]})", R"(["A"])",
                            R"("text")", "", "{", "{\"A\":\"1\"} trailing"}) {
        // Cleared on each pass, or the message of the previous document would satisfy the check
        // for this one.
        fault.clear();
        EXPECT_FALSE(RemoteConfigService::ParseDocument(bad, fault)) << bad;
        EXPECT_FALSE(fault.empty()) << bad;
    }
}

TEST(RemoteConfigServiceReads, RemoteValuesWinOverDefaultsOnlyAfterActivation) {
    RemoteConfigService service;
    service.SetDefault("N", std::int32_t{7});
    service.SetDefault("B", true);
    // In overload resolution a string literal prefers bool to std::string; the GetString check
    // below shows that the text itself arrived.
    service.SetDefault("S", "a,b");
    EXPECT_EQ(service.GetInt64("N"), 7);
    EXPECT_TRUE(service.GetBool("B"));
    EXPECT_EQ(service.GetString("S"), "a,b");
    EXPECT_EQ(service.GetSource("N"), RemoteConfigService::ValueSource::Default);
    // A key with neither a remote value nor a default reports Static and reads as 0, false or
    // empty text. GetSource is thus the way to tell a missing key from one whose default is 0.
    EXPECT_EQ(service.GetSource("missing"), RemoteConfigService::ValueSource::Static);
    EXPECT_EQ(service.GetInt64("missing"), 0);
    EXPECT_FALSE(service.GetBool("missing"));
    EXPECT_EQ(service.GetString("missing"), "");

    // With no URL the fetch fails quietly, and an activation has nothing to activate.
    std::vector<RemoteConfigTask> tasks;
    // Completions are queued and run from Update, so a caller can finish its own setup after Fetch
    // returns without being called back in the middle of it.
    service.Fetch(std::chrono::seconds(0), [&](const RemoteConfigTask& t) { tasks.push_back(t); });
    EXPECT_TRUE(tasks.empty()) << "completions never run inside the call";
    service.Update();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_FALSE(tasks[0].succeeded);
    // Activation follows the same path: the call only queues its result, and the next Update
    // delivers it. It fails because the fetch brought no values.
    service.Activate([&](const RemoteConfigTask& t) { tasks.push_back(t); });
    service.Update();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_FALSE(tasks[1].succeeded);
    // The failed fetch and activation leave the default readable.
    EXPECT_EQ(service.GetInt64("N"), 7);
}

// Checks the moment at which the model changes. The defaults are registered with the service when
// the component is created, but they reach MainModel only with the parse, which needs frames to
// run.
TEST_F(RemoteConfigTest, WithoutAUrlEveryFieldGetsItsDefaultAfterTheParseAndNotBefore) {
    bf::Engine engine;
    RemoteConfig* config = engine.ActiveScene().CreateGameObject("RemoteConfig")->AddComponent<RemoteConfig>();
    // Created, defaults registered, not parsed: the state model's initial values still hold.
    EXPECT_FALSE(config->parsed());
    // 0 is the model's own initial value; the registered default is 20, so a parse that ran too
    // early would show here.
    EXPECT_EQ(MainModel::bonusDiamond, 0);
    EXPECT_EQ(MainModel::levelShowDragon, 0);
    EXPECT_FALSE(MainModel::showAdsDiamond);
    EXPECT_TRUE(MainModel::levelUnlockSkill.empty());

    ::testing::internal::CaptureStderr();
    // Five frames are ample because there is no transfer to wait for; the loop ends as soon as the
    // parse has run.
    for (int i = 0; i < 5 && !config->parsed(); ++i) engine.Frame(1.0f / 60.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(config->parsed());
    EXPECT_EQ(log.find(kFaultLine), std::string::npos) << "no URL is not a fault: " << log;
    ExpectDefaults();
}

TEST_F(RemoteConfigTest, AFileDocumentSetsTheFieldsItNamesAndLeavesTheRestAtTheirDefaults) {
    // Most values differ from their defaults, so that a field left untouched shows up. The values
    // also send the conversion rules through the whole path, from document to model field.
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
    // The leading blank in " 35" is dropped, and the next value, "12.7", is cut to 12.
    EXPECT_EQ(MainModel::bonusDiamond, 35);
    EXPECT_EQ(MainModel::bonusGold, 12);
    EXPECT_FALSE(MainModel::showAdsDiamond);
    EXPECT_EQ(MainModel::bonusDiamondIngame, 0) << "text that is no number reads as 0";
    // The space after a comma starts the next piece; empty pieces stay.
    EXPECT_EQ(MainModel::levelUnlockSkill, (std::vector<std::string>{"10", " 15", "", "20"}));
    EXPECT_EQ(MainModel::enemyGoldBonus, 5000000000LL) << "read as a 64-bit integer";
    // A key with empty text still overrides its default: the default here is true, but the empty
    // text reads as false.
    EXPECT_FALSE(MainModel::nextLevelBackToMain);
    EXPECT_TRUE(MainModel::interLevelUp);
    EXPECT_TRUE(MainModel::canShowInterStart);
    // "true" is no number and reads as 0. The default of 10 does not step in, because the key is
    // present and 0 is within range.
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
    // An entry from before the parse; it must vanish even though the new list is blank.
    MainModel::testLevels = {{"old", "entry"}};
    // A list of nothing but blanks has no pieces at all, whereas an empty piece between two
    // commas, as in "15,,20", is kept.
    RemoteConfig::Configure(WriteDocument(R"({"LEVEL_UNLOCK_UPGRADE": "   ", "LEVEL_TEST_LIST": " \t "})"));
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    EXPECT_TRUE(MainModel::levelUnlockSkill.empty());
    EXPECT_TRUE(MainModel::testLevels.empty()) << "the map is replaced, not merged";
}

TEST_F(RemoteConfigTest, ATestListKeyNameKeepsWhatRemainsAfterEveryPrefixIsRemoved) {
    // The value is looked up under the full listed name, and only the name stored in the map is
    // shortened. "LEVEL_TEST_LEVEL_TEST_8" loses the prefix twice and becomes "8"; "BOSS" has none
    // and stays whole.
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
    // The same marker idea as in the transfer tests: 999 in bonusGold would mean that part of a
    // refused document was applied.
    const std::string gold = R"("WATCH_AD_GET_GOLD": "999")";
    // The document cases use separate file names because they are all written while this table is
    // built, before the first one is read; a shared name would leave only the last text.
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
        // Not regular files: a FIFO with no writer would block a plain open() for ever.
        {"a FIFO with no writer", "file://" + (dir / "fifo").string()},
        {"a folder", "file://" + dir.string()},
        {"a device", "file:///dev/zero"},
        {"a file URL naming another host", "file://elsewhere.example/etc/hostname"},
    };
    // The table only holds the path of the FIFO. It has to exist before the loop, or that case
    // would merely repeat the missing file.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the defaults set by the previous case, so that each run must put them back
        // itself.
        MainModel::ResetState();
        RemoteConfig::Configure(c.url);
        const RunResult run = CreateAndRun();
        ASSERT_TRUE(run.parsed);
        EXPECT_EQ(run.faultLines, 1) << run.log;
        // Includes the gold bonus of 500, so a valid setting next to a faulty one is dropped too.
        ExpectDefaults();
    }
}

TEST_F(RemoteConfigTest, NumbersOutsideTheirRangeGetTheRegisteredDefaultWithOneWarningEach) {
    // Six of the nine values lie outside their range. For example, 2147483648 is one more than a
    // 32-bit integer holds and would turn negative if it were simply narrowed. An out-of-range
    // number gets its registered default and is not clamped to the nearest edge.
    RemoteConfig::Configure(WriteDocument(R"({
        "IMPROVE_ENEMY_STAT": "9223372036854775807",
        "WATCH_AD_GET_GOLD": "-500",
        "WATCH_AD_GET_DIAMOND": "2147483648",
        "FREE_SPIN_DURATION": "-1",
        "SHOW_INTER_AT_LEVEL": "-9223372036854775808",
        "LEVEL_SHOW_DRAGON": "1e18",
        "ENEMY_BONUS_GOLD": "1e300",
        "SHOW_UPGRADE_BUTTON": "-1",
        "LEVEL_DROP_KEY_TREASURE": "1000000"
    })"));
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    // The document itself is accepted; a range warning concerns one value and does not refuse the
    // others.
    EXPECT_EQ(run.faultLines, 0) << run.log;
    int outside = 0;
    for (auto at = run.log.find("is outside"); at != std::string::npos; at = run.log.find("is outside", at + 1))
        ++outside;
    // The warnings come from the stat bonus, the gold, the diamonds, the free spin, the
    // interstitial level and the dragon level. 1e300 is not among them, since it has already
    // become 0.
    EXPECT_EQ(outside, 6) << run.log;
    EXPECT_EQ(MainModel::enemyStatBonus, 10);
    EXPECT_EQ(MainModel::bonusGold, 500);
    EXPECT_EQ(MainModel::bonusDiamond, 20);
    EXPECT_EQ(MainModel::freeSpinDuration, 600);
    EXPECT_EQ(MainModel::levelShowInterstitial, 1);
    EXPECT_EQ(MainModel::levelShowDragon, 2);
    EXPECT_EQ(MainModel::enemyGoldBonus, 0) << "a number beyond 64 bits reads as 0, which is in range";
    // Values on the edges of their ranges stay.
    EXPECT_EQ(MainModel::levelShowUpgrade, -1);
    EXPECT_EQ(MainModel::levelDropKeyTreasure, 1000000);
}

TEST_F(RemoteConfigTest, TheHouseAdSettingsAreDecimalsWithinTheirRangesOrTheirDefaults) {
    struct Case {
        const char* fillRate;
        const char* seconds;
        double wantFillRate, wantSeconds;
        int warnings;
    };
    // The defaults are 1.0 for the fill rate and 5.0 for the seconds, and 0 is allowed for both.
    // Unlike the integer settings, unreadable or empty text gives the default and not 0. "1e400"
    // is too large for a double and counts as unreadable too.
    for (const Case& c :
         {Case{" 0.25 ", "1.5", 0.25, 1.5, 0}, Case{"0", "0", 0.0, 0.0, 0}, Case{"1.5", "-2", 1.0, 5.0, 2},
          Case{"nan", "1e400", 1.0, 5.0, 2}, Case{"half", "", 1.0, 5.0, 2}}) {
        SCOPED_TRACE(std::string(c.fillRate) + " / " + c.seconds);
        MainModel::ResetState();
        RemoteConfig::Configure(WriteDocument(std::string(R"({"ADS_FILL_RATE": ")") + c.fillRate +
                                              R"(", "ADS_SECONDS": ")" + c.seconds + R"("})"));
        const RunResult run = CreateAndRun();
        ASSERT_TRUE(run.parsed);
        EXPECT_DOUBLE_EQ(MainModel::adsFillRate, c.wantFillRate);
        EXPECT_DOUBLE_EQ(MainModel::adsSeconds, c.wantSeconds);
        // A value that is a number but out of range, such as 1.5 or -2, is reported with the same
        // wording, so one search counts both kinds.
        int warnings = 0;
        for (auto at = run.log.find("is not a number"); at != std::string::npos;
             at = run.log.find("is not a number", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warnings) << run.log;
    }
}

TEST_F(RemoteConfigTest, DestroyingTheServiceNeverWaitsOutAFetch) {
    // A local port nobody answers on, with a long time limit: the destructor must not sit it out.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The zeroed port lets the system choose a free one, so parallel runs do not collide;
    // getsockname below reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";

    // Taken outside the block so that the measured time includes the destructor, which runs at the
    // closing brace.
    const auto start = std::chrono::steady_clock::now();
    {
        RemoteConfigService service;
        service.SetUrl(url);
        // Far above the 5 seconds allowed below, so a destructor that waited for the time limit
        // could not pass.
        service.SetTimeout(std::chrono::milliseconds(30000));
        service.Fetch(std::chrono::seconds(0), [](const RemoteConfigTask&) {});
        // Gives the transfer time to get under way, so that the destructor meets a fetch that is
        // really waiting on the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Without this check the timing would prove nothing: a fetch that had already failed would
        // also be destroyed quickly.
        EXPECT_TRUE(service.FetchInProgress());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);
    ::close(listener);
}
