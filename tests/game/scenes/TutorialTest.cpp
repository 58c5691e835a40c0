// The lessons of the first two battles, played through the real battle HUD: the steps in their order on
// level 0 and level 1, the frozen game while retreat is asked for, the endings that skip a step, a returning
// player who never sees a lesson, a veteran come round to the first levels who gets the usual battle, and a
// lesson whose button is missing ending rather than holding the battle.
#include <algorithm>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

class TutorialTest : public GameScenesTest {
protected:
    void SetUp() override { addServices = AddScreenServices; }
    // A fresh profile goes straight into the first battle; a later level is opened from the menu.
    void OpenBattle(int level) { OpenBattle(level, level - 1, false); }
    // A profile with the given last level won and "tut_done" mark; only a new player at level 0 skips the menu.
    void OpenBattle(int level, int completed, bool tutDone) {
        const bool fresh = level == 0 && completed < 0 && !tutDone;
        if (!fresh) {
            store.SetInt("level", level);
            store.SetInt("completed_level", completed);
            if (tutDone) store.SetInt("tut_done", 1);
        }
        Start(kToday);
        Run(3.2);
        if (!fresh) {
            ASSERT_EQ(SceneName(), "Menu");
            PlayFromMenu();
        }
        Run(2 * kFrame);
        ASSERT_EQ(SceneName(), "Level");
        InGameCanvas* hud = InGameCanvas::instance.Get();
        ASSERT_NE(hud, nullptr);
        gc = hud->gameController.Get();
        player = hud->playerController.Get();
        ASSERT_TRUE(gc && player && gc->tutorial);
        lesson = gc->tutorial->GetComponent<Tutorial>();
        ASSERT_NE(lesson, nullptr);
    }
    bf::Button* ButtonAt(int index) { return lesson->buttonsToShow[static_cast<std::size_t>(index)].Get(); }
    bool Usable(int index) { return ButtonAt(index)->interactable; }
    bool Lifted(int index) { return ButtonAt(index)->transform().parent() == &lesson->transform(); }
    // Presses a battle button only when a player could: usable and not under the mask.
    bool Press(int index) {
        bf::Button* b = ButtonAt(index);
        if (!b->interactable || !b->gameObject().activeInHierarchy()) return false;
        b->onClick.Invoke();
        Run(kFrame);
        return true;
    }
    void RunUntilStep(int step, double seconds) {
        for (double t = 0; t < seconds && lesson->step != step; t += 0.1) Run(0.1);
        ASSERT_EQ(lesson->step, step);
    }
    // Level 0 up to the miner step (the welcome closed).
    void ToMinerStep() {
        OpenBattle(0);
        Run(6.3);
        ASSERT_TRUE(lesson->welcomePanel->activeSelf());
        Click("*/welcomePanel/OnCloseButtonClick");
    }
    // Level 1 up to the retreat step.
    void ToRetreatStep() {
        OpenBattle(1);
        ASSERT_EQ(lesson->step, 7);
        gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
        ASSERT_EQ(lesson->step, 8);
    }
    int Queued(int troopType) {
        return static_cast<int>(
            std::count(player->troopTypeToSpawn.begin(), player->troopTypeToSpawn.end(), troopType));
    }

    GameController* gc = nullptr;
    PlayerController* player = nullptr;
    Tutorial* lesson = nullptr;
};

