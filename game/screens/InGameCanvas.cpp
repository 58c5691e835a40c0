/*
 * Connects the battle HUD to the game: Start finds the controllers, OnStart sets up the counters
 * and offers, and events then drive most of the changes. Pop-ups go through ShowHidePopup, which
 * also freezes the clock and sets GameController::isPause, so that showing a window and stopping
 * the battle stay one step. MainModel::baseTimeScale keeps the speed to return to after a freeze.
 * Buttons that leave the battle usually ask for an interstitial first and load the scene in its
 * callback; those callbacks hold a bf::Ref to the HUD and test it, because it may be gone by then.
 */
#include "game/screens/InGameCanvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/ObjectKey.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/WinStreak.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/progression/CurrencyDisplay.hpp"
#include "game/screens/DragonChestUI.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/SupportAdsButton.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

// The tracking step of an interstitial asked for by a button: the shown ad and the ad count.
GameConstant::GameCallback InterstitialTracking(const char* placement) {
    // The closure keeps the bare pointer, so the placement text must outlive the ad; the callers
    // here pass string literals.
    return [placement] {
        TrackingManager::ShowInterstitial(placement);
        TrackingManager::TotalWatchAds();
    };
}

bf::RectTransform* RectOf(bf::GameObject* go) { return go ? go->GetComponent<bf::RectTransform>() : nullptr; }

// An unset or destroyed reference is passed over, so callers need no check for HUD elements that
// were never wired.
void SetActive(const bf::Ref<bf::GameObject>& ref, bool active) {
    if (bf::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace

// ------------------------------------------------------------------------------------------- set-up

void InGameCanvas::Start() {
    instance = this;
    bf::Scene& s = scene();
    // References that are already wired stay as they are. The enemy has to be found before its
    // dropKeyEvent is subscribed further down.
    if (!playerController) playerController = s.FindObjectOfType<PlayerController>(true);
    if (!enemyController) enemyController = s.FindObjectOfType<EnemyController>(true);
    if (!gameController) gameController = s.FindObjectOfType<GameController>(true);
    // The container is the parent of the first key slot. It must be known before OnStart, whose
    // OnUpdateKey shows or hides it.
    if (!treasureKeys.empty() && treasureKeys[0]) {
        if (bf::Transform* parent = treasureKeys[0]->transform().parent()) keyContainer = &parent->gameObject();
    }
    // Runs before the subscriptions below exist, so OnStart fills gold, diamonds and keys itself
    // instead of waiting for their events.
    OnStart();
    if (MainModel::canShowInterStart) StartRoutine(DelayInterStart());
    // The chosen speed outlives the scene in baseTimeScale, so the button has to pick its picture
    // from it: the first sprite stands for double speed, the second for normal.
    if (auto* speed = x2Button.Get()) speed->icon = MainModel::baseTimeScale == 2.0f ? x2Sprite[0] : x2Sprite[1];

    subscriptions_.Add(GameController::x2RewardEvent.Subscribe([this] { OnX2Reward(); }));
    subscriptions_.Add(MainModel::newBonusCurrencyEvent.Subscribe(
        [this](int value, std::optional<bool> isGold) { OnNewBonusCurrency(value, isGold); }));
    subscriptions_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] { UpdateGoldAndDiamondText(); }));
    subscriptions_.Add(MainController::noticeEvent.Subscribe([this](const std::string& m) { OnNoAds(m); }));
    subscriptions_.Add(MainController::updateKeyTreasureEvent.Subscribe([this] { OnUpdateKey(); }));
    subscriptions_.Add(MainController::openDragonChestEvent.Subscribe(
        [this](const std::vector<DragonReward>& r) { OnOpenDragonChest(r); }));
    subscriptions_.Add(MainController::closeDragonPopupEvent.Subscribe([this] { OnCloseDragonChest(); }));
    subscriptions_.Add(MainController::closeDragonUpgradeEvent.Subscribe([this] { OnCloseDragonChest(); }));
    subscriptions_.Add(MainController::closeTroopRemainPopupEvent.Subscribe([this] { OnCloseTroopRemainPopup(); }));
    subscriptions_.Add(MainController::closeImmortalPopupEvent.Subscribe([this] { OnClosePopupImmortal(); }));
    subscriptions_.Add(MainController::closePopupLevelUpEvent.Subscribe([this] { OnClosePopupLevelUp(); }));
    subscriptions_.Add(MainController::statueImmortalEvent.Subscribe([this] { OnStatueImmortal(); }));
    subscriptions_.Add(MainController::openShopIngameEvent.Subscribe([this] { OnOpenShopIngame(); }));
    subscriptions_.Add(MainController::closeMapDescriptionEvent.Subscribe([this] { OnCloseMapDescription(); }));
    subscriptions_.Add(
        MainController::closePopupFixZombieFenceEvent.Subscribe([this] { OnClosePopupFixZombieFence(); }));
    subscriptions_.Add(MainController::statueFallEvent.Subscribe(
        [this](bf::Transform* statue, bool isPlayer) { OnStatueFall(statue, isPlayer); }));
    subscriptions_.Add(MainController::userLevelUpEvent.Subscribe([this] { OnUserLevelUp(); }));
    // This event belongs to one enemy object and is not static like the others, so without an
    // enemy there is nothing to subscribe to.
    if (EnemyController* enemy = enemyController.Get()) {
        subscriptions_.Add(enemy->dropKeyEvent.Subscribe([this](bf::GameObject* key) { OnDropKey(key); }));
    }
    // The support troops of a paid video come out of the offer the player pressed.
    subscriptions_.Add(AdsManager::rewardPayoutEvent.Subscribe([this](const std::string& placement) {
        // Other placements may come through the same event and are passed over here.
        if (placement == AdsManager::ADS_SUPPORT_IN_GAME) {
            GameController::SpawnSupport(ingameSupportTroopType, ingameSupportTroopAmount);
        }
    }));
}

