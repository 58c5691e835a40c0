/*
 * Drives scene switching through a real engine and checks which scene is active after a frame and
 * which sound clips were asked for. The fixture registers four scenes, and the numbers passed to
 * LoadNow and LoadSceneIndex follow that registration order, from Boot at 0 to Level_Zombie at 3.
 * Loading Boot creates the switcher that the static SceneLoader calls rely on. Those calls take
 * effect when a frame ends, so a test asks for a scene, runs a frame and then reads the active
 * scene's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameSound.hpp"
#include "game/core/SceneLoader.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Four empty scenes in the game's build order; the boot one holds the switcher on a kept-alive object.
class SceneLoaderTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        engine.scenes().Register("Boot", [](bf::Scene& scene) {
            scene.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
        });
        engine.scenes().Register("Menu", [](bf::Scene&) {});
        engine.scenes().Register("Level", [](bf::Scene&) {});
        engine.scenes().Register("Level_Zombie", [](bf::Scene&) {});
        GameSound::SetPlayer([this](const std::string& clip) { played.push_back(clip); });
    }
    void TearDown() override {
        // The player captures this fixture, so it has to be removed before the fixture and its
        // list of clips are destroyed.
        GameSound::SetPlayer(nullptr);
        GameCoreTest::TearDown();
    }
    std::string SceneAfterFrame() {
        engine.Frame(kFrame);
        return engine.ActiveScene().name();
    }

    bf::Engine engine{3};
    std::vector<std::string> played;
};

TEST_F(SceneLoaderTest, OpensTheBattleOfThePlayModeAndClicksOnlyWhenAsked) {
    engine.scenes().LoadNow(0);
    SceneLoader::LoadGameScene(false);
    EXPECT_EQ(engine.ActiveScene().name(), "Boot") << "the load happens at the end of the frame";
    EXPECT_EQ(SceneAfterFrame(), "Level");
    EXPECT_TRUE(played.empty());

    MainModel::playMode = PlayMode::Zombie;
    SceneLoader::LoadGameScene(true);
    EXPECT_EQ(SceneAfterFrame(), "Level_Zombie");
    EXPECT_EQ(played, std::vector<std::string>{"ui_click"});

    SceneLoader::LoadMenuScene();
    EXPECT_EQ(SceneAfterFrame(), "Menu");
    SceneLoader::LoadSceneIndex(2);
    EXPECT_EQ(SceneAfterFrame(), "Level");
}

TEST_F(SceneLoaderTest, TheFirstSwitcherSurvivesSceneLoadsAndStaysTheOnlyOne) {
    engine.scenes().LoadNow(0);
    SceneLoader* first = SceneLoader::instance.Get();
    ASSERT_NE(first, nullptr);
    // The second switcher must give way to the first; two frames pass before the count, which must
    // be one.
    SceneLoader::LoadSceneIndex(0);  // the boot scene again makes a second switcher
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(SceneLoader::instance.Get(), first);
    EXPECT_EQ(engine.ActiveScene().FindObjectsOfType<SceneLoader>().size(), 1u);
    SceneLoader::LoadMenuScene();
    EXPECT_EQ(SceneAfterFrame(), "Menu");
}

TEST_F(SceneLoaderTest, AskingBeforeTheBootSceneExistsChangesNothing) {
    // No switcher in this engine yet (the instance of an earlier engine is gone with it).
    engine.scenes().LoadNow(1);
    // The click is played even though there is no switcher to carry out the load, so sound and
    // scene change are independent here.
    SceneLoader::LoadGameScene(true);
    EXPECT_EQ(SceneAfterFrame(), "Menu");
    EXPECT_EQ(played, std::vector<std::string>{"ui_click"});
}

}  // namespace