TEST_F(TutorialTest, FirstBattleTeachesMinerSwordsmenAttackAndDragInOrder) {
    OpenBattle(0);
    // The view travels from the enemy's side; nothing can be bought yet and the view cannot be dragged.
    EXPECT_FALSE(Usable(Tutorial::SWORD));
    EXPECT_FALSE(Usable(Tutorial::MINER));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    EXPECT_FALSE(gc->pauseButton->activeSelf());
    EXPECT_FALSE(lesson->inputController->enabled());
    EXPECT_FALSE(lesson->welcomePanel->activeSelf());
    Run(6.3);
    EXPECT_TRUE(lesson->welcomePanel->activeSelf());
    EXPECT_TRUE(lesson->mask->activeSelf());
    store.SetInt(PlayerPrefController::FIRST_DRAG, 1);
    Click("*/welcomePanel/OnCloseButtonClick");

    // Step 1: the miner, lifted above the mask with the hand on it; "first_drag" forgotten.
    EXPECT_EQ(lesson->step, 1);
    EXPECT_FALSE(store.HasKey(PlayerPrefController::FIRST_DRAG));
    EXPECT_TRUE(Lifted(Tutorial::MINER));
    EXPECT_TRUE(Usable(Tutorial::MINER));
    EXPECT_FALSE(Usable(Tutorial::SWORD));
    EXPECT_TRUE(lesson->hand->activeSelf());
    EXPECT_EQ(lesson->instructionText->text, "Buy your first miner to mining gold!");
    ASSERT_TRUE(Press(Tutorial::MINER));
    EXPECT_EQ(Queued(3), 1);
    // One miner only: the button is dimmed and back in the bar.
    EXPECT_FALSE(Press(Tutorial::MINER));
    EXPECT_EQ(Queued(3), 1);
    EXPECT_FALSE(Lifted(Tutorial::MINER));
    EXPECT_FALSE(lesson->mask->activeSelf());

    // Steps 2-3: a second after the miner arrives, the swordsman is asked for twice.
    RunUntilStep(2, 20);
    RunUntilStep(3, 1.5);
    EXPECT_TRUE(ButtonAt(Tutorial::SWORD)->gameObject().activeSelf());
    EXPECT_TRUE(Lifted(Tutorial::SWORD));
    EXPECT_FALSE(Usable(Tutorial::MINER));
    EXPECT_EQ(lesson->instructionText->text, "Buy <color=\"red\">2</color> swordman to defence your tower!");
    player->coins = 1000.0f;
    ASSERT_TRUE(Press(Tutorial::SWORD));
    EXPECT_TRUE(Lifted(Tutorial::SWORD));  // the first press keeps it lit
    ASSERT_TRUE(Press(Tutorial::SWORD));
    EXPECT_FALSE(Lifted(Tutorial::SWORD));
    EXPECT_EQ(lesson->swordBought, 2);
    // The first swordsman out of training does not move the lesson on; the second does.
    for (double t = 0; t < 30 && lesson->swordSpawned < 1; t += 0.1) Run(0.1);
    EXPECT_EQ(lesson->swordSpawned, 1);
    EXPECT_EQ(lesson->step, 3);
    RunUntilStep(4, 30);

    // Step 5 five seconds later: attack.
    Run(4.8);
    EXPECT_EQ(lesson->step, 4);
    RunUntilStep(5, 0.5);
    EXPECT_TRUE(Lifted(Tutorial::ATTACK));
    EXPECT_EQ(lesson->instructionText->text, "Now you're stronger than the enemy. Attack!");
    ASSERT_TRUE(Press(Tutorial::ATTACK));
    EXPECT_EQ(player->armyStatus, ArmyStatus::Attack);

    // Step 6: the swipe hint until the view is dragged, which ends the lesson.
    EXPECT_EQ(lesson->step, 6);
    EXPECT_FALSE(Lifted(Tutorial::ATTACK));
    EXPECT_TRUE(lesson->swipeDirection->activeSelf());
    EXPECT_TRUE(lesson->inputController->enabled());
    EXPECT_TRUE(Usable(Tutorial::SWORD));
    EXPECT_TRUE(Usable(Tutorial::MINER));
    bf::PointerEventData drag;
    drag.delta = {-40.0f, 0.0f};
    lesson->inputController->Drag(drag);
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_FALSE(lesson->IsActive());
    EXPECT_FALSE(gc->tutorial->activeSelf());
    EXPECT_EQ(store.GetInt(PlayerPrefController::FIRST_DRAG, 0), 1);
    EXPECT_TRUE(Usable(Tutorial::MINER));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));  // the army's current order stays dimmed
}

TEST_F(TutorialTest, RefusedMinerPurchaseKeepsTheMinerButtonLit) {
    ToMinerStep();
    player->coins = 0.0f;
    ASSERT_TRUE(Press(Tutorial::MINER));
    EXPECT_EQ(Queued(3), 0);
    EXPECT_EQ(lesson->step, 1);
    EXPECT_TRUE(Usable(Tutorial::MINER));
    EXPECT_TRUE(Lifted(Tutorial::MINER));
    EXPECT_TRUE(lesson->hand->activeSelf());
}