void InGameCanvas::OnDestroy() {
    // The handlers capture a bare this, so they must be gone before the object is; an event raised
    // later would call into freed memory.
    subscriptions_.Clear();
    // Another HUD may have entered itself in its own Start by now, so only this object's own entry
    // is removed.
    if (instance.Get() == this) instance.Reset();
}

void InGameCanvas::OnStart() {
    level = PlayerPrefController::GetLevel();
    // The ad offers and the items open with the highest level reached, so a player come round to level 0 keeps
    // them.
    const int reached = PlayerPrefController::GetMaxLevel();
    UpdateGoldAndDiamondText();
    if (MainModel::showAdsDiamond) StartRoutine(ShowHideBonusDiamondAds(reached));
    if (auto* support = supportAdsButton.Get()) support->gameObject().SetActive(reached >= MainModel::levelShowAdTroop);
    SetActive(helpfulItemButton, reached >= MainModel::levelShowItems);
    // This takes away pausing by key as well, because BattleDesktopControls::Press ignores a
    // button that is not active.
    if (MainModel::playMode == PlayMode::Normal && MainModel::LessonDue(level)) SetActive(pauseButton, false);
    OnUpdateKey();
    ShowWinStreak();
    AdsManager::ShowBanner();
    // Remembers the stored key count at the start of the level; RestartLevel puts it back.
    keyQuantity = PlayerPrefController::GetKeyTreasure();
    resumeCounter = 0;
    MainController::UpdateIngameUI();
    MainController::StartGame();
}

bf::Routine InGameCanvas::DelayInterStart() {
    for (int i = 0; i < 3; ++i) co_await bf::NextFrame();
    // Nothing waits for this ad, so it gets no follow-up action, and its tracking leaves out the
    // watched-ads count that InterstitialTracking adds for ads asked for by a button.
    RequestInterstitial("START_GAME", nullptr, [] { TrackingManager::ShowInterstitial("START_GAME"); });
}

// ------------------------------------------------------------------------------------------ counters

void InGameCanvas::Update() {
    // Coins and the troop count are polled each frame, while gold and diamonds are refreshed by
    // events.
    const PlayerController* player = playerController.Get();
    if (!player) return;
    if (auto* t = coinsText.Get()) t->text = GameExtension::ShortestDecimal(player->coins);
    if (auto* t = numberOfTroopText.Get()) {
        t->text = std::to_string(player->numberOfTroops) + "/" + std::to_string(GameConstant::MAX_TROOP);
    }
}

void InGameCanvas::UpdateGoldAndDiamondText() {
    if (auto* t = goldText.Get()) t->text = GameExtension::CurrencyText(MainModel::totalGold);
    if (auto* t = diamondText.Get()) t->text = GameExtension::CurrencyText(MainModel::totalDiamond);
}

void InGameCanvas::ActivateGoldDiamondObject(bool active) {
    SetActive(gold, active);
    SetActive(diamond, active);
}

void InGameCanvas::OnNewBonusCurrency(int value, std::optional<bool> isGold) {
    if (bf::GameObject* fx = bonusCurrencyObject.Get()) fx->transform().SetPosition(transform().position());
    CurrencyDisplay::CountUp(goldText.Get(), diamondText.Get(), value, isGold);
}

