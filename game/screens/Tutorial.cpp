#include "game/screens/Tutorial.hpp"

#include <algorithm>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/ButtonBuyUI.hpp"
#include "game/screens/BuyTroopUI.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

const char* const kTextMiner = "Buy your first miner to dig gold!";
const char* const kTextSword = "Buy <color=\"red\">2</color> swordsmen to defend your statue!";
const char* const kTextSwordAgain = "And <color=\"red\">1</color> more swordsman!";
const char* const kTextWaitGold = "Your miners are bringing the gold for it...";
const char* const kTextAttack = "Now you're stronger than the enemy. Attack!";
const char* const kTextRetreat = "The enemy is too strong: retreat!";
const char* const kTextDefend = "Your soldiers are ready: defend!";
// The coach's asks, by troop: while the army holds back behind its tower, and once it is out.
const char* const kTextHoldSword = "Hold back behind your tower and train a swordsman!";
const char* const kTextHoldArcher = "Archers shoot over your line: train an archer!";
const char* const kTextMoreSword = "Send help: train another swordsman!";
const char* const kTextMoreArcher = "Archers shoot over your line: train an archer!";

constexpr double kCoachRest = 1.0;     // real seconds between one coach's ask answered and the next
constexpr std::size_t kCoachQueue = 2;  // the coach asks for no more while this many troops wait in training
constexpr double kAttackDelay = 5.0;    // after "defend", the soonest "attack" comes
constexpr int kStrongEnough = 3;        // fighters' population the army needs before it is sent out

constexpr float kInstructionShown = 250.0f, kInstructionHidden = 500.0f;
constexpr float kWelcomeShown = 0.0f, kWelcomeHidden = 1000.0f;
// The spotlight closes in on its target from a ring a little wider than a button's neighbourhood: from any
// larger, its rim swept across the whole screen as a huge arc before it arrived.
constexpr float kSpotlightFrom = 560.0f, kSpotlightTo = 200.0f, kSpotlightSeconds = 0.5f;
constexpr float kIntroEnemySideX = 33.0f, kIntroHomeX = 0.0f;

}  // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void Tutorial::Start() { Begin(); }

// The handlers capture this, and some are subscribed to static events that outlive the component,
// so they must be dropped here.
void Tutorial::OnDestroy() {
    spawnSubscription_.Clear();
    subscriptions_.Clear();
}

bool Tutorial::IsActive() const { return begun_ && !finished_ && level <= 1 && gameObject().activeInHierarchy(); }

void Tutorial::Begin() {
    if (begun_) return;
    begun_ = true;
    level = PlayerPrefController::GetLevel();
    if (!MainModel::LessonDue(level)) {
        finished_ = true;
        return;
    }
    homes_.assign(buttonsToShow.size(), Home{});
    if (!playerController) playerController = scene().FindObjectOfType<PlayerController>(true);
    if (!enemyController) enemyController = scene().FindObjectOfType<EnemyController>(true);
    ShowMask(false);
    if (auto* c = circle.Get()) c->sizeDelta = {0.0f, 0.0f};
    HandOff();
    if (auto* h = handAnim.Get()) h->SetActive(false);
    ShowSwipe(false);
    step = 0;
    swordSpawned = 0;
    swordBought = 0;
    ListenToSpawns(true);
    if (PlayerController* player = playerController.Get()) {
        subscriptions_.Add(player->buyTroopEvent.Subscribe([this](int t) {
            lastPurchase_ = t;
            OnPurchase(t);
        }));
    }
    // The battle is over when a statue falls: nothing is left to teach.
    subscriptions_.Add(MainController::statueFallEvent.Subscribe([this](bf::Transform*, bool) {
        if (IsActive()) Next(END_STEP);
    }));
    if (level == 0) {
        if (auto* input = inputController.Get()) input->SetEnabled(false);
        subscriptions_.Add(MainController::stopSwipeTutorialEvent.Subscribe([this] { OnFirstDrag(); }));
        for (int i : {SWORD, MINER, ATTACK}) SetUsable(i, false);
        StartRoutine(CameraIntro());
    } else {
        deadEnemy = 0;
        subscriptions_.Add(EnemyController::troopDeadEvent.Subscribe([this] { OnEnemyTroopDead(); }));
        if (EnemyController* enemy = enemyController.Get()) {
            subscriptions_.Add(enemy->changeStatusEvent.Subscribe([this](ArmyStatus s) { OnEnemyChangeStatus(s); }));
        }
    }
}

