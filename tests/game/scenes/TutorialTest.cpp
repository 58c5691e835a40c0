// The lessons of the first two battles, played through the real battle HUD: the steps in their order on
// level 0 and level 1, the frozen game while retreat is asked for, the endings that skip a step, a returning
// player who never sees a lesson, a veteran come round to the first levels who gets the usual battle, and a
// lesson whose button is missing ending rather than holding the battle.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/services/AnalyticsDatabase.hpp"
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

    // A real press at the button's centre, through the pointer: what a player's tap would do.
    bool Tap(bf::GameObject* go) {
        if (!go) return false;
        const bool received = engine->GetService<bf::Input>()->Click(*go).received;
        Run(kFrame);
        return received;
    }
    bool Tap(const std::string& path) { return Tap(Find(path)); }
    bool Tap(int index) { return Tap(&ButtonAt(index)->gameObject()); }
    // A drag of the battlefield through the pointer, from the right to the left or the other way.
    void DragField(bool leftward = true) {
        auto* input = engine->GetService<bf::Input>();
        const float from = leftward ? 1500.0f : 500.0f, step = leftward ? -100.0f : 100.0f;
        input->PointerDown({from, 600.0f});
        Run(kFrame);
        for (int i = 1; i <= 10; ++i) {
            input->PointerMove({from + step * static_cast<float>(i), 600.0f});
            Run(kFrame);
        }
        input->PointerUp({from + step * 10.0f, 600.0f});
        Run(kFrame);
    }
    // What a player sees of a lit step: the button on top at its centre (nothing covers it, the mask
    // least of all) and the hand's finger on the button without the hand hiding the button's middle.
    void ExpectPointedAt(int index) {
        SCOPED_TRACE("pointing at button " + std::to_string(index));
        ASSERT_TRUE(Lifted(index));
        bf::Button* b = ButtonAt(index);
        const bf::RectF button = bf::RectTransform::Of(b->gameObject()).ScreenRect();
        const bf::Vec2 centre{button.x + button.w * 0.5f, button.y + button.h * 0.5f};
        const bf::UiHit top = bf::UiSystem::Raycast(engine->ActiveScene(), centre);
        ASSERT_TRUE(top);
        EXPECT_TRUE(top.object->transform().IsChildOf(b->transform()))
            << "covered by " << bf::UiSystem::PathOf(*top.object);
        const bool right = lesson->hand->activeSelf(), left = lesson->handLeft->activeSelf();
        ASSERT_NE(right, left) << "one hand at a time";
        const bf::RectF hand = bf::RectTransform::Of(right ? *lesson->hand : *lesson->handLeft).ScreenRect();
        // The hand picture's finger ends 0.55 of its half width left of its centre (right of it for the hand
        // from the left) and 0.75 of its half height above.
        const float side = std::min(hand.w, hand.h) * 0.5f;
        const bf::Vec2 tip{hand.x + hand.w * 0.5f + (right ? -0.55f : 0.55f) * side,
                           hand.y + hand.h * 0.5f - 0.75f * side};
        EXPECT_TRUE(button.Contains(tip)) << "the finger at " << tip.x << ", " << tip.y;
        EXPECT_FALSE(hand.Contains(centre)) << "the hand hides the button";
        EXPECT_GE(hand.x, 0.0f);
        EXPECT_GE(hand.y, 0.0f);
        EXPECT_LE(hand.x + hand.w, static_cast<float>(bf::Canvas::Width));
        EXPECT_LE(hand.y + hand.h, static_cast<float>(bf::Canvas::Height));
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
    EXPECT_EQ(lesson->instructionText->text, "Buy your first miner to dig gold!");
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Press);
    EXPECT_EQ(lesson->prompt().button, Tutorial::MINER);
    ASSERT_TRUE(Press(Tutorial::MINER));
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::None);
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
    EXPECT_EQ(lesson->instructionText->text, "Buy <color=\"red\">2</color> swordsmen to defend your statue!");
    // The second swordsman is asked for as its own request, once its gold is there; meanwhile the lesson
    // says what it waits for instead of pointing at a button that cannot buy.
    player->coins = player->GetCost(0);
    const int firstAsk = lesson->prompt().serial;
    ASSERT_TRUE(Press(Tutorial::SWORD));
    EXPECT_TRUE(Lifted(Tutorial::SWORD));  // the first press keeps it lit
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::None);
    EXPECT_FALSE(lesson->hand->activeSelf());
    EXPECT_EQ(lesson->instructionText->text, "Your miners are bringing the gold for it...");
    player->coins = 1000.0f;
    Run(kFrame);
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Press);
    EXPECT_GT(lesson->prompt().serial, firstAsk);
    EXPECT_TRUE(lesson->hand->activeSelf());
    EXPECT_EQ(lesson->instructionText->text, "And <color=\"red\">1</color> more swordsman!");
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

    // Step 6: the swipe hint until the view is dragged, which ends the lesson's steps.
    EXPECT_EQ(lesson->step, 6);
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Drag);
    EXPECT_FALSE(Lifted(Tutorial::ATTACK));
    EXPECT_TRUE(lesson->swipeDirection->activeSelf());
    EXPECT_TRUE(lesson->inputController->enabled());
    EXPECT_TRUE(Usable(Tutorial::SWORD));
    EXPECT_TRUE(Usable(Tutorial::MINER));
    bf::PointerEventData drag;
    drag.delta = {-40.0f, 0.0f};
    lesson->inputController->Drag(drag);
    EXPECT_EQ(lesson->step, Tutorial::COACH_STEP);
    EXPECT_FALSE(lesson->swipeDirection->activeSelf());
    EXPECT_EQ(store.GetInt(PlayerPrefController::FIRST_DRAG, 0), 1);
    EXPECT_TRUE(Usable(Tutorial::MINER));
    // The army's current order is the lit button: not pressable again, its ring on, no grey.
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    EXPECT_TRUE(ButtonAt(Tutorial::ATTACK)->transform().Find(PlayerController::CHOSEN_RING)->gameObject().activeSelf());

    // The coach: the next swordsman asked for whenever its gold is there, with the hand and no mask, every
    // button usable; a purchase answers it.
    player->coins = 0.0f;
    Run(1.5);
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::None);
    player->coins = 1000.0f;
    Run(kFrame);
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Press);
    EXPECT_EQ(lesson->prompt().button, Tutorial::SWORD);
    EXPECT_FALSE(lesson->mask->activeSelf());
    EXPECT_FALSE(Lifted(Tutorial::SWORD));
    EXPECT_TRUE(Usable(Tutorial::MINER));
    EXPECT_TRUE(lesson->hand->activeSelf());
    ASSERT_TRUE(Press(Tutorial::SWORD));
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::None);
    EXPECT_FALSE(lesson->hand->activeSelf());

    // A fallen statue ends the battle and the lesson with it.
    MainController::statueFallEvent.Raise(&gc->enemyStatue->transform(), false);
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_FALSE(lesson->IsActive());
    EXPECT_FALSE(gc->tutorial->activeSelf());
}