bf::Routine InGameCanvas::ShowHideBonusDiamondAds(int lv) {
    bf::Button* button = bonusDiamondButton.Get();
    // The caller passes the highest level reached, not the current one. At 0 there is no diamond
    // offer, and the routine ends before its first wait.
    if (lv <= 0) {
        if (button) button->gameObject().SetActive(false);
        if (auto* support = supportAdsButton.Get()) support->gameObject().SetActive(false);
        co_return;
    }
    if (!button) co_return;
    button->gameObject().SetActive(true);
    bf::RectTransform* rect = RectOf(&button->gameObject());
    // The button waits at height 200 for two game seconds, then drops to -100 over two more with a
    // bounce.
    if (rect) rect->anchoredPosition = {-250.0f, 200.0f};
    co_await bf::WaitSeconds(2.0f);
    // The button may have been destroyed during the wait, so it is fetched again. The rect sits on
    // the same object, so this check covers it too.
    button = bonusDiamondButton.Get();
    if (!button) co_return;
    if (button->transform().childCount() > 0) {
        if (auto* label = button->transform().GetChild(0)->gameObject().GetComponentInChildren<bf::Text>(true)) {
            label->text = "+" + std::to_string(MainModel::bonusDiamondIngame);
        }
    }
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (tweens && rect) bf::UiTween::AnchorPosY(*tweens, *rect, -100.0f, 2.0f).SetEase(bf::Ease::InBounce);
}

// ---------------------------------------------------------------------------------------------- keys

int InGameCanvas::KeysInFlight() const {
    // A landed key is already part of MainModel::keyTreasure; counting it here as well would send
    // the next key one slot too far.
    return static_cast<int>(std::count_if(keysInFlight.begin(), keysInFlight.end(),
                                          [](const bf::Ref<ObjectKey>& k) { return k && !k->landed; }));
}

// Two keys dropped together go to two slots: the one already flying holds its slot.
int InGameCanvas::KeyTargetSlot() const { return std::min(MainModel::keyTreasure + KeysInFlight(), 2); }