bf::Routine Tutorial::CameraIntro() {
    // The view opens on the enemy's side and travels home before the welcome shows.
    if (bf::Transform* target = cameraTarget.Get()) {
        target->localPosition = {kIntroEnemySideX, target->localPosition.y};
        co_await bf::WaitSeconds(1.0f);
        // The target is checked again because it may have gone during the one-second wait. The
        // wait below lasts as long as the tween, so the welcome appears once the view is home.
        if (auto* tweens = engine().GetService<bf::TweenManager>(); tweens && cameraTarget) {
            tweens->LocalMoveX(*cameraTarget.Get(), kIntroHomeX, 5.0f);
        }
        co_await bf::WaitSeconds(5.0f);
    }
    // The mask goes up first because ShowWelcome without a panel runs step 1 at once, which counts
    // on the mask being on, and may even finish the lesson. Raised afterwards, the mask could stay
    // over a finished tutorial.
    ShowMask(true);
    ShowWelcome(true);
}

void Tutorial::ListenToSpawns(bool on) {
    // Dropping the old subscription first keeps a repeated call, such as step 10 after Begin, from
    // counting each spawn twice.
    spawnSubscription_.Clear();
    if (!on) return;
    if (PlayerController* player = playerController.Get()) {
        spawnSubscription_.Add(player->spawnTroopEvent.Subscribe([this](int t) { OnTroopSpawned(t); }));
    }
}

// --------------------------------------------------------------------------------------- step machine

void Tutorial::SetStep(int value) {
    // Begin resets step to 0, so it has to run before the value is stored; otherwise a later Start
    // would wipe it. The step takes effect only when DoStep follows.
    Begin();
    step = value;
}

// Runs the new step at once, inside the caller. The tutorial may already be finished when this
// returns, so callers leave straight afterwards.
void Tutorial::Next(int nextStep) {
    step = nextStep;
    DoStep();
}

bf::Routine Tutorial::WaitThenStep(float seconds, int nextStep) {
    co_await bf::WaitSeconds(seconds);
    // The lesson may have ended during the wait, for instance by a drag.
    if (IsActive()) Next(nextStep);
}

bool Tutorial::Require(int index) {
    if (ButtonAt(index)) return true;
    // A button the step would point at is missing: the battle goes on without the tutorial.
    Next(END_STEP);
    return false;
}