// A refused miner changes nothing a player sees: the button lit with the hand on it, and the mask still
// over the rest of the HUD, so nothing beside the miner takes a tap.
TEST_F(TutorialTest, RefusedMinerPurchaseKeepsTheMinerButtonLit) {
    ToMinerStep();
    player->coins = 0.0f;
    ASSERT_TRUE(Press(Tutorial::MINER));
    EXPECT_EQ(Queued(3), 0);
    EXPECT_EQ(lesson->step, 1);
    EXPECT_TRUE(Usable(Tutorial::MINER));
    EXPECT_TRUE(lesson->mask->activeSelf());
    ExpectPointedAt(Tutorial::MINER);
    EXPECT_TRUE(lesson->instructionPanel->activeSelf());
    EXPECT_FALSE(Tap("*/OnSpeedUp")) << "the speed button lies under the mask";
}

TEST_F(TutorialTest, SecondBattleFreezesUntilRetreatThenAsksToDefendAfterThreeKills) {
    ToRetreatStep();
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(Lifted(Tutorial::RETREAT));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    EXPECT_FALSE(Usable(Tutorial::DEFEND));
    EXPECT_EQ(lesson->instructionText->text, "The enemy is too strong: retreat!");
    Run(2.0);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(lesson->step, 8);
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    EXPECT_EQ(lesson->step, 9);
    EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
    EXPECT_FALSE(Lifted(Tutorial::RETREAT));
    EXPECT_FALSE(Usable(Tutorial::ATTACK));
    // Behind the tower every troop the level sells can be trained, the archer too, and the coach asks for
    // them in turn while the gold lasts.
    EXPECT_TRUE(Usable(Tutorial::SWORD));
    EXPECT_TRUE(Usable(4));
    player->coins = 1000.0f;
    Run(kFrame);
    EXPECT_EQ(lesson->prompt().ask, Tutorial::Ask::Press);
    EXPECT_EQ(lesson->prompt().button, Tutorial::SWORD);
    EXPECT_FALSE(lesson->mask->activeSelf());
    EXPECT_EQ(lesson->instructionText->text, "Hold back behind your tower and train a swordsman!");
    ASSERT_TRUE(Press(Tutorial::SWORD));
    Run(1.2);
    EXPECT_EQ(lesson->prompt().button, 4);
    EXPECT_EQ(lesson->instructionText->text, "Archers shoot over your line: train an archer!");
    ASSERT_TRUE(Press(4));
    // A later enemy order change no longer matters.
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    EXPECT_EQ(lesson->step, 9);
    for (int i = 0; i < 2; ++i) EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, 9);
    // Three enemies down: "defend", but only once a soldier is out to defend with.
    player->troopTypeToSpawn.clear();
    EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, 10);
    Run(0.5);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND)) << "no soldier yet";
    player->SpawnSupport(0, 1, true);
    Run(0.2);
    EXPECT_TRUE(Lifted(Tutorial::DEFEND));
    EXPECT_EQ(lesson->instructionText->text, "Your soldiers are ready: defend!");

    // Defending leads to the attack five seconds later at the soonest, once the army is stronger than the
    // enemy's; the attack ends the steps and the coach stays on.
    ASSERT_TRUE(Press(Tutorial::DEFEND));
    EXPECT_EQ(lesson->step, 11);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND));
    Run(5.5);
    EXPECT_EQ(lesson->step, 11) << "one swordsman is not an army to attack with";
    player->SpawnSupport(0, 8, true);
    RunUntilStep(12, 2.0);
    EXPECT_TRUE(Lifted(Tutorial::ATTACK));
    ASSERT_TRUE(Press(Tutorial::ATTACK));
    EXPECT_EQ(lesson->step, Tutorial::COACH_STEP);
    EXPECT_TRUE(lesson->IsActive());
    EXPECT_FALSE(Lifted(Tutorial::ATTACK));
    EXPECT_TRUE(Usable(Tutorial::DEFEND));
    EXPECT_TRUE(Usable(Tutorial::RETREAT));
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

