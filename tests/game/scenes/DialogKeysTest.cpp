// The keyboard through the pop-ups: Return, Space and Escape start the first lesson from its welcome, and in
// the menu Escape closes the pop-up on top, goes home from a screen, and with nothing open asks before quitting.
#include <string>

#include "engine/app/Input.hpp"
#include "game/battle/GameController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/Tutorial.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

class DialogKeysTest : public GameScenesTest {
protected:
    void SetUp() override { addServices = AddScreenServices; }
    void Press(const char* key) {
        auto* input = engine->GetService<bf::Input>();
        input->KeyDown(key);
        Run(kFrame);
        input->KeyUp(key);
        Run(kFrame);
    }
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace

TEST_F(DialogKeysTest, ReturnSpaceAndEscapeEachStartTheFirstLessonFromItsWelcome) {
    for (const char* key : {"Return", "Space", "Escape"}) {
        SCOPED_TRACE(key);
        store.DeleteAll();
        Start(kToday);
        Run(3.2);
        ASSERT_EQ(SceneName(), "Level");
        Run(6.3);
        Tutorial* lesson = InGameCanvas::instance->gameController->tutorial->GetComponent<Tutorial>();
        ASSERT_TRUE(lesson->welcomePanel->activeSelf());
        Press("A");  // a key that stands for no dialog button leaves the welcome up
        EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::CloseWelcome);
        Press(key);
        EXPECT_EQ(lesson->step, 1);
        EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Press);
        EXPECT_EQ(lesson->prompt().button, Tutorial::MINER);
    }
}

TEST_F(DialogKeysTest, EscapeInTheMenuClosesThePopUpOnTopGoesHomeAndAsksBeforeQuitting) {
    store.SetInt("level", 3);
    store.SetInt("completed_level", 2);
    Start(kToday);
    RunToMenu();
    const std::string quit = "MenuCanvas/quitDialog";
    EXPECT_FALSE(Active(quit));

    // The settings pop-up closes; the question does not come with it.
    Click("MenuCanvas/mainContent/SettingOnClick");
    Run(0.6);
    ASSERT_TRUE(Active("MenuCanvas/mainContent/popupSetting"));
    Press("Escape");
    Run(0.6);
    EXPECT_FALSE(Active("MenuCanvas/mainContent/popupSetting"));
    EXPECT_FALSE(Active(quit));

    // A screen goes back home, whether by its own back button or not.
    Click("MenuCanvas/mainContent/OnBattleClick");
    ASSERT_TRUE(Active("MenuCanvas/modeSelection"));
    Press("Escape");
    EXPECT_FALSE(Active("MenuCanvas/modeSelection"));
    EXPECT_FALSE(Active(quit));

    // Nothing open: "Quit?". Escape and No leave it; Return says yes.
    Press("Escape");
    ASSERT_TRUE(Active(quit));
    Press("Escape");
    EXPECT_FALSE(Active(quit));
    Press("Escape");
    ASSERT_TRUE(Active(quit));
    Click(quit + "/Window/OnQuitNoClick");
    EXPECT_FALSE(Active(quit));
    EXPECT_EQ(exitCode, -1);
    Press("Escape");
    Press("Return");
    EXPECT_EQ(exitCode, 0);
}