void Tutorial::DoStep() {
    Begin();
    if (!IsActive()) return;
    switch (step) {
        case 0:
            // The next drag of the view counts as the first one again and ends the swipe hint.
            if (bf::KeyValueStore* store = PlayerPrefController::GetStore()) {
                store->DeleteKey(PlayerPrefController::FIRST_DRAG);
            }
            ShowWelcome(false);
            Next(1);
            return;
        case 1:
            if (!Require(MINER)) return;
            AskWhenAffordable(MINER, kTextMiner, true);
            return;
        case 2:
            StartRoutine(WaitThenStep(1.0f, 3));
            return;
        case 3:
            if (!Require(SWORD)) return;
            ButtonAt(SWORD)->gameObject().SetActive(true);
            SetUsable(SWORD, true);
            AskWhenAffordable(SWORD, kTextSword, true);
            return;
        case 4:
            ListenToSpawns(false);
            StartRoutine(WaitThenStep(5.0f, 5));
            return;
        case 5:
        case 12:
            if (!Require(ATTACK)) return;
            AskToPress(ATTACK, kTextAttack, true);
            return;
        case 6:
            ReturnButton(ATTACK);
            if (!inputController) {
                Next(END_STEP);
                return;
            }
            inputController->SetEnabled(true);
            ShowSwipe(true);
            SetUsable(SWORD, true);
            SetUsable(MINER, true);
            return;
        case 7:
            ShowMask(false);
            HandOff();
            for (int i : {ATTACK, DEFEND, RETREAT}) SetUsable(i, false);
            // Nothing to wait for without an enemy army.
            if (!enemyController) Next(END_STEP);
            return;
        case 8:
            if (!Require(RETREAT)) return;
            engine().time().timeScale = 0.0f;
            frozen_ = true;
            AskToPress(RETREAT, kTextRetreat, true);
            enemyStatusListened_ = false;
            return;
        case 9:
            engine().time().timeScale = MainModel::baseTimeScale;
            frozen_ = false;
            ReturnButton(RETREAT);
            // Every troop the level sells can be trained behind the tower; the orders wait.
            for (int i = 0; i <= 5; ++i) SetUsable(i, true);
            SetUsable(ATTACK, false);
            SetUsable(DEFEND, false);
            deadEnemy = 0;
            return;
        case 10: {
            ListenToSpawns(true);
            const PlayerController* player = playerController.Get();
            if (!player || player->armyStatus == ArmyStatus::Attack) {
                Next(END_STEP);
                return;
            }
            if (!Require(DEFEND)) return;
            // "Defend" needs soldiers to defend with: until one is out, the coach goes on asking for them.
            defendDue_ = true;
            if (PlayerHasSoldier()) {
                defendDue_ = false;
                AskToPress(DEFEND, kTextDefend, true);
                for (int i = 0; i <= 5; ++i) SetUsable(i, true);
            }
            return;
        }
        case 11:
            ReturnButton(DEFEND);
            for (int i = 0; i <= 5; ++i) SetUsable(i, true);
            // The army goes out again once it is stronger than the enemy's, five seconds at the soonest.
            attackDueAt_ = engine().time().time + kAttackDelay;
            return;
        case 13:
            ReturnButton(ATTACK);
            Next(COACH_STEP);
            return;
        case COACH_STEP:
            // Every button back as a battle has it; only the coach's hand is left.
            ClearAsk();
            pending_ = {};
            for (int i = 0; i < static_cast<int>(buttonsToShow.size()); ++i) ReturnButton(i);
            ShowSwipe(false);
            if (auto* input = inputController.Get()) input->SetEnabled(true);
            RestoreButtons();
            return;
        case END_STEP:
        default:
            Finish();
            return;
    }
}

void Tutorial::Update() {
    if (!IsActive()) return;
    if (pending_.index >= 0 && CanBuy(pending_.index)) {
        const PendingAsk ask = pending_;
        pending_ = {};
        AskToPress(ask.index, ask.text, ask.mask);
    }
    if (step == 10 && defendDue_ && prompt_.ask == Ask::None && PlayerHasSoldier()) {
        defendDue_ = false;
        ClearAsk();
        AskToPress(DEFEND, kTextDefend, true);
        for (int i = 0; i <= 5; ++i) SetUsable(i, true);
    }
    if (step == 11 && attackDueAt_ >= 0.0 && engine().time().time >= attackDueAt_ && PlayerIsStronger()) {
        attackDueAt_ = -1.0;
        ClearAsk();
        Next(12);
        return;
    }
    if (Coaching()) Coach();
}

bool Tutorial::Coaching() const {
    if (step == COACH_STEP) return true;
    // The second lesson spends its gold from the retreat on, while it waits for kills, soldiers or strength.
    return level == 1 && (step == 9 || (step == 10 && defendDue_) || step == 11);
}

