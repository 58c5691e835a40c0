#pragma once
// EnemyController: the computer's army on the right of a normal battle. It has no look-ahead: it buys the
// troops of the level's spawn plan strictly in plan order, one attempt each time it receives gold, switches
// between Defence and Attack by a few fixed rules that compare its population with the player's, now and
// then drops a treasure key when one of its troops dies, and raises two archer towers the first time its
// statue is hit (from level 3). Every enemy unit is a child of its object, and the army's
// DefencePositionConfig sits beside it.
//
// The army works on its own copy of the plan, so the level table never holds the marks of a battle.
#include <vector>

#include "engine/core/Core.hpp"
#include "game/battle/ComponentEvent.hpp"
#include "game/core/OwnedSubscriptions.hpp"
#include "game/core/EnemySpawnerConfig.hpp"
#include "game/core/GameTypes.hpp"

class CharacterController2D;
class GameController;
class PlayerController;

class EnemyController : public bf::Component {
    BF_COMPONENT(EnemyController)
public:
    float coins = 0.0f;
    int numberOfTroops = 0;
    // Indexed by troop type like the player's: 0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant,
    // 6 Archer tower; null where none.
    std::vector<bf::Ref<bf::GameObject>> troopTemplates;
    bf::Ref<bf::GameObject> homePos, defencePos, oppositeStatue, border, oppositeBorder;
    EnemySpawnerConfig enemySpawnerConfig;
    int maxKeyDropable = 1;
    bf::Ref<bf::GameObject> keyTreasure;   // the flying key's template (optional)
    bf::Ref<bf::GameObject> inGameCanvas;  // the HUD the key is created on (optional)
    ArmyStatus armyStatus = ArmyStatus::Defence;
    float timeToGoBack = 10.0f;
    std::vector<bf::Ref<CharacterController2D>> enemySpawnedTroops;
    bool archerTowerSpawned = false;
    bf::Ref<GameController> gameController;
    bf::Ref<PlayerController> playerController;
    int keyDropped = 0;
    float prepareTime = 0.0f;
    float prepareTimer = 0.0f;
    int tempKeyQuantity = 0;
    std::vector<EnemyCharacterLevelConfig> enemyCharacterLevelConfigs;
    std::vector<bf::Ref<bf::GameObject>> myArcherTower;

    ComponentEvent<ArmyStatus> changeStatusEvent;
    // A key left the army: the created key object (null without a template or HUD). The HUD flies it to
    // its key counter and credits it on arrival; when nobody listens the key is credited at once.
    ComponentEvent<bf::GameObject*> dropKeyEvent;
    // An enemy unit died on level 1 (the tutorial listens).
    static inline bf::Event<> troopDeadEvent;

    // Takes the level's plan and its strength records, and sets up the templates' stats with them.
    void SetSpawnerConfig(const EnemySpawnerConfig& config);
    // Stats of every template: ratio 1, then every matching strength record in turn (the last one wins).
    void SetupStats();
    // One purchase attempt: the first plan entry not yet bought, and nothing behind it.
    void OnCoinAdded();
    // Buys one unit of the class at home: refused during the opening delay, without the gold or over the
    // battle's troop cap.
    bool SpawnTroop(CharacterClass characterClass);
    // Places one unit of the troop type at `at` without gold or cap (purchases, tests); counted in the
    // population (its class's troop value) and the list of living units. Null without a template.
    CharacterController2D* PlaceTroop(int troopType, bf::Vec2 at);
    void OnPlayerChangeStatus(ArmyStatus playerStatus);
    // Called by every enemy unit when it dies, after it left the list and gave back its population.
    void OnTroopDead();
    void SetArmyStatus(ArmyStatus status);
    // Waits timeToGoBack seconds, then goes back to Defence.
    void GoHome();
    void DropKey();
    // From level 3, the first call raises two towers (troop type 6) that come out to the border.
    void SpawnArcherTower();
    void RemoveArcherTowers();
    void ReleaseDefPos();
    void AddCoins(float value) { coins += value; }
    void UpdateNumberOfTroop(int value) { numberOfTroops += value; }

    bf::Vec2 GetHomePos() const;
    bf::Vec2 GetDefencePos() const;
    bf::Vec2 GetOppositeStatuePos() const;
    bf::Vec2 GetBorderPos() const;
    bf::Vec2 GetOppositeBorderPos() const;
    bf::GameObject* GetOppositeStatue() const { return oppositeStatue.Get(); }
    float GetCoins() const { return coins; }
    void SetStartCoin(float bonus) { coins = bonus + 500.0f; }
    const std::vector<EnemyCharacterLevelConfig>& GetEnemyCharacterLevelConfig() const {
        return enemyCharacterLevelConfigs;
    }
    void ClearAnimationTracks();

    // Population places of a troop type as this army counts them at purchase.
    static int TroopValueOfType(int troopType);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bf::Routine GoHomeRoutine();
    float MinY() const;
    float MaxY() const;

    OwnedSubscriptions subscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/PlayerController.hpp"
