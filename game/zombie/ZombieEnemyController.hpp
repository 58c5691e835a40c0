#pragma once
// ZombieEnemyController: the wave director of a survival day, in the place of the enemy army. It takes the
// day's plan by MainModel::zombieLevel, waits out the preparation time, then releases the day's zombies
// one per interval from the right end, each on one of five lanes. It counts the kills (the lifetime count
// and the best score are saved at every kill); when the last zombie of the day falls it stores the
// surviving troops and announces the won day 2 s later.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/EnemySpawnerConfig.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class ZombieController2D;
class PlayerController;

class ZombieEnemyController : public bf::Component {
    BF_COMPONENT(ZombieEnemyController)
public:
    static constexpr float WIN_DELAY = 2.0f;

    std::vector<bf::Ref<bf::GameObject>> zombieTemplates;
    bf::Ref<bf::GameObject> homePos;
    bf::Ref<bf::GameObject> oppositeStatue, oppositeBorder;
    std::vector<bf::Ref<ZombieController2D>> enemySpawnedTroops;
    bf::Ref<PlayerController> playerController;
    EnemySpawnerConfig enemySpawnerConfig;
    float prepareTime = 0.0f;
    float spawnDuration = 0.0f;
    std::vector<EnemyToSpawn> toSpawnList;
    bf::RoutineId spawnRoutine = 0;
    int zombieAmount = 0;

    bf::GameObject* OppositeStatue() const { return oppositeStatue.Get(); }
    bf::GameObject* OppositeBorder() const { return oppositeBorder.Get(); }
    int ZombieAmount() const { return zombieAmount; }

    void SetupStats();
    // Releases one zombie of the class (the first template when none has it); false once the day's list is
    // used up, which also stops the release.
    bool SpawnZombie(CharacterClass characterClass);
    void OnTroopDead(bf::GameObject* objDead);
    void SaveAllAliveTroop();
    void SetSpawnerConfig(const EnemySpawnerConfig& config) { enemySpawnerConfig = config; }
    // The survivors' text: every living unit but miners and archer towers, as the stored records.
    static std::string AliveTroopText(bf::Scene& scene);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bf::Routine Prepare();
    bf::Routine Release();
    bf::Routine Win();
    bf::RoutineId prepareRoutine_ = 0;
    OwnedSubscriptions subscriptions_;
};

#include "game/battle/PlayerController.hpp"
#include "game/zombie/ZombieController2D.hpp"