void Tutorial::Coach() {
    if (pending_.index >= 0 || (prompt_.ask != Ask::None && !coachAsk_) || coachAsk_) return;
    if (engine().time().unscaledTime < coachRestUntil_) return;
    const PlayerController* player = playerController.Get();
    if (!player || player->troopTypeToSpawn.size() >= kCoachQueue) return;
    // In turn: swordsmen for the line and archers behind it, whichever of them the level sells.
    std::vector<int> troops;
    for (int i : {SWORD, 4}) {
        if (ButtonAt(i) && ButtonAt(i)->gameObject().activeInHierarchy() && !IsLockedTroop(i)) troops.push_back(i);
    }
    if (troops.empty()) return;
    const int troop = troops[coachNext_ % troops.size()];
    if (!CanBuy(troop)) return;
    const bool holding = level == 1 && step < 12;
    const char* text = troop == SWORD ? (holding ? kTextHoldSword : kTextMoreSword)
                                      : (holding ? kTextHoldArcher : kTextMoreArcher);
    AskToPress(troop, text, false);
    coachAsk_ = true;
}

void Tutorial::OnPurchase(int troopType) {
    if (!coachAsk_) return;
    // Any troop bought answers the coach: the gold it pointed at is spent.
    (void)troopType;
    ClearAsk();
    coachNext_ += 1;
    coachRestUntil_ = engine().time().unscaledTime + kCoachRest;
}

void Tutorial::Finish() {
    if (finished_) return;
    ListenToSpawns(false);
    subscriptions_.Clear();
    // Hand everything back before the tutorial goes: lifted buttons, the game speed, the drag input and
    // every button a step left unusable.
    for (int i = 0; i < static_cast<int>(buttonsToShow.size()); ++i) ReturnButton(i);
    if (frozen_) engine().time().timeScale = MainModel::baseTimeScale;
    frozen_ = false;
    ShowMask(false);
    HandOff();
    ShowInstruction("", false);
    ShowSwipe(false);
    SetPrompt(Ask::None);
    pending_ = {};
    coachAsk_ = false;
    if (auto* w = welcomePanel.Get()) w->SetActive(false);
    if (auto* input = inputController.Get()) input->SetEnabled(true);
    RestoreButtons();
    step = END_STEP;
    finished_ = true;
    gameObject().SetActive(false);
}

// --------------------------------------------------------------------------------------- notifications

void Tutorial::OnCloseButtonClick() {
    GameSound::Play("ui_click");
    SetPrompt(Ask::None);
    step = 0;
    DoStep();
}

void Tutorial::OnOkButtonClick() {
    SetPrompt(Ask::None);
    ShowWelcome(false);
}

void Tutorial::OnFirstDrag() {
    if (!IsActive() || step == COACH_STEP) return;
    SetPrompt(Ask::None);
    // The first lesson is done; the coach stays with the newcomer until the battle is over.
    Next(level == 0 ? COACH_STEP : END_STEP);
}

void Tutorial::OnTroopSpawned(int troopType) {
    if (!IsActive()) return;
    if (level == 0) {
        // Type 3 is the miner. The list is searched from its end to find the latest one; if none
        // is found, firstMiner stays empty and the next miner spawn tries again.
        if (troopType == 3 && !firstMiner) {
            if (PlayerController* player = playerController.Get()) {
                for (auto it = player->spawnedTroops.rbegin(); it != player->spawnedTroops.rend(); ++it) {
                    if (CharacterController2D* unit = it->Get();
                        unit && unit->characterClass == CharacterClass::Miner) {
                        firstMiner = unit;
                        break;
                    }
                }
            }
            if (step == 1) Next(2);
        } else if (troopType == 0) {
            swordSpawned += 1;
            // The count moves the lesson on only during step 3: the first swordsman makes it 1 and
            // waits, the second makes it 2 and starts step 4.
            if (swordSpawned >= 2 && step == 3) Next(4);
        }
    } else if (troopType == 0) {
        swordSpawned += 1;
    }
}

