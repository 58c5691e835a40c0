/*
 * Runs a battle from setup to result. Awake finds the armies and statue health and subscribes to
 * hub events; the start event then loads the level's plan, banner and lesson. From then on, Update
 * pays both armies on a game-time timer, so freezing the time scale also stops their income. The
 * battle closes through ShowEndGamePanel or OnWinSurvivalDay, which share the battleOver_ latch,
 * store progress and start ShowPanel.
 */
#include "game/battle/GameController.hpp"

#include <string>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/IBattleHud.hpp"
#include "game/battle/ITroopBar.hpp"
#include "game/battle/ITutorial.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/Statue.hpp"
#include "game/core/LevelConfig.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/TrackingManager.hpp"

void GameController::Awake() {
    levelConfig = &MainModel::levelConfig;
    isPause = false;
    // A battle always starts at the game speed, whatever the scene before it left behind (a won battle
    // leaves time frozen).
    engine().time().timeScale = MainModel::baseTimeScale;
    if (!player) player = scene().FindObjectOfType<PlayerController>(true);
    if (!enemy) enemy = scene().FindObjectOfType<EnemyController>(true);
    if (auto* s = playerStatue.Get()) playerHealth_ = s->GetComponent<Health>();
    if (auto* s = enemyStatue.Get()) enemyHealth_ = s->GetComponent<Health>();
    // The flag is static, since X2Reward sets it without an instance, so a doubled reward would
    // carry over into the next battle without this reset.
    x2Reward = false;
    playerBoughtMiner = false;
    battleOver_ = false;
    // The key count on entry. A defeat writes it back, which undoes whatever keys were credited
    // during the battle.
    keyQuantity = PlayerPrefController::GetKeyTreasure();
    subscriptions_.Add(MainController::startGameEvent.Subscribe([this] { OnStart(); }));
    // A lost battle without a miner is reported apart, so the purchase of one is remembered here.
    subscriptions_.Add(MainController::playerBuyMinerEvent.Subscribe([this] { OnPlayerBuyMiner(); }));
    // The ad layer sits below the battle: a paid doubled-reward video is paid here.
    subscriptions_.Add(AdsManager::rewardPayoutEvent.Subscribe([](const std::string& placement) {
        if (placement == AdsManager::ADS_X2_LEVEL_REWARD) X2Reward();
    }));
}

// The hub events are static and outlive this object, and some handlers capture `this`, so they
// have to be dropped here.
void GameController::OnDestroy() { subscriptions_.Clear(); }

// Falls back to the shared table while Awake has not yet set the pointer.
const LevelConfig& GameController::Config() const { return levelConfig ? *levelConfig : MainModel::levelConfig; }