TEST_F(TutorialTest, SecondBattleFreezesUntilRetreatThenAsksToDefendAfterThreeKills) {
    ToRetreatStep();
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(Lifted(Tutorial::RETREAT));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    EXPECT_FALSE(Usable(Tutorial::DEFEND));
    EXPECT_EQ(lesson->instructionText->text, "The enemy too strong, retreat!");
    Run(2.0);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(lesson->step, 8);
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    EXPECT_EQ(lesson->step, 9);
    EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
    EXPECT_FALSE(Lifted(Tutorial::RETREAT));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    EXPECT_TRUE(Usable(Tutorial::SWORD));
    // A later enemy order change no longer matters.
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    EXPECT_EQ(lesson->step, 9);
    for (int i = 0; i < 2; ++i) EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, 9);
    EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, 10);
    EXPECT_TRUE(Lifted(Tutorial::DEFEND));
    EXPECT_EQ(lesson->instructionText->text, "You already have some soldiers, defend");

    // With a soldier alive, defending leads to the attack five seconds later, and the attack ends it.
    player->SpawnSupport(0, 1, true);
    Run(0.2);
    ASSERT_TRUE(Press(Tutorial::DEFEND));
    EXPECT_EQ(lesson->step, 11);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND));
    RunUntilStep(12, 5.5);
    EXPECT_TRUE(Lifted(Tutorial::ATTACK));
    ASSERT_TRUE(Press(Tutorial::ATTACK));
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_FALSE(lesson->IsActive());
    EXPECT_FALSE(Lifted(Tutorial::ATTACK));
}

TEST_F(TutorialTest, KeysCannotReachButtonsUnderTheMaskWhileTheRetreatLessonHoldsTheGame) {
    ToRetreatStep();
    auto* input = engine->GetService<bf::Input>();
    auto press = [&](const char* key) {
        input->KeyDown(key);
        Run(kFrame);
        input->KeyUp(key);
        Run(kFrame);
    };
    player->coins = 1000.0f;
    for (const char* key : {"Tab", "Space", "1", "A", "D"}) press(key);
    EXPECT_EQ(engine->time().timeScale, 0.0f) << "still frozen: speed and pause lie under the mask";
    EXPECT_TRUE(player->troopTypeToSpawn.empty()) << "the troop bar lies under the mask";
    EXPECT_EQ(lesson->step, 8);
    press("B");  // the lifted retreat button is the one the key may press
    EXPECT_EQ(lesson->step, 9);
    EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
}

TEST_F(TutorialTest, SecondBattleEndsEarlyWhenAlreadyAttackingOrWithoutSoldiers) {
    // Already attacking when the third enemy falls: no defend lesson.
    ToRetreatStep();
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    player->OnAttackButtonClicked();
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND));

    // Defending with only miners: the lesson ends at once.
    ToRetreatStep();
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    ASSERT_EQ(lesson->step, 10);
    for (const auto& ref : player->spawnedTroops) {
        if (auto* unit = ref.Get()) {
            ASSERT_EQ(unit->characterClass, CharacterClass::Miner);
        }
    }
    ASSERT_TRUE(Press(Tutorial::DEFEND));
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_TRUE(Usable(Tutorial::ATTACK));
}

TEST_F(TutorialTest, ReturningPlayerNeverSeesALesson) {
    OpenBattle(2);
    EXPECT_FALSE(gc->tutorial->activeSelf());
    EXPECT_FALSE(lesson->IsActive());
    ASSERT_TRUE(Press(Tutorial::SWORD));
    lesson->OnTutorialButtonClick(Tutorial::ID_SWORD);
    EXPECT_EQ(lesson->swordBought, 0);
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    Run(1.0);
    EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
    EXPECT_TRUE(Usable(Tutorial::ATTACK));
    EXPECT_FALSE(Lifted(Tutorial::SWORD));
}