TEST_F(TutorialTest, SecondBattleSkipsDefendWhenAttackingAndNeverAsksItWithoutSoldiers) {
    // Already attacking when the third enemy falls: no defend lesson.
    ToRetreatStep();
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    player->OnAttackButtonClicked();
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    EXPECT_EQ(lesson->step, Tutorial::END_STEP);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND));

    // With only miners and no gold, "defend" is not asked and a press of it teaches nothing.
    ToRetreatStep();
    ASSERT_TRUE(Press(Tutorial::RETREAT));
    player->coins = 0.0f;
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    ASSERT_EQ(lesson->step, 10);
    for (const auto& ref : player->spawnedTroops) {
        if (auto* unit = ref.Get()) {
            ASSERT_EQ(unit->characterClass, CharacterClass::Miner);
        }
    }
    Run(1.0);
    EXPECT_NE(lesson->prompt().button, Tutorial::DEFEND);
    EXPECT_FALSE(Lifted(Tutorial::DEFEND));
    lesson->OnTutorialButtonClick(Tutorial::ID_DEFEND);
    EXPECT_EQ(lesson->step, 10);
}

// Every notification and press at every step that waits: only the one the step waits for moves the lesson
// on, and nothing else does (a press reported by a button a step has no use for, a troop of the wrong kind,
// the enemy at the wrong moment).
TEST_F(TutorialTest, EachWaitingStepMovesOnOnlyForWhatItWaitsFor) {
    enum class Event {
        MinerTrained,
        SwordTrained,
        SecondSwordTrained,
        Attack,
        Defend,
        Retreat,
        Drag,
        EnemyAttacks,
        EnemyDefends,
        TwoEnemiesDie,
        ThreeEnemiesDie
    };
    struct Case {
        int level, step;
        Event event;
        int next;
    };
    const char* const names[] = {"miner trained",
                                 "swordsman trained",
                                 "second swordsman trained",
                                 "attack",
                                 "defend",
                                 "retreat",
                                 "first drag",
                                 "enemy attacks",
                                 "enemy defends",
                                 "two enemies die",
                                 "three enemies die"};
    constexpr int Coach = Tutorial::COACH_STEP;
    const Case cases[] = {
        {0, 1, Event::MinerTrained, 2},
        {0, 1, Event::SwordTrained, 1},
        {0, 1, Event::Attack, 1},
        {0, 1, Event::EnemyAttacks, 1},
        {0, 1, Event::Drag, Coach},
        {0, 3, Event::SwordTrained, 3},
        {0, 3, Event::SecondSwordTrained, 4},
        {0, 3, Event::MinerTrained, 3},
        {0, 3, Event::Attack, 3},
        {0, 5, Event::Attack, 6},
        {0, 5, Event::Defend, 5},
        {0, 5, Event::Retreat, 5},
        {0, 5, Event::SwordTrained, 5},
        {0, 6, Event::Attack, 6},
        {0, 6, Event::Drag, Coach},
        {1, 7, Event::EnemyAttacks, 8},
        {1, 7, Event::EnemyDefends, 7},
        {1, 7, Event::Retreat, 7},
        {1, 7, Event::ThreeEnemiesDie, 7},
        {1, 7, Event::Drag, 7},
        {1, 8, Event::Retreat, 9},
        {1, 8, Event::Attack, 8},
        {1, 8, Event::Defend, 8},
        {1, 8, Event::ThreeEnemiesDie, 8},
        {1, 9, Event::TwoEnemiesDie, 9},
        {1, 9, Event::ThreeEnemiesDie, 10},
        {1, 9, Event::EnemyAttacks, 9},
        {1, 9, Event::Retreat, 9},
        {1, 10, Event::Defend, 10},  // no soldier out: "defend" is not asked yet
        {1, 10, Event::Attack, 10},
        {1, 10, Event::ThreeEnemiesDie, 10},
        {1, 12, Event::Attack, Coach},
        {1, 12, Event::Defend, 12},
        {1, 12, Event::Retreat, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", step " + std::to_string(c.step) + ", " +
                     names[static_cast<int>(c.event)]);
        Stop();
        store.DeleteAll();
        OpenBattle(c.level);
        if (HasFatalFailure()) return;
        lesson->SetStep(c.step);
        lesson->DoStep();
        ASSERT_EQ(lesson->step, c.step);
        switch (c.event) {
            case Event::MinerTrained:
                player->spawnTroopEvent.Raise(3);
                break;
            case Event::SecondSwordTrained:
                player->spawnTroopEvent.Raise(0);
                [[fallthrough]];
            case Event::SwordTrained:
                player->spawnTroopEvent.Raise(0);
                break;
            case Event::Attack:
                lesson->OnTutorialButtonClick(Tutorial::ID_ATTACK);
                break;
            case Event::Defend:
                lesson->OnTutorialButtonClick(Tutorial::ID_DEFEND);
                break;
            case Event::Retreat:
                lesson->OnTutorialButtonClick(Tutorial::ID_RETREAT);
                break;
            case Event::Drag:
                MainController::StopSwipeTut();
                break;
            case Event::EnemyAttacks:
                gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
                break;
            case Event::EnemyDefends:
                gc->enemy->changeStatusEvent.Raise(ArmyStatus::Defence);
                break;
            case Event::ThreeEnemiesDie:
                EnemyController::troopDeadEvent.Raise();
                [[fallthrough]];
            case Event::TwoEnemiesDie:
                EnemyController::troopDeadEvent.Raise();
                EnemyController::troopDeadEvent.Raise();
                break;
        }
        EXPECT_EQ(lesson->step, c.next);
        // The game stays frozen exactly while retreat is asked for.
        EXPECT_EQ(engine->time().timeScale, c.next == 8 ? 0.0f : MainModel::baseTimeScale);
    }
}

