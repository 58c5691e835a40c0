#pragma once
// EnemyController: the enemy's army in one battle: its gold, population, order, living units, troop
// templates, anchors and the strength records of the level's spawn plan. Every enemy unit is a child of its
// object, and the army's DefencePositionConfig sits beside it.
//
// This holds the army's state and what its units and the battle flow use. The computer's buying plan and
// its order rules are not here yet: orders are given with SetStatus and troops placed with SpawnTroop.
#include <optional>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/battle/ComponentEvent.hpp"
#include "game/core/EnemySpawnerConfig.hpp"
#include "game/core/GameTypes.hpp"

class CharacterController2D;

class EnemyController : public bf::Component {
    BF_COMPONENT(EnemyController)
public:
    float coins = 0.0f;
    int numberOfTroops = 0;
    std::vector<bf::Ref<bf::GameObject>> troopTemplate;
    bf::Ref<bf::GameObject> homePos, defencePos, oppositeStatue, border, oppositeBorder;
    ArmyStatus armyStatus = ArmyStatus::Defence;
    std::vector<bf::Ref<CharacterController2D>> enemySpawnedTroops;
    std::optional<EnemySpawnerConfig> spawnerConfig;
    std::vector<EnemyCharacterLevelConfig> enemyCharacterLevelConfigs;
    ComponentEvent<ArmyStatus> changeStatusEvent;

    void AddCoins(float value) { coins += value; }
    // Takes the level's plan and its strength records, and sets up the templates' stats with them.
    void SetSpawnerConfig(const EnemySpawnerConfig& config);
    // Stats of every template: ratio 1, then every matching strength record in turn (the last one wins).
    void SetupStats();
    // Places one unit of the troop type at home (counted in the population); null without a template.
    CharacterController2D* SpawnTroop(int troopType);
    // Changes the order and tells every unit.
    void SetStatus(ArmyStatus status);

    bf::Vec2 GetHomePos() const;
    bf::Vec2 GetDefencePos() const;
    bf::Vec2 GetOppositeStatuePos() const;
    bf::Vec2 GetBorderPos() const;
    bf::Vec2 GetOppositeBorderPos() const;

    void Awake() override;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
