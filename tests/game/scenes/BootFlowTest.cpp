/*
 * Boots the whole game headlessly through the shared fixture, advances it by game seconds and
 * checks which scene comes up, what the boot loaded and what is printed when content is broken.
 * Start builds a game over the in-memory store, Run steps its frames, and Click and LabelText
 * reach the UI by path. Profile values must be in the store before Start, because the boot reads
 * them. The later tests run against a scratch copy of the content, so that one file can be damaged
 * without touching the shipped ones.
 */
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/core/PlayTimer.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/SoundManager.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

// Each Start here is given this fixed moment, so the results do not depend on the day the suite
// runs.
const bf::LocalDateTime kToday = Moment(2026, 12, 22, 21, 47, 5);

TEST_F(GameScenesTest, AFreshProfileOpensTheFirstBattleAboutThreeSecondsAfterBootAndNotBefore) {
    Start(kToday);
    EXPECT_EQ(SceneName(), "Loading");
    // The label: "Loading", then one more dot every half second, back to "Loading" after two seconds.
    // Read in the middle of each half second.
    const char* cycle[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading"};
    // The quarter second offset puts the readings at 0.25, 0.75, 1.25, 1.75 and 2.25 s, each as
    // far as possible from a change of the text, so a frame of rounding cannot alter the result.
    Run(0.25);
    for (const char* text : cycle) {
        EXPECT_EQ(LabelText("LoadingCanvas/LoadingText"), text);
        EXPECT_EQ(SceneName(), "Loading");
        Run(0.5);
    }
    EXPECT_EQ(LabelText("LoadingCanvas/LoadingText"), "Loading.");  // 2.75 s
    // The two short runs bracket the three second wait: 2.75 + 0.2 = 2.95 s is still too early,
    // and 2.95 + 0.15 = 3.1 s is just past it.
    Run(0.2);
    EXPECT_EQ(SceneName(), "Loading");  // 2.95 s
    Run(0.15);
    EXPECT_EQ(SceneName(), "Level");
    // The exit code stays at -1 while the program has not asked to end; a failed load sets it to
    // 1, as the broken content tests expect.
    EXPECT_EQ(exitCode, -1);
}

TEST_F(GameScenesTest, AFreshProfileIsLoadedWithItsDefaults) {
    Start(kToday);
    // One frame is enough for the profile and the configs to be loaded, long before the loading
    // scene ends.
    Run(kFrame);
    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_EQ(MainModel::totalDiamond, 0);
    EXPECT_EQ(MainModel::keyTreasure, 0);
    EXPECT_EQ(MainModel::userTop, 3006);
    EXPECT_EQ(MainModel::zombieFenceState, 1);
    EXPECT_FLOAT_EQ(MainModel::upgradeTimeRatio, 1.0f);
    EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
    EXPECT_TRUE(MainModel::firstMainScene);
    EXPECT_EQ(MainModel::listTips.size(), 3u);
    EXPECT_GT(MainModel::levelConfig.NumberOfConfig(), 0);
    // Records are keyed by the text of the quest type, so each type that the daily config uses
    // needs an entry even on a new profile. The streamed name tells which one is missing.
    for (const auto& q : MainModel::dailyQuestConfig.GetAllAchievement()) {
        EXPECT_TRUE(MainModel::achievementRecord.contains(std::string(ToString(q.type)))) << ToString(q.type);
    }
}

TEST_F(GameScenesTest, AReturningPlayerReachesTheMenuWhateverTheFirstOpenSetting) {
    // The first-open setting is a remote value; a document that arrives during the wait decides.
    const auto remoteFile =
        std::filesystem::path(::testing::TempDir()) / ("bf_remote_first_open_" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the document is complete on
    // disk before any boot reads it. The value is the text "false", not a JSON boolean.
    std::ofstream(remoteFile, std::ios::trunc) << R"({"FIRST_OPEN_TO_GAME": "false"})";
    struct Case {
        int storedLevel;
        bool firstOpenToGame;
        const char* scene;
    };
    // Only the first row reaches the battle: it needs both a stored level of 0 and the setting
    // left on. Changing either one leads to the menu.
    const Case cases[] = {
        {0, true, "Level"}, {0, false, "Menu"}, {1, true, "Menu"}, {7, true, "Menu"}, {7, false, "Menu"},
    };
    for (const Case& c : cases) {
        // The store outlives each boot, so it is wiped to keep what one case saved out of the
        // next. The level goes in afterwards and before Start.
        store.DeleteAll();
        store.SetInt("level", c.storedLevel);
        remoteConfigUrl = c.firstOpenToGame ? "" : "file://" + remoteFile.string();
        Start(kToday);
        // Raised by hand so that the last check of the loop proves it was lowered on the way,
        // whichever scene was opened.
        MainModel::loadMenuFromGame = true;
        if (c.firstOpenToGame) {
            Run(3.2);
        } else {
            // The document is read on a worker thread; headless frames outrun it on a busy machine. Until it
            // has been applied, each frame waits a little real time, as a player's 3 s always give it.
            for (int i = 0; i < static_cast<int>(3.2 / kFrame + 0.5); ++i) {
                // Adding 0.5 rounds to the nearest whole frame, so this covers the same game time
                // as Run(3.2). With a frame of 1/60 s it would be 192 frames.
                engine->Frame(kFrame);
                // The sleep stops as soon as the setting turns false. If the document never
                // arrives, the loop still ends after its fixed number of frames and the checks
                // below fail instead of hanging.
                if (MainModel::firstOpenToGame) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
        }
        EXPECT_EQ(MainModel::firstOpenToGame, c.firstOpenToGame);
        EXPECT_EQ(SceneName(), c.scene) << "level " << c.storedLevel << ", firstOpenToGame " << c.firstOpenToGame;
        EXPECT_FALSE(MainModel::loadMenuFromGame);
    }
    std::filesystem::remove(remoteFile);
}

TEST_F(GameScenesTest, MenuAndBattlesLeadToEachOtherWhileTheServicesStayAlive) {
    // The stored level counts from zero: 2 skips the first battle at boot and shows up as "Level
    // 3" on the banner.
    store.SetInt("level", 2);
    Start(kToday);
    Run(3.2);
    ASSERT_EQ(SceneName(), "Menu");
    // Kept to compare at the end, after four scene changes, so that a loader destroyed and created
    // again is noticed.
    SceneLoader* switcher = SceneLoader::instance.Get();
    ASSERT_NE(switcher, nullptr);

    PlayFromMenu();
    EXPECT_EQ(SceneName(), "Level");
    EXPECT_NE(Find("Level/PlayerArmy/PlayerStatue"), nullptr);
    EXPECT_NE(Find("Level/EnemyArmy/EnemyStatue"), nullptr);
    Run(kFrame);  // the HUD starts the battle in the scene's first frame
    EXPECT_EQ(LabelText("*/levelBanner/levelText"), "Level 3");
    // The way out of a battle is the pause panel's home button.
    Click("*/OnPauseButtonClicked");
    Run(0.5);
    Click("*/pausePanel/Frame/OnQuitButtonClick");
    EXPECT_EQ(SceneName(), "Menu");
    Click("MenuCanvas/mainContent/OnBattleClick");
    Click("MenuCanvas/modeSelection/SelectOnClick_1");
    Run(2.1);  // the moon's loading bar
    Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
    EXPECT_EQ(SceneName(), "Level_Zombie");
    EXPECT_NE(Find("Level/PlayerArmy/PlayerStatue"), nullptr);
    EXPECT_NE(Find("Level/ZombieArmy"), nullptr);
    Run(kFrame);
    Click("*/OnPauseButtonClicked");
    Run(0.5);
    Click("*/pausePanel/Frame/OnQuitButtonClick");
    EXPECT_EQ(SceneName(), "Menu");

    EXPECT_EQ(SceneLoader::instance.Get(), switcher);
    // Exactly one of each: zero would mean that a scene change destroyed the service, two that a
    // scene added its own beside the surviving one.
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<PlayTimer>().size(), 1u);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<FacebookManager>().size(), 1u);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    // The count so far depends on the time already played, so only the difference is checked. Any
    // stretch of 60 s adds one minute, wherever in the current minute it starts.
    const int online = Daily("Online");
    Run(60.0);
    EXPECT_EQ(Daily("Online"), online + 1) << "the play timer counts on in every scene";
}

// Copies the shipped content into a scratch folder so that one file can be broken.
class BrokenContentTest : public GameScenesTest {
protected:
    void SetUp() override {
        root = std::filesystem::path(::testing::TempDir()) / ("bf_broken_content_" + std::to_string(::getpid()));
        // A folder left by an earlier run must go first, since a plain recursive copy reports an
        // error when a target file already exists.
        std::filesystem::remove_all(root);
        std::filesystem::copy(ShippedContentRoot(), root, std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        // The base class goes first, so the content folder outlives whatever it tears down.
        GameScenesTest::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(BrokenContentTest, AMissingOrMalformedFileStopsTheBootWithOneMessageNamingIt) {
    struct Case {
        const char* file;
        const char* replacement;  // nullptr: delete the file
    };
    // The rows cover different failures: JSON that breaks off, an absent file, valid JSON with a
    // number in place of a list, and text that is not JSON.
    const Case cases[] = {
        {"Level Config.json", "{ \"configs\": [ 1, 2,"},
        {"MapManager.json", nullptr},
        {"Achievement/DailyQuest.json", "{\"generalQuests\": 3}"},
        {"Texts/QuestConfig.json", nullptr},
        {"Texts/Leaderboard.json", "not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh copy repairs the file broken by the previous case, so the one message can only
        // concern this one.
        std::filesystem::remove_all(root);
        std::filesystem::copy(ShippedContentRoot(), root, std::filesystem::copy_options::recursive);
        if (c.replacement) {
            std::ofstream(root / c.file, std::ios::trunc) << c.replacement;
        } else {
            std::filesystem::remove(root / c.file);
        }
        store.DeleteAll();
        ::testing::internal::CaptureStderr();
        Start(kToday, root);
        // Runs past the three seconds after which a good boot would have left the loading scene.
        Run(4.0);
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(exitCode, 1);
        EXPECT_NE(err.find(std::string("content/") + c.file), std::string::npos) << err;
        // The first line break must also be the last character. Empty output would satisfy this
        // comparison too, because both sides become npos, so the check above for the file name is
        // needed with it.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(SceneName(), "Loading") << "nothing moves on from a broken boot";
        EXPECT_TRUE(store.Entries().empty()) << "the profile is not touched";
    }
}

TEST_F(BrokenContentTest, ABrokenBattleFileEndsTheProgramWithOneMessageWhenTheBattleOpens) {
    struct Case {
        const char* file;
        const char* replacement;
        const char* named;    // what the message must name besides the file
        bool zombieDay = false;  // opened from the zombie card rather than the campaign card
    };
    // Some rows are not parseable, others are valid JSON with a wrong shape or a missing field.
    // The long troop row is well formed, and the message has to point at its "kind".
    const Case cases[] = {
        {"Scenes/Troops.json", "{ \"troops\": [ {", ""},
        {"Scenes/Level.json", "{ \"layers\": {} }", "field 'game'"},
        {"Scenes/Troops.json",
         "{ \"troops\": [ { \"troopType\": 0, \"characterClass\": 4, \"kind\": \"Knight\", \"rig\": \"unit_sword\", "
         "\"priority\": 0, \"attackRange\": 1, \"attackDuration\": 1, \"body\": [0.5, 1.6], \"sense\": [9, 6], "
         "\"weapon\": [1, 1, 1] } ] }",
         "kind"},
        {"Levels/Base/Level 2.json", "[]", ""},  // the plan of the level the battle opens
        {"Levels/Zombie/Level_Zombie_0.json", "{ \"prepareTime\": ", "", true},  // the plan of the day
    };
    for (const Case& c : cases) {
        // Troops.json occurs twice, so the expected text is added to tell the two cases apart.
        SCOPED_TRACE(std::string(c.file) + " " + c.named);
        std::filesystem::remove_all(root);
        std::filesystem::copy(ShippedContentRoot(), root, std::filesystem::copy_options::recursive);
        std::ofstream(root / c.file, std::ios::trunc) << c.replacement;
        store.DeleteAll();
        // Level 2 makes the boot stop at the menu instead of opening a battle, and makes "Level
        // 2.json" the plan that the campaign card loads.
        store.SetInt("level", 2);
        Start(kToday, root);
        Run(3.2);
        // Damaged battle files do not disturb the boot, as they are read only when a battle opens.
        // Capturing starts after this point, so the text belongs to that opening alone.
        ASSERT_EQ(SceneName(), "Menu");
        ::testing::internal::CaptureStderr();
        Click("MenuCanvas/mainContent/OnBattleClick");
        if (c.zombieDay) {
            Click("MenuCanvas/modeSelection/SelectOnClick_1");
            Run(2.1);  // the moon's loading bar
            Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
        } else {
            Click("MenuCanvas/modeSelection/SelectOnClick_0");
        }
        Run(3.5);
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(exitCode, 1);
        EXPECT_NE(err.find(std::string("content/") + c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        // The engine can still be inspected after the exit code is set, which lets the test look
        // at what the failed opening left behind.
        EXPECT_EQ(Find("Level"), nullptr) << "no half-built battle is left";
        EXPECT_NE(Find("BattleCanvas/BackButton"), nullptr) << "the way back to the menu stays";
    }
}

}  // namespace