// What each lit step shows, played with real taps: its button lifted over the mask and on top at its
// centre, the hand's finger on it without hiding it, the step's words, and taps and drags in the wrong place
// doing nothing; with the house ads filling too (the banner at the top of the battle, a support video
// watched between two steps).
TEST_F(TutorialTest, EveryLitStepPointsAtItsButtonWithAndWithoutAds) {
    for (const bool ads : {false, true}) {
        SCOPED_TRACE(ads ? "ads filling" : "no ads");
        Stop();
        store.DeleteAll();
        adsFillRate = ads ? 1.0 : 0.0;
        Start(kToday);
        if (ads) {
            Run(0.7);
            EXPECT_FALSE(Find("AdsCanvas/appOpenAd")->activeInHierarchy()) << "no app-open ad before the lessons";
        }
        for (double t = 0; t < 8 && SceneName() != "Level"; t += 0.1) Run(0.1);
        ASSERT_EQ(SceneName(), "Level");
        Run(2 * kFrame);
        gc = InGameCanvas::instance.Get()->gameController.Get();
        player = InGameCanvas::instance.Get()->playerController.Get();
        lesson = gc->tutorial->GetComponent<Tutorial>();
        if (ads) {
            EXPECT_TRUE(Find("AdsCanvas/banner")->activeInHierarchy());
        }
        Run(6.3);
        ASSERT_TRUE(Tap("*/welcomePanel/OnCloseButtonClick"));

        ExpectPointedAt(Tutorial::MINER);
        EXPECT_EQ(lesson->instructionText->text, "Buy your first miner to dig gold!");
        // Wrong moves change nothing: what lies under the mask takes no tap, and the view does not move yet.
        EXPECT_FALSE(Tap("*/OnSpeedUp")) << "the speed button lies under the mask";
        EXPECT_FALSE(Tap(Tutorial::SWORD));
        const float viewX = lesson->cameraTarget->localPosition.x;
        DragField();
        EXPECT_EQ(lesson->cameraTarget->localPosition.x, viewX);
        EXPECT_EQ(lesson->step, 1);
        EXPECT_FALSE(store.HasKey(PlayerPrefController::FIRST_DRAG));
        ASSERT_TRUE(Tap(Tutorial::MINER));
        RunUntilStep(3, 25);
        ExpectPointedAt(Tutorial::SWORD);
        ASSERT_TRUE(Tap(Tutorial::SWORD));
        // The second is more than the gold left: still lit, but the hand waits for the gold; pressed anyway,
        // nothing is bought.
        ASSERT_LT(player->coins, player->GetCost(0));
        EXPECT_TRUE(Lifted(Tutorial::SWORD));
        EXPECT_FALSE(lesson->hand->activeSelf());
        ASSERT_TRUE(Tap(Tutorial::SWORD));
        EXPECT_EQ(lesson->swordBought, 1);
        for (double t = 0; t < 30 && player->coins < player->GetCost(0); t += 0.1) Run(0.1);
        Run(kFrame);
        ExpectPointedAt(Tutorial::SWORD);
        ASSERT_TRUE(Tap(Tutorial::SWORD));
        EXPECT_EQ(lesson->swordBought, 2);
        EXPECT_FALSE(Lifted(Tutorial::SWORD));
        RunUntilStep(4, 40);
        if (ads) {
            // A support video between two steps stops the battle and the lesson's clock with it.
            ASSERT_TRUE(Tap("*/OnSupportAdsClick"));
            Run(2 * kFrame);
            ASSERT_TRUE(Find("AdsCanvas/rewardedAd")->activeInHierarchy());
            Run(4.0);
            EXPECT_EQ(lesson->step, 4);
            for (double t = 0; t < 40 && Find("AdsCanvas/rewardedAd")->activeInHierarchy(); t += 0.1) Run(0.1);
            ASSERT_FALSE(Find("AdsCanvas/rewardedAd")->activeInHierarchy());
        }
        RunUntilStep(5, 5.5);
        ExpectPointedAt(Tutorial::ATTACK);
        EXPECT_EQ(lesson->instructionText->text, "Now you're stronger than the enemy. Attack!");
        EXPECT_FALSE(Tap(Tutorial::MINER)) << "one miner until the view is dragged";
        ASSERT_TRUE(Tap(Tutorial::ATTACK));
        EXPECT_EQ(lesson->step, 6);
        // Either way counts: the view is dragged and the lesson's steps are over.
        DragField(!ads);
        EXPECT_EQ(lesson->step, Tutorial::COACH_STEP);
        EXPECT_EQ(store.GetInt(PlayerPrefController::FIRST_DRAG, 0), 1);

        // The second lesson, from the menu as a player reaches it.
        Stop();
        store.SetInt("level", 1);
        store.SetInt("completed_level", 0);
        Start(kToday);
        if (ads) {
            for (double t = 0; t < 2 && !Find("AdsCanvas/appOpenAd")->activeInHierarchy(); t += 0.1) Run(0.1);
            if (Find("AdsCanvas/appOpenAd")->activeInHierarchy()) Tap("AdsCanvas/appOpenAd/Card/OnCloseButtonClicked");
        }
        for (double t = 0; t < 8 && SceneName() != "Menu"; t += 0.1) Run(0.1);
        ASSERT_EQ(SceneName(), "Menu");
        ASSERT_TRUE(Tap("MenuCanvas/mainContent/OnBattleClick"));
        ASSERT_TRUE(Tap("MenuCanvas/modeSelection/SelectOnClick_0"));
        for (double t = 0; t < 30 && SceneName() != "Level"; t += 0.1) Run(0.1);
        ASSERT_EQ(SceneName(), "Level");
        Run(2 * kFrame);
        gc = InGameCanvas::instance.Get()->gameController.Get();
        player = InGameCanvas::instance.Get()->playerController.Get();
        lesson = gc->tutorial->GetComponent<Tutorial>();
        // A rich enemy buys its way to the attack sooner.
        gc->enemy->coins = 5000.0f;
        RunUntilStep(8, 200);
        ExpectPointedAt(Tutorial::RETREAT);
        EXPECT_EQ(lesson->instructionText->text, "The enemy is too strong: retreat!");
        ASSERT_TRUE(Tap(Tutorial::RETREAT));
        player->SpawnSupport(0, 8, true);
        for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
        ASSERT_EQ(lesson->step, 10);
        Run(0.5);
        ExpectPointedAt(Tutorial::DEFEND);
        ASSERT_TRUE(Tap(Tutorial::DEFEND));
        RunUntilStep(12, 10);
        ExpectPointedAt(Tutorial::ATTACK);
        ASSERT_TRUE(Tap(Tutorial::ATTACK));
        EXPECT_EQ(lesson->step, Tutorial::COACH_STEP);
    }
}

