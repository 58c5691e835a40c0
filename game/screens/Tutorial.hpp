#pragma once
// Tutorial: teaches the controls inside the first two battles (stored "level" 0 and 1). A step machine
// driven by the battle's notifications: level 0 teaches buying a miner, buying two swordsmen, attacking and
// dragging the view; level 1 teaches retreating, defending and attacking again. One button at a time is
// lifted above a dark mask, ringed by a shrinking spotlight and pointed at by a hand, with a short
// instruction panel; the other buttons are unusable meanwhile. From level 2 on, and for a veteran come round
// to level 0 or 1 again (MainModel::LessonDue), it does nothing.
//
// It never holds a battle up: a step whose button, army or drag input is missing ends the tutorial, and the
// end hands every button back usable and the game speed back.
//
// A lesson only asks for what the player can do at that moment: a troop once its gold is there, "defend"
// once there are soldiers to defend with, "attack" once the army is stronger than the enemy's. Once the
// steps are done it stays on as a coach until the battle is over, pointing at the next troop to train
// whenever the gold allows (nothing dimmed, nothing held), so a newcomer who follows every prompt wins.
// What it asks right now is its prompt, which the simulator's lesson player follows.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"
#include "game/battle/ITutorial.hpp"
#include "game/battle/OwnedSubscriptions.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Button;
class RectTransform;
class Text;
}  // namespace bf
class BuyTroopUI;
class CharacterController2D;
class EnemyController;
class InputController;
class PlayerController;

class Tutorial : public bf::Component, public ITutorial {
    BF_COMPONENT(Tutorial)
public:
    // Indices into buttonsToShow.
    static constexpr int SWORD = 0, MINER = 3, ATTACK = 6, DEFEND = 7, RETREAT = 8;
    // Ids the battle buttons pass to OnTutorialButtonClick.
    static constexpr int ID_SWORD = 0, ID_MINER = 3, ID_DEFEND = 6, ID_ATTACK = 7, ID_RETREAT = 8;
    static constexpr int END_STEP = 100;
    // After the steps: troops asked for while the gold allows, until a statue falls.
    static constexpr int COACH_STEP = 50;

    // What the lesson asks of the player now.
    enum class Ask { None, CloseWelcome, Press, Drag };
    struct Prompt {
        Ask ask = Ask::None;
        int button = -1;  // Press: the index into buttonsToShow
        int serial = 0;   // grows with every request shown, also one that repeats the last
    };
    const Prompt& prompt() const { return prompt_; }

    bf::Ref<bf::GameObject> welcomePanel, instructionPanel;
    bf::Ref<bf::Button> welcomeButton;  // the welcome panel's button that starts the lesson
    bf::Ref<bf::Text> instructionText;
    bf::Ref<bf::GameObject> mask;
    bf::Ref<bf::RectTransform> circle;  // the spotlight
    bf::Ref<bf::GameObject> hand;       // the pointing hand, at the right of what it points at
    bf::Ref<bf::GameObject> handLeft;   // the same hand from the left, for a button at the right edge
    bf::Ref<bf::GameObject> handAnim;   // the hand that shows the swipe
    std::vector<bf::Ref<bf::Button>> buttonsToShow;
    bf::Ref<BuyTroopUI> buyTroopComp;
    bf::Ref<PlayerController> playerController;
    bf::Ref<EnemyController> enemyController;
    bf::Ease easeMode = bf::Ease::OutBack;
    bf::Ref<bf::GameObject> swipeDirection;
    bf::Ref<InputController> inputController;
    bf::Ref<bf::Transform> cameraTarget;
    float handOffsetX = 80.0f;                      // the hand sits this far right of what it points at (canvas pixels)
    float swipeFromX = 300.0f, swipeToX = -300.0f;  // the swipe hand's sweep (canvas pixels)
    int step = 0;
    int level = 0;
    bf::Ref<CharacterController2D> firstMiner;
    int swordSpawned = 0;
    int swordBought = 0;
    int deadEnemy = 0;

    // ---- bound to buttons ----
    void OnCloseButtonClick();
    void OnOkButtonClick();
    void OnTutorialButtonClick(int buttonIndex);

    // ---- the step machine ----
    void SetStep(int value) override;
    void DoStep() override;
    void OnFirstDrag();
    void OnTroopSpawned(int troopType);
    void OnEnemyChangeStatus(ArmyStatus status);
    void OnEnemyTroopDead();
    // Running: on a tutorial level, not yet at its end.
    bool IsActive() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Home {
        bf::Ref<bf::Transform> parent;
        int index = 0;
        bf::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool lifted = false;
    };
    void Begin();
    void Finish();
    void Next(int nextStep);
    // The button at an index, or null (the tutorial then ends rather than wait on it).
    bf::Button* ButtonAt(int index) const;
    bool Require(int index);
    void HighlightButton(int index);
    void ReturnButton(int index);
    void SetUsable(int index, bool usable);
    void ShowMask(bool on);
    void HandOn(int index);
    void HandOff();
    void ShowInstruction(const std::string& text, bool show);
    // Lights the button with the hand on it and the text; with mask, lifts it above the mask and makes every
    // other button unusable. A new prompt.
    void AskToPress(int index, const std::string& text, bool mask);
    // The same once the player can pay for the troop (at once when the gold is there already).
    void AskWhenAffordable(int index, const std::string& text, bool mask);
    // Takes the hand, the text and the mask away: nothing asked.
    void ClearAsk();
    void SetPrompt(Ask ask, int button = -1);
    bool CanBuy(int index) const;
    bool IsLockedTroop(int index) const;
    bool Coaching() const;
    void Coach();
    void OnPurchase(int troopType);
    bool PlayerIsStronger() const;
    void ShowWelcome(bool show);
    void ShowSwipe(bool show);
    void RestoreButtons();
    bool PlayerHasSoldier() const;
    void ListenToSpawns(bool on);
    bf::Routine WaitThenStep(float seconds, int nextStep);
    bf::Routine CameraIntro();

    bool begun_ = false;
    bool frozen_ = false;              // the game speed is held at 0 by the retreat step
    bool enemyStatusListened_ = true;  // until the retreat step
    bool finished_ = false;
    int lastPurchase_ = -1;  // the troop type of the last purchase the army accepted, until a button tells us
    Prompt prompt_;
    struct PendingAsk {
        int index = -1;
        std::string text;
        bool mask = false;
    } pending_;                     // a troop to ask for once its gold is there
    bool coachAsk_ = false;         // the prompt up is the coach's (no mask, answered by any purchase)
    double coachRestUntil_ = 0.0;   // real time: the coach waits a moment between two asks
    std::size_t coachNext_ = 0;     // the coach's turn in its troop list
    bool defendDue_ = false;        // step 10: "defend" waits for a soldier
    double attackDueAt_ = -1.0;     // step 11: game time from which "attack" may be asked, once stronger
    std::vector<Home> homes_;
    OwnedSubscriptions spawnSubscription_;  // apart: the steps stop and restart listening to spawns
    OwnedSubscriptions subscriptions_;
};