void Tutorial::OnEnemyChangeStatus(ArmyStatus status) {
    if (!IsActive() || level != 1 || !enemyStatusListened_) return;
    if (status == ArmyStatus::Attack && step == 7) Next(8);
}

void Tutorial::OnEnemyTroopDead() {
    if (!IsActive() || level != 1 || step != 9) return;
    deadEnemy += 1;
    if (deadEnemy >= 3) {
        // The coach's ask gives way to the order.
        if (coachAsk_) ClearAsk();
        Next(10);
    }
}

void Tutorial::OnTutorialButtonClick(int buttonIndex) {
    if (!IsActive()) return;
    // The troop buttons buy before they tell the lesson; a refused purchase (too little gold) teaches
    // nothing, so the step stays as it was: the button lit under the hand, the mask over everything else.
    const bool bought = lastPurchase_ == buttonIndex;
    lastPurchase_ = -1;
    if ((buttonIndex == ID_SWORD || buttonIndex == ID_MINER) && !bought) return;
    // A troop bought while the coach is on answered the coach already (or was the player's own idea).
    if ((buttonIndex == ID_SWORD || buttonIndex == ID_MINER) && Coaching()) return;
    if (buttonIndex == ID_SWORD) {
        if (level != 0 || step != 3) return;
        // The first lesson's two swordsmen are reported, once each.
        if (swordBought < 2) {
            TrackingManager::PlayerDoStep(swordBought == 0 ? "PRESS_BTN_SWORD_1" : "PRESS_BTN_SWORD_2", level);
        }
        swordBought += 1;
        if (swordBought >= 2) {
            ReturnButton(SWORD);
            ClearAsk();
        } else {
            // The second swordsman is a new request, made once its gold is there.
            HandOff();
            ShowInstruction("", false);
            SetPrompt(Ask::None);
            AskWhenAffordable(SWORD, kTextSwordAgain, true);
        }
        return;
    }
    // The order buttons' ids and their places in buttonsToShow differ: defend and attack swap.
    const int index = buttonIndex == ID_DEFEND ? DEFEND : buttonIndex == ID_ATTACK ? ATTACK : buttonIndex;
    // A press that is not what the lesson asks for leaves the ask up.
    const bool asked = prompt_.ask == Ask::Press && prompt_.button == index;
    if (!asked) return;
    ReturnButton(index);
    ClearAsk();
    switch (buttonIndex) {
        case ID_MINER:
            if (level == 0 && !firstMiner && step == 1) {
                TrackingManager::PlayerDoStep("PRESS_BTN_MINER", level);
                // One miner only until the view has been dragged.
                SetUsable(MINER, false);
            }
            return;
        case ID_DEFEND:
            if (level == 1 && step == 10) {
                TrackingManager::PlayerDoStep("PRESS_BTN_IDLE", level);
                Next(11);
            }
            return;
        case ID_ATTACK:
            if ((level == 0 && step == 5) || (level == 1 && step == 12)) {
                TrackingManager::PlayerDoStep("PRESS_BTN_ATTACK", level);
                Next(level == 0 ? 6 : 13);
            }
            return;
        case ID_RETREAT:
            if (level == 1 && step == 8) {
                TrackingManager::PlayerDoStep("PRESS_BTN_RETREAT", level);
                Next(9);
            }
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------------------------------------- asking

void Tutorial::SetPrompt(Ask ask, int button) {
    if (ask != Ask::None || prompt_.ask != Ask::None) prompt_.serial += 1;
    prompt_.ask = ask;
    prompt_.button = button;
}

void Tutorial::AskToPress(int index, const std::string& text, bool mask) {
    coachAsk_ = false;
    if (mask) {
        HighlightButton(index);
    } else {
        SetUsable(index, true);
    }
    ShowMask(mask);
    HandOn(index);
    ShowInstruction(text, true);
    SetPrompt(Ask::Press, index);
}

void Tutorial::AskWhenAffordable(int index, const std::string& text, bool mask) {
    if (CanBuy(index)) {
        AskToPress(index, text, mask);
        return;
    }
    pending_ = {index, text, mask};
    // Under the mask the wait needs its reason, or the lesson looks stuck.
    if (mask) ShowInstruction(kTextWaitGold, true);
}

bool Tutorial::IsLockedTroop(int index) const {
    bf::Button* b = ButtonAt(index);
    const ButtonBuyUI* buy = b ? b->gameObject().GetComponent<ButtonBuyUI>() : nullptr;
    return buy && buy->IsLocked();
}

void Tutorial::ClearAsk() {
    ShowMask(false);
    HandOff();
    ShowInstruction("", false);
    SetPrompt(Ask::None);
    coachAsk_ = false;
}

bool Tutorial::CanBuy(int index) const {
    const PlayerController* player = playerController.Get();
    if (!player || index < 0 || index > 5) return true;  // an order can always be given
    if (player->GetCost(index) > player->coins) return false;
    return player->numberOfTroops + PlayerController::TroopValueOfType(index) <= GameConstant::MAX_TROOP;
}

bool Tutorial::PlayerIsStronger() const {
    const PlayerController* player = playerController.Get();
    if (!player) return true;
    auto strength = [](const std::vector<bf::Ref<CharacterController2D>>& units) {
        int sum = 0;
        for (const auto& ref : units) {
            const CharacterController2D* unit = ref.Get();
            if (!unit || unit->isDead || unit->characterClass == CharacterClass::Miner ||
                unit->characterClass == CharacterClass::Archer_Tower)
                continue;
            sum += MainModel::GetTroopValueByClass(unit->characterClass);
        }
        return sum;
    };
    const int mine = strength(player->spawnedTroops);
    const EnemyController* enemy = enemyController.Get();
    const int theirs = enemy ? strength(enemy->enemySpawnedTroops) : 0;
    return mine >= kStrongEnough && mine > theirs;
}

// ---------------------------------------------------------------------------------------- presentation

bf::Button* Tutorial::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(buttonsToShow.size())) return nullptr;
    return buttonsToShow[static_cast<std::size_t>(index)].Get();
}