// A swordsman the army refuses (too little gold) is not one of the two: the button stays lit with the hand
// on it until one is really bought, and only real purchases are reported.
TEST_F(TutorialTest, RefusedSwordsmanKeepsTheStepPointingAtTheButton) {
    ToMinerStep();
    ASSERT_TRUE(Tap(Tutorial::MINER));
    RunUntilStep(3, 25);
    player->coins = 0.0f;
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    EXPECT_EQ(lesson->swordBought, 0);
    ExpectPointedAt(Tutorial::SWORD);
    EXPECT_TRUE(lesson->mask->activeSelf());
    player->coins = 130.0f;  // one swordsman's worth
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    EXPECT_EQ(lesson->swordBought, 1);
    // The second is asked for once its gold is there; until then the lesson says what it waits for.
    EXPECT_TRUE(Lifted(Tutorial::SWORD));
    EXPECT_FALSE(lesson->hand->activeSelf());
    EXPECT_EQ(lesson->instructionText->text, "Your miners are bringing the gold for it...");
    player->coins = 1000.0f;
    Run(kFrame);
    ExpectPointedAt(Tutorial::SWORD);
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    EXPECT_EQ(lesson->swordBought, 2);
    EXPECT_FALSE(Lifted(Tutorial::SWORD));
    EXPECT_FALSE(lesson->mask->activeSelf());
}