void GameController::OnStart() {
    // Survival mode returns before `level` is read, so it takes no spawn plan, troop bar limits or
    // lesson from the level table.
    if (MainModel::playMode == PlayMode::Zombie) {
        SoundManager::PlaySound("music_zombie_ingame", true, true);
        if (auto* p = player.Get()) p->SpawnSupport(3, 2, true);
        if (auto* hud = dynamic_cast<IBattleHud*>(inGameCanvas.Get())) {
            hud->ShowHideLevelBanner(std::to_string(MainModel::zombieLevel + 1), true);
        }
        subscriptions_.Add(MainController::winSurvivalDay.Subscribe([this] { OnWinSurvivalDay(); }));
        return;
    }
    level = PlayerPrefController::GetLevel();
    const LevelConfig& table = Config();
    // A level outside the table leaves the enemy without a new plan or starting gold instead of
    // reading past the end.
    if (EnemyController* e = enemy.Get(); e && level >= 0 && level < table.NumberOfConfig()) {
        e->SetSpawnerConfig(table.GetSpawnerConfig(level));
        // Replaces the enemy's gold rather than adding to it: a bonus of 200 starts it with 700.
        e->coins = table.GetEnemyBonusCoin(level) + 500.0f;
    }
    if (auto* bar = dynamic_cast<ITroopBar*>(buyTroopUI.Get()); bar && level >= 0 && level < table.NumberOfConfig()) {
        bar->Deactivate(table.GetDeactivateIndexs(level, PlayerPrefController::GetMaxLevel()));
    }
    if (level > 3) PlayerPrefController::SetUpgradeTutDone(1);
    // Only a player who has not finished the lessons gets them; a veteran come round to level 0 or 1 plays
    // those levels like any other.
    const bool lesson = MainModel::LessonDue(level);
    // The first lesson leaves early, so it gets no banner and no support troops, and its pause,
    // home and idle buttons are hidden.
    if (level == 0 && lesson) {
        if (auto* t = tutorial.Get()) t->SetActive(true);
        for (auto* b : {pauseButton.Get(), goHomeButton.Get(), idleButton.Get()}) {
            if (b) b->SetActive(false);
        }
        SoundManager::PlaySound("music_war", true, true);
        TrackingManager::StartLevel(level);
        return;
    }
    if (auto* t = tutorial.Get()) {
        t->SetActive(lesson);
        // The second lesson opens waiting for the enemy's first attack.
        if (auto* steps = lesson ? t->GetComponent<ITutorial>() : nullptr) {
            steps->SetStep(7);
            steps->DoStep();
        }
    }
    ShowLevelBanner(true);
    if (auto* p = player.Get()) p->SpawnSupport(3, 2, true);
    SoundManager::PlaySound("music_war", true, true);
    TrackingManager::StartLevel(level);
}

void GameController::Update() {
    addCoinTimer += engine().time().deltaTime;
    // AddCoin sets the timer back to zero, so any overshoot is dropped: with a period of 5, a
    // timer at 5.02 loses 0.02 seconds.
    if (addCoinTimer >= timeToAddCoin) AddCoin(coinToAdd);
}

void GameController::AddCoin(int value) {
    if (auto* p = player.Get()) p->AddCoins(static_cast<float>(value));
    if (auto* e = enemy.Get()) {
        e->AddCoins(static_cast<float>(value));
        // Must follow AddCoins, because the purchase attempt needs the new gold. Each payment
        // gives the enemy one attempt, so the payment period also paces its spawning.
        e->OnCoinAdded();
    }
    addCoinTimer = 0.0f;
    if (auto* s = playerStatue.Get()) {
        if (auto* statue = s->GetComponent<Statue>()) statue->ShowGoldText(value);
    }
}

void GameController::ShowEndGamePanel(bool isPlayerWin) {
    // Only the first result counts. A second call would change the streak and report the level
    // again.
    if (battleOver_) return;
    battleOver_ = true;
    SoundManager::StopMusic();
    if (isPlayerWin) {
        MainModel::winStreark += 1;
        PlayerPrefController::SetWinStreark(MainModel::winStreark);
        PlayerPrefController::SetCompletedLevel(level);
        int next = level + 1;
        // Wraps past the last level: with 10 levels, winning level 9 gives 10, which is above 9,
        // so the next is 0.
        if (next > Config().NumberOfConfig() - 1) next = 0;
        MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(next);
        // Only the profile moves on. `level` still names the battle just won, which the tracking
        // below and GetLevelReward rely on.
        PlayerPrefController::SetLevel(next);
        if (!MainModel::PassDay() && MainModel::playMode == PlayMode::Normal) {
            MainModel::UpdateDailyRecord(DailyQuestType::CompleteLevel, 1);
        }
        TrackingManager::CompleteLevel(level);
        SoundManager::PlaySound("music_victory", false);
        StartRoutine(ShowPanel(winPanel, bf::Ease::OutQuad, false, true));
    } else {
        MainModel::keyTreasure = keyQuantity;
        PlayerPrefController::SetKeyTreasure(keyQuantity);
        MainModel::winStreark = 0;
        PlayerPrefController::SetWinStreark(0);
        if (MainModel::playMode == PlayMode::Zombie) {
            TrackingManager::FailLevelZombie(MainModel::zombieLevel);
        } else {
            TrackingManager::FailLevel(level);
            if (!playerBoughtMiner) TrackingManager::LoseWithoutMiner();
        }
        PlayerPrefController::SetRemainTroop("");
        SoundManager::PlaySound("music_lose", false);
        StartRoutine(ShowPanel(losePanel, bf::Ease::OutQuad, false, true));
    }
}