void Tutorial::SetUsable(int index, bool usable) {
    if (level >= 2) return;
    bf::Button* b = ButtonAt(index);
    if (!b) return;
    // A troop the level keeps locked stays locked.
    if (auto* buy = b->gameObject().GetComponent<ButtonBuyUI>(); buy && buy->IsLocked()) return;
    if (index >= ATTACK) {
        // An order button the lesson holds back is not the army's lit order either, just unusable.
        PlayerController::ShowOrderButton(*b, false);
    }
    b->interactable = usable;
    if (bf::Transform* icon = b->transform().Find("icon")) {
        if (auto* g = icon->gameObject().GetComponent<bf::Graphic>())
            g->color = g->color.WithAlpha(usable ? 1.0f : 0.3f);
    }
}

// Makes one button the only usable one and lifts it out of its bar. The others are switched off
// even when the button itself is missing.
void Tutorial::HighlightButton(int index) {
    if (level >= 2) return;
    for (int i = 0; i < static_cast<int>(buttonsToShow.size()); ++i) {
        if (i != index) SetUsable(i, false);
    }
    bf::Button* b = ButtonAt(index);
    if (!b) return;
    SetUsable(index, true);
    Home& home = homes_[static_cast<std::size_t>(index)];
    // Saving again while lifted would overwrite the original place with the one under the
    // tutorial, and ReturnButton could never restore it.
    if (home.lifted) return;
    auto& rect = bf::RectTransform::Of(b->gameObject());
    home.parent = b->transform().parent();
    home.index = b->transform().GetSiblingIndex();
    home.anchorMin = rect.anchorMin;
    home.anchorMax = rect.anchorMax;
    home.pivot = rect.pivot;
    home.anchoredPosition = rect.anchoredPosition;
    home.sizeDelta = rect.sizeDelta;
    home.lifted = true;
    // Lifted above the mask at the same place on screen.
    const bf::Vec2 size = rect.size();
    const bf::Vec2 at = bf::RectTransform::Of(gameObject()).ComputeLayout().ScreenToLocal(rect.ScreenCenter());
    b->transform().SetParent(&transform(), false);
    b->transform().SetSiblingIndex(1);
    rect.SetPoint({0.5f, 0.5f}, at, size);
}