// A player who closes the game mid-lesson and starts it again: the first lesson starts over from the view's
// travel, the second from waiting for the enemy with the game running; what the profile holds is kept.
TEST_F(TutorialTest, QuittingMidLessonRestartsItOnTheNextStart) {
    struct Case {
        const char* name;
        int level;
        int quitAtStep;
    };
    const Case cases[] = {
        {"first lesson, two swordsmen asked for", 0, 3},
        {"first lesson, the swipe hint up", 0, 6},
        {"second lesson, frozen on retreat", 1, 8},
        {"second lesson, defend asked for", 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        store.DeleteAll();
        OpenBattle(c.level);
        if (HasFatalFailure()) return;
        MainModel::UpdateTotalGold(700);
        lesson->SetStep(c.quitAtStep);
        lesson->DoStep();
        ASSERT_EQ(lesson->step, c.quitAtStep);
        const int gold = MainModel::totalGold;

        Start(kToday);  // the game closed and opened again on the same profile
        Run(3.2);
        if (c.level == 0) {
            // A new player still goes straight back into the first battle.
            ASSERT_EQ(SceneName(), "Level");
        } else {
            ASSERT_EQ(SceneName(), "Menu");
            PlayFromMenu();
        }
        Run(2 * kFrame);
        gc = InGameCanvas::instance.Get()->gameController.Get();
        player = InGameCanvas::instance.Get()->playerController.Get();
        lesson = gc->tutorial->GetComponent<Tutorial>();
        EXPECT_TRUE(lesson->IsActive());
        EXPECT_EQ(lesson->step, c.level == 0 ? 0 : 7);
        EXPECT_EQ(engine->time().timeScale, MainModel::baseTimeScale);
        EXPECT_EQ(PlayerPrefController::GetLevel(), c.level);
        EXPECT_EQ(MainModel::totalGold, gold);
        EXPECT_FALSE(lesson->mask->activeSelf());
        if (c.level == 0) {
            // Nothing to buy or drag until the welcome is closed again, and the welcome comes back.
            EXPECT_FALSE(lesson->inputController->enabled());
            EXPECT_FALSE(Usable(Tutorial::MINER));
            Run(6.3);
            EXPECT_TRUE(lesson->welcomePanel->activeSelf());
            ASSERT_TRUE(Tap("*/welcomePanel/OnCloseButtonClick"));
            EXPECT_EQ(lesson->step, 1);
            ExpectPointedAt(Tutorial::MINER);
        } else {
            gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
            EXPECT_EQ(lesson->step, 8);
            ExpectPointedAt(Tutorial::RETREAT);
        }
    }
}

// Double speed during a lesson: the waits between steps run on game time, the retreat step freezes the game
// whatever the speed, and retreat hands back the speed the player chose.
TEST_F(TutorialTest, DoubleSpeedCarriesThroughTheLessons) {
    ToMinerStep();
    ASSERT_TRUE(Tap(Tutorial::MINER));
    RunUntilStep(3, 25);
    player->coins = 1000.0f;
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    ASSERT_TRUE(Tap(Tutorial::SWORD));
    RunUntilStep(4, 40);
    ASSERT_TRUE(Tap("*/OnSpeedUp"));
    ASSERT_EQ(MainModel::baseTimeScale, 2.0f);
    // Five seconds of game time: two and a half at double speed.
    Run(2.4);
    EXPECT_EQ(lesson->step, 4);
    Run(0.2);
    EXPECT_EQ(lesson->step, 5);
    EXPECT_FALSE(Tap("*/OnSpeedUp")) << "under the mask";
    EXPECT_EQ(engine->time().timeScale, 2.0f);

    Stop();
    MainModel::baseTimeScale = 1.0f;
    OpenBattle(1);
    ASSERT_TRUE(Tap("*/OnSpeedUp"));
    ASSERT_EQ(engine->time().timeScale, 2.0f);
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    ASSERT_EQ(lesson->step, 8);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(Tap("*/OnSpeedUp")) << "under the mask";
    Run(1.0);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    ASSERT_TRUE(Tap(Tutorial::RETREAT));
    EXPECT_EQ(engine->time().timeScale, 2.0f);
    EXPECT_EQ(MainModel::baseTimeScale, 2.0f);
    MainModel::baseTimeScale = 1.0f;
}

// The lessons report each step a player takes once, in the order taken, with the lesson's level: a refused
// miner and a third swordsman report nothing.
TEST_F(TutorialTest, LessonsReportEachStepOnceInTheOrderTaken) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bf_tutorial_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto analytics = std::make_unique<AnalyticsDatabase>(dir / AnalyticsDatabase::FILE_NAME);
    AnalyticsDatabase::SetCurrent(analytics.get());

    ToMinerStep();
    player->coins = 0.0f;
    ASSERT_TRUE(Tap(Tutorial::MINER));  // refused
    player->coins = 1000.0f;
    ASSERT_TRUE(Tap(Tutorial::MINER));
    RunUntilStep(3, 25);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(Tutorial::SWORD));
    RunUntilStep(5, 40);
    ASSERT_TRUE(Tap(Tutorial::ATTACK));
    DragField();
    ASSERT_EQ(lesson->step, Tutorial::COACH_STEP);

    OpenBattle(1);
    gc->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    ASSERT_TRUE(Tap(Tutorial::RETREAT));
    player->SpawnSupport(0, 8, true);
    Run(1.0);
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    Run(kFrame);
    ASSERT_TRUE(Tap(Tutorial::DEFEND));
    RunUntilStep(12, 10);
    ASSERT_TRUE(Tap(Tutorial::ATTACK));
    ASSERT_EQ(lesson->step, Tutorial::COACH_STEP);
    Stop();
    AnalyticsDatabase::SetCurrent(nullptr);
    analytics.reset();

    std::vector<std::string> steps;
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((dir / AnalyticsDatabase::FILE_NAME).string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM app_analytics WHERE name LIKE 'TUT_LV_%' ORDER BY seq", -1,
                                 &query, nullptr),
              SQLITE_OK);
    while (sqlite3_step(query) == SQLITE_ROW)
        steps.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(steps, (std::vector<std::string>{"TUT_LV_0_PRESS_BTN_MINER", "TUT_LV_0_PRESS_BTN_SWORD_1",
                                               "TUT_LV_0_PRESS_BTN_SWORD_2", "TUT_LV_0_PRESS_BTN_ATTACK",
                                               "TUT_LV_0_FIRST_DRAG", "TUT_LV_1_PRESS_BTN_RETREAT",
                                               "TUT_LV_1_PRESS_BTN_IDLE", "TUT_LV_1_PRESS_BTN_ATTACK"}));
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