void GameController::OnWinSurvivalDay() {
    if (battleOver_) return;
    battleOver_ = true;
    // Keeps the day just played, because zombieLevel has already moved on when the completion is
    // tracked.
    const int d = MainModel::zombieLevel;
    // With 5 days, finishing day index 4 gives 5, which is above 4, so the count restarts at 0.
    MainModel::zombieLevel = d + 1 > Config().NumberOfZombieConfig() - 1 ? 0 : d + 1;
    MainModel::SaveAllInfor();
    SoundManager::PlaySound("music_victory", false);
    StartRoutine(ShowPanel(winPanel, bf::Ease::OutQuad, false, true));
    TrackingManager::CompleteLevelZombie(d);
}

// The panel reference is taken by value so that the coroutine holds its own copy across the wait.
bf::Routine GameController::ShowPanel(bf::Ref<bf::GameObject> panelToShow, bf::Ease easing, bool pauseGame, bool) {
    // End panels let the battle run on for 1.5 seconds before the freeze; a pause freezes at once.
    if (!pauseGame) co_await bf::WaitSeconds(1.5f);
    engine().time().timeScale = 0.0f;
    bf::GameObject* panel = panelToShow.Get();
    if (!panel) co_return;
    panel->SetActive(true);
    if (panel == pausePanel.Get() && panel->transform().childCount() > 0) {
        auto* tweens = engine().GetService<bf::TweenManager>();
        bf::GameObject& frame = panel->transform().GetChild(0)->gameObject();
        if (!tweens) co_return;
        // A panel frame is laid out by its rectangle; anything else moves by its transform.
        if (auto* rect = frame.GetComponent<bf::RectTransform>()) {
            // Time is already frozen here, so the slide has to run on real time or the frame would
            // never move.
            bf::UiTween::AnchorPosY(*tweens, *rect, -100.0f, 0.5f).SetEase(easing).SetRealTime();
        } else {
            tweens->LocalMoveY(frame.transform(), -100.0f, 0.5f).SetEase(easing).SetRealTime();
        }
    }
}

void GameController::ShowLevelBanner(bool toShow) {
    if (auto* hud = dynamic_cast<IBattleHud*>(inGameCanvas.Get())) {
        // Numbered from 1 for the player, as the menu and the level map number them.
        hud->ShowHideLevelBanner(toShow ? std::to_string(level + 1) : std::string(), toShow);
    }
}

void GameController::PauseGame() {
    isPause = true;
    StartRoutine(ShowPanel(pausePanel, bf::Ease::OutQuint, true, false));
    ShowLevelBanner(false);
}

void GameController::OnPauseButtonClicked() { engine().time().timeScale = 0.0f; }

int GameController::GetLevelReward() const {
    // `level` comes from the stored profile, which is range-checked when read; a table changed since then
    // must still not be read past its end.
    if (level < 0 || level >= Config().NumberOfConfig()) return 0;
    return Config().GetGoldReward(level);
}

// Pays for the level just won, although the profile already points to the next one. A reward of
// 100 becomes 200 when the doubling video was paid out.
void GameController::NextLevel() {
    int reward = GetLevelReward();
    if (x2Reward) reward *= 2;
    MainModel::BonusCurrency(reward, true);
}

// Only marks the doubling and tells listeners; the gold itself is added in NextLevel.
void GameController::X2Reward() {
    x2Reward = true;
    x2RewardEvent.Raise();
}

void GameController::SpawnSupport(int troopType, int amount) { spawnSupportEvent.Raise(troopType, amount); }