// Puts a lifted button back exactly as HighlightButton recorded it. One that is not lifted is left
// alone, so Finish can call this for every index.
void Tutorial::ReturnButton(int index) {
    if (level >= 2 || index < 0 || index >= static_cast<int>(homes_.size())) return;
    Home& home = homes_[static_cast<std::size_t>(index)];
    bf::Button* b = ButtonAt(index);
    if (!b || !home.lifted) return;
    home.lifted = false;
    bf::Transform* parent = home.parent.Get();
    if (!parent) {
        // Its bar is gone with the battle's HUD: nothing to return it to.
        return;
    }
    // The parent comes first, since the sibling index counts within it.
    b->transform().SetParent(parent, false);
    b->transform().SetSiblingIndex(home.index);
    auto& rect = bf::RectTransform::Of(b->gameObject());
    rect.anchorMin = home.anchorMin;
    rect.anchorMax = home.anchorMax;
    rect.pivot = home.pivot;
    rect.anchoredPosition = home.anchoredPosition;
    rect.sizeDelta = home.sizeDelta;
}

void Tutorial::RestoreButtons() {
    for (int i = 0; i <= 5; ++i) {
        bf::Button* b = ButtonAt(i);
        if (!b) continue;
        b->gameObject().SetActive(true);
        SetUsable(i, true);
    }
    // The order buttons as the army leaves them: the current order's button lit.
    if (PlayerController* player = playerController.Get()) player->ShowOrderButtons();
}

// True when at least one living unit can follow an attack order; miners and tower archers do not
// count.
bool Tutorial::PlayerHasSoldier() const {
    const PlayerController* player = playerController.Get();
    if (!player) return false;
    for (const auto& ref : player->spawnedTroops) {
        const CharacterController2D* unit = ref.Get();
        if (unit && !unit->isDead && unit->characterClass != CharacterClass::Miner &&
            unit->characterClass != CharacterClass::Archer_Tower) {
            return true;
        }
    }
    return false;
}

void Tutorial::ShowMask(bool on) {
    if (level >= 2) return;
    if (auto* m = mask.Get()) m->SetActive(on);
}

void Tutorial::HandOn(int index) {
    if (level >= 2) return;
    bf::Button* b = ButtonAt(index);
    if (!b) return;
    const bf::Vec2 p = bf::RectTransform::Of(gameObject())
                           .ComputeLayout()
                           .ScreenToLocal(bf::RectTransform::Of(b->gameObject()).ScreenCenter());
    // The hand sits at the button's lower right; a button too near the right edge for it gets the hand from
    // the left instead, so the hand never hides the button it points at.
    const bf::RectF area = bf::RectTransform::Of(gameObject()).rect();
    const float right = area.w * 0.5f - 80.0f, bottom = -area.h * 0.5f + 70.0f;
    const bool fromLeft = p.x + handOffsetX > right && handLeft;
    bf::GameObject* shown = fromLeft ? handLeft.Get() : hand.Get();
    if (bf::GameObject* other = fromLeft ? hand.Get() : handLeft.Get()) other->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        const float x = fromLeft ? p.x - handOffsetX : std::min(p.x + handOffsetX, right);
        bf::RectTransform::Of(*shown).anchoredPosition = {x, std::max(p.y - handOffsetX, bottom)};
    }
    if (auto* c = circle.Get()) {
        c->gameObject().SetActive(true);
        c->anchoredPosition = p;
        c->sizeDelta = {kSpotlightFrom, kSpotlightFrom};
        if (auto* tweens = engine().GetService<bf::TweenManager>()) {
            tweens->KillTweensOf(*c);
            bf::UiTween::SizeDelta(*tweens, *c, {kSpotlightTo, kSpotlightTo}, kSpotlightSeconds)
                .SetEase(bf::Ease::OutCubic)
                .SetRealTime();
        }
    }
}