bf::Vec2 InGameCanvas::GetKeyTreasurePos() const {
    // With one key stored and one in flight, KeyTargetSlot gives 2, the third slot; its cap keeps
    // later keys on that slot too. The max guards the cast to an unsigned type against a negative
    // count.
    const auto slot = static_cast<std::size_t>(std::max(0, KeyTargetSlot()));
    // A missing slot gives the origin. Without a main camera the result below stays in screen
    // units instead of world units.
    if (slot >= treasureKeys.size() || !treasureKeys[slot]) return {};
    const VectorIcon* key = treasureKeys[slot].Get();
    const bf::RectF r = bf::RectTransform::LayoutOf(key->gameObject()).ScreenRect();
    const bf::Vec2 screen{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (const bf::Camera* cam = bf::Camera::Main(scene())) return cam->ScreenToWorld(screen);
    return screen;
}

void InGameCanvas::OnUpdateKey() {
    // The counter stays hidden for a player with no keys, and also below the level at which keys
    // start to drop.
    const bool show =
        MainModel::keyTreasure > 0 && PlayerPrefController::GetMaxLevel() >= MainModel::levelDropKeyTreasure;
    SetActive(keyContainer, show);
    for (std::size_t i = 0; i < treasureKeys.size(); ++i) {
        if (VectorIcon* key = treasureKeys[i].Get()) {
            // With two keys stored, slots 0 and 1 get the first sprite and slot 2 the second.
            key->icon = static_cast<int>(i) < MainModel::keyTreasure ? spritesKey[0] : spritesKey[1];
        }
    }
    // A timer left from an earlier change would hide the counter too soon, so each change starts
    // the three seconds afresh. The value 0 means that no timer runs.
    if (delayHideKeyRoutine != 0) StopRoutine(delayHideKeyRoutine);
    delayHideKeyRoutine = StartRoutine(DelayHideKey());
}

void InGameCanvas::OnDropKey(bf::GameObject* key) {
    auto* tweens = engine().GetService<bf::TweenManager>();
    bf::RectTransform* rect = RectOf(key);
    ObjectKey* flight = key ? key->GetComponent<ObjectKey>() : nullptr;
    // Worked out before this key joins keysInFlight; afterwards it would count itself and aim one
    // slot too far.
    const auto slot = static_cast<std::size_t>(KeyTargetSlot());
    // If anything the flight needs is absent, the key is removed and counted at once, so the
    // player still gets it.
    if (!key || !tweens || !rect || !flight || slot >= treasureKeys.size() || !treasureKeys[slot]) {
        if (key) engine().Destroy(key);
        MainController::UpdateKeyTreasure(1);
        return;
    }
    // The counter shows while the key is on its way; the count changes where the key lands.
    SetActive(keyContainer, true);
    // A pending timer could hide the counter in mid-flight. The next OnUpdateKey starts a new one.
    if (delayHideKeyRoutine != 0) StopRoutine(delayHideKeyRoutine);
    delayHideKeyRoutine = 0;
    // The slot's place in the canvas's own units (+y up, from its centre).
    const bf::RectF r = treasureKeys[slot]->ComputeLayout().ScreenRect();
    // The screen rectangle is measured from the top left with y going down, so half the canvas is
    // taken off and y is flipped. On a canvas of 1920 by 1080, for example, a slot centred at
    // (1800, 60) gives the goal (840, 480).
    const bf::Vec2 goal{r.x + r.w * 0.5f - bf::Canvas::Width * 0.5f, bf::Canvas::Height * 0.5f - (r.y + r.h * 0.5f)};
    // Both anchors go to the centre so that anchoredPosition has the same origin as the goal.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 60.0f};
    // It pops up in the middle of the HUD while it waits to fly.
    key->transform().localScale = {0.2f, 0.2f};
    // Runs on real time, so a pop-up that freezes the battle does not leave the key half grown.
    tweens->Scale(key->transform(), bf::Vec2{1.3f, 1.3f}, 0.35f).SetEase(bf::Ease::OutBack).SetRealTime();
    // Drops finished entries so the list does not grow through the battle. The slot chosen above
    // is unaffected, since KeysInFlight skips them anyway.
    std::erase_if(keysInFlight, [](const bf::Ref<ObjectKey>& k) { return !k || k->landed; });
    keysInFlight.emplace_back(flight);
    flight->Move(goal);
}

bf::Routine InGameCanvas::DelayHideKey() {
    // Counts game time, so the counter stays up as long as the battle is frozen.
    co_await bf::WaitSeconds(3.0f);
    SetActive(keyContainer, false);
    // Marks the routine as over, so that the next change does not try to stop one that has already
    // ended.
    delayHideKeyRoutine = 0;
}

// -------------------------------------------------------------------------------------------- banner

void InGameCanvas::ShowWinStreak() {
    const std::string text = win_streak::Text(MainModel::winStreark, MainModel::enemyStatBonus);
    if (bf::Text* t = winStreakText.Get()) {
        t->text = text;
        // An empty text means there is no streak to show, so the plate behind it is hidden too.
        if (bf::Transform* plate = t->transform().parent()) plate->gameObject().SetActive(!text.empty());
    }
    if (bf::Text* t = bannerStreakText.Get()) t->text = text;
}

void InGameCanvas::ShowHideLevelBanner(const std::string& lv, bool toShow) {
    bf::GameObject* banner = levelBanner.Get();
    if (!banner) return;
    bf::Text* text = levelText.Get();
    if (text) text->text = (MainModel::playMode == PlayMode::Zombie ? "Day " : "Level ") + lv;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (tweens) tweens->KillTweensOf(*banner);
    if (!toShow) {
        banner->SetActive(false);
        return;
    }
    banner->SetActive(true);
    bf::RectTransform* rect = RectOf(banner);
    auto* image = banner->GetComponent<bf::Image>();
    // The fade at the end of an earlier showing left the picture and the texts at alpha 0, so each
    // showing has to restore them.
    if (image) image->SetAlpha(1.0f);
    if (text) text->SetAlpha(1.0f);
    bf::Text* streak = bannerStreakText.Get();
    if (streak) streak->SetAlpha(1.0f);
    if (!tweens || !rect) return;
    rect->anchoredPosition = {0.0f, 900.0f};
    // The tweens end seconds later, when the scene may already have changed. The callbacks
    // therefore hold references they can test instead of bare pointers.
    bf::Ref<InGameCanvas> self = this;
    bf::Ref<bf::GameObject> bannerRef = banner;
    bf::Ref<bf::Text> textRef = text;
    bf::Ref<bf::Text> streakRef = streak;
    bf::Ref<bf::Image> imageRef = image;
    // Hands over from the banner to the game once it has faded. In Zombie mode the pop-up for the
    // remaining troops comes before the one for the fence, which OnCloseTroopRemainPopup then
    // opens in its turn. In the other modes the map description opens only on a level that
    // CheckStartLevel accepts.
    auto finish = [self, bannerRef] {
        InGameCanvas* hud = self.Get();
        bf::GameObject* b = bannerRef.Get();
        if (!hud || !b) return;
        if (auto* r = RectOf(b)) r->anchoredPosition = {0.0f, 900.0f};
        if (MainModel::playMode == PlayMode::Zombie) {
            // A pop-up holds the night until it is closed; without one the night goes on.
            if (!PlayerPrefController::GetRemainTroopList().empty() && hud->popupRemainTroop) {
                hud->ShowHidePopup(hud->popupRemainTroop.Get(), true);
            } else if (MainModel::zombieFenceState > 1 && hud->popupFixFence) {
                hud->ShowHidePopup(hud->popupFixFence.Get(), true);
            } else {
                hud->engine().time().timeScale = MainModel::baseTimeScale;
            }
        } else {
            const int map = MainModel::mapConfigManager.GetMapIndexByLevel(hud->level);
            if (MainModel::mapConfigManager.CheckStartLevel(map, hud->level)) {
                hud->ShowHidePopup(hud->popupMapDescription.Get(), true);
            }
        }
        b->SetActive(false);
    };
    // The banner slides from 900 to 80 in one and a half seconds, and only then do its parts fade
    // for another second.
    bf::UiTween::AnchorPosY(*tweens, *rect, 80.0f, 1.5f)
        .SetEase(bf::Ease::OutQuint)
        .OnComplete([tweens, textRef, streakRef, imageRef, finish] {
            if (bf::Text* t = textRef.Get()) bf::UiTween::Fade(*tweens, *t, 0.0f, 1.0f);
            if (bf::Text* t = streakRef.Get()) bf::UiTween::Fade(*tweens, *t, 0.0f, 1.0f);
            if (bf::Image* i = imageRef.Get()) {
                // Only the picture's fade carries finish, so it runs once. The texts fade over the
                // same second and are gone by then.
                bf::UiTween::Fade(*tweens, *i, 0.0f, 1.0f).OnComplete(finish);
            } else {
                finish();
            }
        });
}

// ------------------------------------------------------------------------------------------- pop-ups

void InGameCanvas::ShowHidePopup(bf::GameObject* popup, bool toShow) {
    // Leaves before touching the clock: freezing the battle for a pop-up that does not exist would
    // leave the player nothing to close.
    if (!popup) return;
    SetActive(popupBackground, toShow);
    popup->SetActive(toShow);
    // Closing returns to baseTimeScale and not to 1, so a battle at double speed goes on at double
    // speed. The background, the clock and the flag are shared by all pop-ups, so closing one
    // releases the battle even if another is still up.
    engine().time().timeScale = toShow ? 0.0f : MainModel::baseTimeScale;
    GameController::isPause = toShow;
}

void InGameCanvas::OnOpenDragonChest(const std::vector<DragonReward>& rewards) {
    ShowHidePopup(popupDragonChest.Get(), true);
    if (auto* chest = popupDragonChest ? popupDragonChest->GetComponent<DragonChestUI>() : nullptr)
        chest->UpdateReward(rewards, false);
}
void InGameCanvas::OnCloseDragonChest() { ShowHidePopup(popupDragonChest.Get(), false); }
void InGameCanvas::OnUserLevelUp() { ShowHidePopup(popupUserLevelUp.Get(), true); }
void InGameCanvas::OnClosePopupLevelUp() { ShowHidePopup(popupUserLevelUp.Get(), false); }
void InGameCanvas::OnStatueImmortal() { ShowHidePopup(popupStatueImmortal.Get(), true); }
void InGameCanvas::OnClosePopupImmortal() { ShowHidePopup(popupStatueImmortal.Get(), false); }
void InGameCanvas::OnCloseMapDescription() { ShowHidePopup(popupMapDescription.Get(), false); }
void InGameCanvas::OnClosePopupFixZombieFence() { ShowHidePopup(popupFixFence.Get(), false); }

void InGameCanvas::OnOpenShopIngame() {
    GameSound::Play("ui_click");
    ShowHidePopup(shopIngame.Get(), true);
}

void InGameCanvas::OnCloseTroopRemainPopup() {
    ShowHidePopup(popupRemainTroop.Get(), false);
    // The close above has just released the clock; if the fence pop-up is due, it freezes the
    // battle again at once, so the two are seen one after the other. The condition matches the one
    // used after the banner.
    if (MainModel::zombieFenceState > 1 && popupFixFence) ShowHidePopup(popupFixFence.Get(), true);
}

bool InGameCanvas::CloseTopPopup() {
    // The closers of the pop-ups that are up, the last opened kind first.
    const std::pair<bf::Ref<bf::GameObject>*, void (InGameCanvas::*)()> closers[] = {
        {&shopIngame, nullptr},
        {&popupUserLevelUp, &InGameCanvas::OnClosePopupLevelUp},
        {&popupMapDescription, &InGameCanvas::OnCloseMapDescription},
        {&popupDragonChest, &InGameCanvas::OnCloseDragonChest},
        {&popupFixFence, &InGameCanvas::OnClosePopupFixZombieFence},
        {&popupRemainTroop, &InGameCanvas::OnCloseTroopRemainPopup},
    };
    // The table order is the priority, and one call closes one pop-up. Closing the
    // remaining-troops pop-up may open the fence one, which then waits for the next call. The shop
    // has no closer of its own and is hidden directly.
    for (const auto& [popup, close] : closers) {
        bf::GameObject* go = popup->Get();
        if (!go || !go->activeSelf()) continue;
        if (close) {
            (this->*close)();
        } else {
            ShowHidePopup(go, false);
        }
        return true;
    }
    // On false, the Escape handling goes on to the immortal offer and then to the pause panel.
    // That offer is left out of the table because the handler closes it through PopupImmortal.
    return false;
}

// Whichever statue falls, the battle can no longer be paused from the HUD, so both arguments are
// ignored.
void InGameCanvas::OnStatueFall(bf::Transform*, bool) { SetActive(pauseButton, false); }

// ------------------------------------------------------------------------------------- pause, resume

void InGameCanvas::OnPauseButtonClicked() {
    GameSound::Play("ui_click");
    if (GameController* gc = gameController.Get()) gc->PauseGame();
}

// Asks whether the pause panel is up. GameController::isPause would not do, because ShowHidePopup
// sets it for other windows as well.
bool InGameCanvas::IsPaused() const { return pausePanel && pausePanel->activeSelf(); }

void InGameCanvas::OnResumeButtonClicked() {
    resumeCounter += 1;
    // The first two resumes of a battle are immediate; from the third on, Resume runs as the
    // follow-up of an interstitial. OnStart sets the counter back to 0.
    if (resumeCounter <= 2) {
        Resume();
        return;
    }
    bf::Ref<InGameCanvas> self = this;
    RequestInterstitial(
        "RESUME_LEVEL",
        [self] {
            if (self) self->Resume();
        },
        InterstitialTracking("RESUME_LEVEL"));
}

void InGameCanvas::Resume() {
    // The battle goes on at once, while the panel is still sliding away.
    GameController::isPause = false;
    GameSound::Play("ui_click");
    engine().time().timeScale = MainModel::baseTimeScale;
    bf::GameObject* panel = pausePanel.Get();
    if (!panel) return;
    bf::Ref<bf::GameObject> panelRef = panel;
    bf::Ref<GameController> gc = gameController;
    auto hide = [panelRef, gc] {
        if (bf::GameObject* p = panelRef.Get()) p->SetActive(false);
        if (GameController* g = gc.Get()) g->StopAllRoutines();
    };
    auto* tweens = engine().GetService<bf::TweenManager>();
    bf::RectTransform* frame =
        panel->transform().childCount() > 0 ? RectOf(&panel->transform().GetChild(0)->gameObject()) : nullptr;
    // Without a frame to move or a tween service the panel is hidden directly, so it can never
    // stay over a running battle.
    if (!tweens || !frame) {
        hide();
        return;
    }
    // A slide still running on the frame would fight with the new one over its position.
    tweens->KillTweensOf(*frame);
    frame->anchoredPosition = {0.0f, 100.0f};
    // Moves the frame from 100 to 900 in a quarter of a second of real time, so double speed does
    // not shorten it.
    bf::UiTween::AnchorPosY(*tweens, *frame, 900.0f, 0.25f).SetRealTime().OnComplete(hide);
}

void InGameCanvas::OnSpeedUp() {
    // A reference to the engine's own clock, so assigning to it changes the speed right away.
    // baseTimeScale is changed along with it; otherwise the next pop-up or pause would bring back
    // the old speed.
    float& scale = engine().time().timeScale;
    VectorIcon* icon = x2Button.Get();
    if (scale == 1.0f) {
        scale = 2.0f;
        MainModel::baseTimeScale = 2.0f;
        if (icon) icon->icon = x2Sprite[0];
    } else if (scale == 2.0f) {
        scale = 1.0f;
        MainModel::baseTimeScale = 1.0f;
        if (icon) icon->icon = x2Sprite[1];
    } else {
        // A frozen clock stays frozen: pressing the speed button or Tab while a window is up must
        // not set the battle going.
        scale = 0.0f;
    }
}

void InGameCanvas::OnControlSoundClick(bool music) {
    bf::Button* button = (music ? musicControlButton : soundControlButton).Get();
    // The button needs two children in fixed order: first the picture for muted, then the one for
    // playing.
    if (!button || button->transform().childCount() < 2) return;
    bf::GameObject& muted = button->transform().GetChild(0)->gameObject();
    bf::GameObject& playing = button->transform().GetChild(1)->gameObject();
    // The visible picture serves as the state. If the muted one is up, this click turns the sound
    // on: the pictures swap and the mute call below receives false.
    const bool unmute = muted.activeSelf();
    muted.SetActive(!unmute);
    playing.SetActive(unmute);
    if (music) {
        SoundManager::MuteMusic(!unmute, true);
    } else {
        SoundManager::MuteSound(!unmute, true);
    }
}

// ------------------------------------------------------------------------------------------- leaving

void InGameCanvas::StopBattleRoutines() {
    if (GameController* gc = gameController.Get()) gc->StopAllRoutines();
}

void InGameCanvas::LoadMenuOnPanel(int panel) {
    // These static fields carry the choice of panel across the scene change, so they are set
    // before the load begins.
    MainModel::loadMenuFromGame = true;
    MainMenu::panelToShow = panel;
    SceneLoader::LoadMenuScene();
}

void InGameCanvas::OnQuitButtonClick(bool) {
    GameSound::Play("ui_click");
    // Both ways end in QuitToMenu; the setting only decides whether an interstitial comes first.
    if (!MainModel::showIntersAtHome) {
        QuitToMenu();
        return;
    }
    bf::Ref<InGameCanvas> self = this;
    RequestInterstitial(
        "QUIT",
        [self] {
            if (self) self->QuitToMenu();
        },
        InterstitialTracking("QUIT"));
}

void InGameCanvas::QuitToMenu() {
    // The menu runs at the game speed, never frozen by the battle it came from.
    engine().time().timeScale = MainModel::baseTimeScale;
    GameController::isPause = false;
    // With fewer than three levels completed, the menu opens without a chosen panel. After that, a
    // Zombie battle leads to panel 1 and any other to panel 0.
    if (PlayerPrefController::GetCompletedLevel() < 3) {
        SceneLoader::LoadMenuScene();
        StopBattleRoutines();
        return;
    }
    LoadMenuOnPanel(MainModel::playMode == PlayMode::Zombie ? 1 : 0);
}

void InGameCanvas::OnNextLevelButtonClicked() {
    // The exit takes two real seconds or more, during which the button or its key can be pressed
    // again. The flag, shared with RetryLevel, keeps NextLevel from running twice.
    if (leaving_) return;
    leaving_ = true;
    GameSound::Play("ui_click");
    if (GameController* gc = gameController.Get()) gc->NextLevel();
    const int completed = PlayerPrefController::GetCompletedLevel();
    // The first case that fits wins. With three levels completed and three keys, the player goes
    // to panel 4 even if nextLevelBackToMain is set; with two completed, the same keys change
    // nothing and the next level loads.
    if (MainModel::playMode == PlayMode::Zombie) {
        StartRoutine(DelayLoadPanel(1));
    } else if (completed > 2 && MainModel::keyTreasure > 2) {
        StartRoutine(DelayLoadPanel(4));
    } else if (completed > 2 && MainModel::nextLevelBackToMain) {
        StartRoutine(DelayLoadPanel(0));
    } else {
        StartRoutine(DelayNextLevel());
    }
}

bf::Routine InGameCanvas::DelayNextLevel() {
    // Waits in real time, so a battle frozen at its end cannot hold up the exit.
    co_await bf::WaitRealSeconds(2.0f);
    // With x2Reward set, the interstitial is left out and the scene loads directly.
    if (GameController::x2Reward) {
        ReloadGameScene();
        co_return;
    }
    bf::Ref<InGameCanvas> self = this;
    RequestInterstitial(
        "NEXT_LEVEL",
        [self] {
            if (self) self->ReloadGameScene();
        },
        InterstitialTracking("NEXT_LEVEL"));
}

bf::Routine InGameCanvas::DelayLoadPanel(int panelIndex) {
    co_await bf::WaitRealSeconds(2.0f);
    // Released before the menu loads, as in QuitToMenu, because the time scale belongs to the
    // engine and would carry over into the menu.
    engine().time().timeScale = MainModel::baseTimeScale;
    GameController::isPause = false;
    if (GameController::x2Reward) {
        LoadMenuOnPanel(panelIndex);
        co_return;
    }
    bf::Ref<InGameCanvas> self = this;
    RequestInterstitial(
        "NEXT_LEVEL",
        [self, panelIndex] {
            if (self) self->LoadMenuOnPanel(panelIndex);
        },
        InterstitialTracking("NEXT_LEVEL"));
}

void InGameCanvas::RestartLevel() {
    GameSound::Play("ui_click");
    TrackingManager::RestartLevel(PlayerPrefController::GetLevel());
    // Must come before the save, so that keys found in the abandoned try are not kept. A level
    // begun with one key and restarted after finding a second is saved with one.
    MainModel::keyTreasure = keyQuantity;
    MainModel::SaveAllInfor();
    bf::Ref<InGameCanvas> self = this;
    RequestInterstitial(
        "ads_restart_level",
        [self] {
            // The HUD runs the reload as its own routine, so it has to be still alive when the ad
            // ends.
            if (self) self->StartRoutine(self->DelayReload(0.2f));
        },
        InterstitialTracking("ads_restart_level"));
}

bf::Routine InGameCanvas::DelayReload(float seconds) {
    co_await bf::WaitRealSeconds(seconds);
    ReloadGameScene();
}

void InGameCanvas::RetryLevel() {
    if (leaving_) return;
    leaving_ = true;
    GameSound::Play("ui_click");
    // Leads to panel 1 of the menu, with the same delay and ad as after a win, and not straight
    // back into the battle.
    StartRoutine(DelayLoadPanel(1));
}

void InGameCanvas::ReloadGameScene() {
    SceneLoader::LoadGameScene(false);
    // The new battle would otherwise inherit a clock frozen by the pause or end panel.
    engine().time().timeScale = MainModel::baseTimeScale;
    StopBattleRoutines();
}

// ----------------------------------------------------------------------------------------- ads

bool InGameCanvas::RequestRewarded(const std::string& placement, GameConstant::GameCallback doAction,
                                   GameConstant::GameCallback trackingAction) {
    AdsManager::ShowVideoReward(placement, {}, std::move(doAction), std::move(trackingAction));
    // The result says only that an ad is on screen right after the request, not that it will pay
    // out.
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdShowing();
}

void InGameCanvas::RequestInterstitial(const std::string& placement, GameConstant::GameCallback doAction,
                                       GameConstant::GameCallback trackingAction) {
    AdsManager::ShowInterstitial(placement, std::move(doAction), std::move(trackingAction));
}

void InGameCanvas::OnSupportAdsClick() {
    if (SupportAdsButton* support = supportAdsButton.Get()) {
        // Copied before the request because the follow-up below calls Init on the same button. The
        // troops are not spawned here but by the payout handler set up in Start.
        ingameSupportTroopType = support->troopType;
        ingameSupportTroopAmount = support->amount;
    }
    bf::Ref<InGameCanvas> self = this;
    RequestRewarded(
        "ads_support_in_game",
        [self] {
            InGameCanvas* hud = self.Get();
            if (!hud) return;
            if (SupportAdsButton* support = hud->supportAdsButton.Get()) support->Init();
        },
        [] {
            MainModel::CountWatchedAd();
            TrackingManager::WatchAdsIngameTroop();
        });
}

void InGameCanvas::OnBonusDiamondClick(bool isInGame) {
    bf::Ref<InGameCanvas> self = this;
    bf::Button* button = bonusDiamondButton.Get();
    // Hiding the button does not destroy it, so the reference can still give the place for the
    // effect when the video ends.
    bf::Ref<bf::GameObject> at = button ? &button->gameObject() : nullptr;
    // Hidden before the video is requested, so the same offer cannot be pressed twice.
    if (button) button->gameObject().SetActive(false);
    RequestRewarded(isInGame ? "ads_bonus_diamond_in_game" : "ads_bonus_diamond_iap", nullptr, [self, at, isInGame] {
        MainModel::CountWatchedAd();
        // The diamonds are added without looking at the HUD, so they do not depend on its still
        // being there; only the effect does.
        MainModel::UpdateTotalDiamond(
            static_cast<int>(isInGame ? MainModel::bonusDiamondIngame : MainModel::bonusDiamond));
        InGameCanvas* hud = self.Get();
        if (hud && hud->diamondEff && at) {
            hud->engine().Instantiate(*hud->diamondEff, at->transform().position());
        }
        if (isInGame) {
            TrackingManager::WatchAdsIngameDiamond();
        } else {
            TrackingManager::WatchAdsIAPDiamond();
        }
    });
}

void InGameCanvas::OnBonusGoldClick(bool) {
    // The callback only counts and tracks the video; no gold is added in it.
    RequestRewarded("ads_bonus_gold_iap", nullptr, [] {
        MainModel::CountWatchedAd();
        TrackingManager::WatchAdsIAPGold();
    });
}

void InGameCanvas::OnX2GoldClick() {
    GameSound::Play("ui_click");
    const bf::Screen* screen = bf::Screen::Of(engine());
    // Without internet no video can be fetched, so the button acts as the next-level button
    // instead of leading nowhere.
    if (screen && !screen->internetReachable()) {
        OnNextLevelButtonClicked();
        return;
    }
    RequestRewarded("ads_x2_level_reward", nullptr, [] {
        MainModel::CountWatchedAd();
        TrackingManager::WatchAdsWinX2();
    });
}

void InGameCanvas::OnX2Reward() {
    bf::Button* button = x2RewardButton.Get();
    if (!button) return;
    // The reward can be doubled once, so the button stops responding and is dimmed below.
    button->interactable = false;
    bf::Transform& t = button->transform();
    if (t.childCount() < 2) return;
    auto* first = t.GetChild(1)->gameObject().GetComponent<bf::Graphic>();
    // The second child's colour at alpha 0.3 serves for the label and for the children after it;
    // white stands in if that child has no graphic.
    const bf::Color dim = (first ? first->color : bf::Color::White()).WithAlpha(0.3f);
    if (auto* label = t.GetChild(0)->gameObject().GetComponentInChildren<bf::Text>(true)) label->color = dim;
    // Child 0 is left out because it holds the label dimmed above. The second bound allows for
    // buttons with fewer children.
    for (int i = 1; i <= 3 && i < t.childCount(); ++i) {
        if (auto* g = t.GetChild(i)->gameObject().GetComponent<bf::Graphic>()) g->color = dim;
    }
}

void InGameCanvas::OnNoAds(const std::string&) {
    bf::RectTransform* rect = RectOf(noAdsNotice.Get());
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!rect || !tweens) return;
    noAdsNotice->SetActive(true);
    // One sequence owns the slide: a second request restarts it, so its slide-back cannot hide the new one.
    tweens->KillTweensOf(*rect);
    // Each notice starts from its hidden height, even if the last one was cut off halfway; x stays
    // as laid out.
    rect->anchoredPosition = {rect->anchoredPosition.x, NOTICE_OFF_Y};
    // Half a second in, NOTICE_SECONDS at rest, half a second out. Real time lets the notice come
    // and go while a pop-up has frozen the battle.
    tweens->CreateSequence(rect)
        .Append(bf::UiTween::AnchorPosY(*tweens, *rect, NOTICE_SHOWN_Y, 0.5f))
        .AppendInterval(NOTICE_SECONDS)
        .Append(bf::UiTween::AnchorPosY(*tweens, *rect, NOTICE_OFF_Y, 0.5f))
        .SetRealTime();
}