// Winning the last level brings the stored level back to 0: the profile's other marks must keep a veteran
// out of the lessons, an old one without "tut_done" included.
TEST_F(TutorialTest, LessonsPlayOnlyForAPlayerWhoHasNotBeenRoundTheCampaign) {
    struct Case {
        const char* name;
        int level, completed;
        bool tutDone, lessonDue;
    };
    const int last = 49;  // the last of the campaign's levels
    const Case cases[] = {
        {"new player, first battle", 0, -1, false, true},
        {"new player, second battle", 1, 0, false, true},
        {"veteran come round to level 0", 0, last, true, false},
        {"veteran come round to level 0, no tut_done", 0, last, false, false},
        {"veteran come round to level 1", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        store.DeleteAll();
        OpenBattle(c.level, c.completed, c.tutDone);
        if (HasFatalFailure()) return;
        EXPECT_EQ(MainModel::LessonDue(c.level), c.lessonDue);
        EXPECT_EQ(gc->tutorial->activeSelf(), c.lessonDue);
        EXPECT_EQ(lesson->IsActive(), c.lessonDue);
        EXPECT_EQ(gc->pauseButton->activeSelf(), !c.lessonDue);
        EXPECT_EQ(InGameCanvas::instance.Get()->pauseButton->activeSelf(), !c.lessonDue);
        // The first lesson also hides home and idle; the second keeps them.
        const bool firstLesson = c.lessonDue && c.level == 0;
        EXPECT_EQ(gc->goHomeButton->activeSelf(), !firstLesson);
        EXPECT_EQ(gc->idleButton->activeSelf(), !firstLesson);
        EXPECT_EQ(lesson->inputController->enabled(), !firstLesson);
        // Every battle but the first lesson's starts with two free miners from home.
        Run(3.0);
        int miners = 0;
        for (const auto& ref : player->spawnedTroops) {
            if (auto* unit = ref.Get(); unit && unit->characterClass == CharacterClass::Miner) ++miners;
        }
        EXPECT_EQ(miners, firstLesson ? 0 : 2);
        // Level 0 opens the first map: a veteran gets its description, which holds the game until closed.
        InGameCanvas* hud = InGameCanvas::instance.Get();
        const bool mapStart = c.level == 0 && !c.lessonDue;
        EXPECT_EQ(hud->popupMapDescription->activeSelf(), mapStart);
        if (mapStart) {
            EXPECT_EQ(engine->time().timeScale, 0.0f);
            hud->OnCloseMapDescription();
        }
        // The enemy's first attack freezes the game only for the second lesson's retreat step.
        gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
        Run(kFrame);
        const bool frozen = c.lessonDue && c.level == 1;
        EXPECT_EQ(engine->time().timeScale, frozen ? 0.0f : MainModel::baseTimeScale);
        if (!c.lessonDue) {
            EXPECT_TRUE(Usable(Tutorial::ATTACK));
            EXPECT_TRUE(Usable(Tutorial::MINER));
            EXPECT_FALSE(Lifted(Tutorial::RETREAT));
        }
    }
}

TEST_F(TutorialTest, MissingButtonEndsTheLessonInsteadOfHoldingTheBattle) {
    // The first lesson without its miner button.
    OpenBattle(0);
    Run(6.3);
    lesson->buttonsToShow[Tutorial::MINER] = nullptr;
    Click("*/welcomePanel/OnCloseButtonClick");
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_TRUE(Usable(Tutorial::SWORD));
    EXPECT_TRUE(ButtonAt(Tutorial::SWORD)->gameObject().activeInHierarchy());
    EXPECT_TRUE(lesson->inputController->enabled());
    EXPECT_FALSE(lesson->mask->activeInHierarchy());

    // The second lesson without its retreat button: the enemy's attack does not freeze the game.
    OpenBattle(1);
    lesson->buttonsToShow[Tutorial::RETREAT] = nullptr;
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
    EXPECT_TRUE(Usable(Tutorial::ATTACK));
    EXPECT_FALSE(Usable(Tutorial::DEFEND));  // the army's current order
    EXPECT_TRUE(Usable(Tutorial::SWORD));
}

}  // namespace
