#pragma once
// GameController: one battle. Starts the level when the battle HUD announces the start, pays the passive
// income to both sides, answers the pause request, and turns the fall of a statue into the end of the
// battle: books the win or loss, advances the level and shows the end panel 1.5 s later with game time
// frozen. Exactly one lives in every battle scene.
#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"
#include "game/battle/TextSpawner.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Button;
}
class PlayerController;
class EnemyController;
class Health;
class LevelConfig;

class GameController : public bf::Component {
    BF_COMPONENT(GameController)
public:
    int level = 0;
    int maxTroop = 50;
    float timeToAddCoin = 5.0f;
    int coinToAdd = 10;
    bf::Ref<bf::GameObject> playerStatue, enemyStatue;
    // The HUD's panels and buttons (all optional).
    bf::Ref<bf::GameObject> winPanel, losePanel, pausePanel, tutorial;
    bf::Ref<bf::GameObject> pauseButton, goHomeButton, idleButton;
    // The HUD (an IBattleHud: the level banner) and its troop bar (an ITroopBar); both optional.
    bf::Ref<bf::Component> inGameCanvas, buyTroopUI;
    float minY = -4.0f;
    float maxY = 1.0f;
    bf::Ref<PlayerController> player;
    bf::Ref<EnemyController> enemy;
    float addCoinTimer = 0.0f;
    bool playerBoughtMiner = false;
    const LevelConfig* levelConfig = nullptr;
    int keyQuantity = 0;
    // The view every unit's damage numbers stay inside: one lookup of the main camera for the whole battle.
    TextSpawner::View numbersView;

    static inline bool isPause = false;
    static inline bool x2Reward = false;
    static inline bf::Event<> x2RewardEvent;
    static inline bf::Event<int, int> spawnSupportEvent;

    void OnStart();
    void AddCoin(int value);
    void OnWinSurvivalDay();
    // Books the battle's result and opens its end panel, once: whatever falls after the first result (the
    // other statue during the collapse, the last zombie after the player's statue) changes nothing.
    void ShowEndGamePanel(bool isPlayerWin);
    void PauseGame();
    void OnPauseButtonClicked();
    void OnPlayerBuyMiner() { playerBoughtMiner = true; }
    int GetLevel() const { return level; }
    int GetMaxTroop() const { return maxTroop; }
    const LevelConfig& Config() const;
    int GetLevelReward() const;
    void NextLevel();
    static void X2Reward();
    static void SpawnSupport(int troopType, int amount);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bf::Routine ShowPanel(bf::Ref<bf::GameObject> panelToShow, bf::Ease easing, bool pauseGame, bool isEndgame);
    void ShowLevelBanner(bool toShow);
    bf::Ref<Health> playerHealth_, enemyHealth_;
    bool battleOver_ = false;
    OwnedSubscriptions subscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/EnemyController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