void Tutorial::HandOff() {
    if (level >= 2) return;
    for (bf::GameObject* h : {hand.Get(), handLeft.Get()}) {
        if (h) h->SetActive(false);
    }
    if (auto* c = circle.Get()) {
        // A shrink still running would set the size again after it is zeroed.
        if (auto* tweens = engine().GetService<bf::TweenManager>()) tweens->KillTweensOf(*c);
        c->sizeDelta = {0.0f, 0.0f};
    }
}

// Showing slides the panel in from its hidden height; hiding snaps it away at once and ignores the
// text.
void Tutorial::ShowInstruction(const std::string& text, bool show) {
    if (level >= 2) return;
    bf::GameObject* panel = instructionPanel.Get();
    if (!panel) return;
    if (auto* t = instructionText.Get(); t && show) t->text = text;
    auto& rect = bf::RectTransform::Of(*panel);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (tweens) tweens->KillTweensOf(rect);
    if (!show) {
        rect.anchoredPosition.y = kInstructionHidden;
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    rect.anchoredPosition.y = kInstructionHidden;
    if (tweens) {
        bf::UiTween::AnchorPosY(*tweens, rect, kInstructionShown, 0.5f).SetEase(easeMode).SetRealTime();
    } else {
        rect.anchoredPosition.y = kInstructionShown;
    }
}

void Tutorial::ShowWelcome(bool show) {
    if (level != 0) return;
    bf::GameObject* panel = welcomePanel.Get();
    if (!panel) {
        // Without its welcome the lesson starts at once.
        if (show) OnCloseButtonClick();
        return;
    }
    auto& rect = bf::RectTransform::Of(*panel);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (tweens) tweens->KillTweensOf(rect);
    if (show) {
        if (bf::Button* sword = ButtonAt(SWORD)) sword->gameObject().SetActive(false);
        panel->SetActive(true);
        SetPrompt(Ask::CloseWelcome);
        rect.anchoredPosition.y = kWelcomeHidden;
        if (tweens) {
            bf::UiTween::AnchorPosY(*tweens, rect, kWelcomeShown, 0.5f).SetEase(easeMode).SetRealTime();
        } else {
            rect.anchoredPosition.y = kWelcomeShown;
        }
        return;
    }
    bf::Ref<bf::GameObject> ref = panel;
    if (tweens) {
        bf::UiTween::AnchorPosY(*tweens, rect, kWelcomeHidden, 0.5f).SetEase(easeMode).SetRealTime().OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    } else {
        panel->SetActive(false);
    }
}

void Tutorial::ShowSwipe(bool show) {
    if (level >= 2) return;
    if (auto* s = swipeDirection.Get()) s->SetActive(show);
    if (show) SetPrompt(Ask::Drag);
    bf::GameObject* h = handAnim.Get();
    if (!h) return;
    h->SetActive(show);
    auto& rect = bf::RectTransform::Of(*h);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    tweens->KillTweensOf(rect);
    if (!show) return;
    // The hand sweeps from right to left across the field, over and over.
    rect.anchoredPosition.x = swipeFromX;
    bf::UiTween::AnchorPosX(*tweens, rect, swipeToX, 1.2f).SetEase(bf::Ease::InOutSine).SetLoops(-1).SetRealTime();
}
