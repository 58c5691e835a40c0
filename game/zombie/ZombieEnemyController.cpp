/*
 * Runs one survival day as a chain of timed routines. Awake picks the day's plan, Start copies it
 * and begins the wait in Prepare, and from then on Release and SpawnZombie start one another until
 * the list is empty. Deaths come back through MainController::deadEvent, and the count reaching
 * zero starts Win. A routine id of 0 means nothing is waiting, so Prepare and Release clear their
 * own id when their wait is over.
 */
#include "game/zombie/ZombieEnemyController.hpp"

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/LevelConfig.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

void ZombieEnemyController::Awake() {
    enemySpawnedTroops.clear();
    if (!playerController) playerController = scene().FindObjectOfType<PlayerController>(true);
    const LevelConfig& table = MainModel::levelConfig;
    // A level outside the table leaves the config as it was; a level inside it replaces one given
    // earlier through SetSpawnerConfig.
    if (MainModel::zombieLevel >= 0 && MainModel::zombieLevel < table.NumberOfZombieConfig()) {
        enemySpawnerConfig = table.GetZombieSpawnerConfig(MainModel::zombieLevel);
    }
}

void ZombieEnemyController::Start() {
    prepareTime = enemySpawnerConfig.prepareTime;
    spawnDuration = enemySpawnerConfig.spawnDuration;
    toSpawnList = enemySpawnerConfig.enemyToSpawns;
    // Counted from the plan, so zombies still to be released are included and killing those
    // already out does not win the day early.
    zombieAmount = static_cast<int>(toSpawnList.size());
    // Works on the templates, so it has to come before the first release.
    SetupStats();
    prepareRoutine_ = StartRoutine(Prepare());
    MainController::SetupZombiePrepareTime(prepareTime);
    subscriptions_.Add(MainController::deadEvent.Subscribe([this](bf::GameObject* o) { OnTroopDead(o); }));
}

void ZombieEnemyController::OnDestroy() { subscriptions_.Clear(); }

void ZombieEnemyController::SetupStats() {
    for (const auto& t : zombieTemplates) {
        if (bf::GameObject* go = t.Get()) {
            if (auto* z = go->GetComponent<ZombieController2D>()) z->SetupStats(1.0f);
        }
    }
}

bf::Routine ZombieEnemyController::Prepare() {
    co_await bf::WaitSeconds(prepareTime);
    prepareRoutine_ = 0;
    spawnRoutine = StartRoutine(Release());
}

bf::Routine ZombieEnemyController::Release() {
    co_await bf::WaitSeconds(spawnDuration);
    // Cleared before SpawnZombie, which stops the routine behind a nonzero id and would otherwise
    // stop this one while it runs. With a preparation of 10 s and an interval of 3 s, the first
    // zombie comes at 13 s.
    spawnRoutine = 0;
    // A day without zombies has nothing to release (a broken plan must not read past its end).
    if (!toSpawnList.empty()) SpawnZombie(toSpawnList.front().characterClass);
}

bool ZombieEnemyController::SpawnZombie(CharacterClass characterClass) {
    const bf::GameObject* chosen = nullptr;
    for (const auto& t : zombieTemplates) {
        const bf::GameObject* go = t.Get();
        const auto* z = go ? go->GetComponent<ZombieController2D>() : nullptr;
        // The loop goes on after a match, so of several templates with this class the last one is
        // used.
        if (z && z->characterClass == characterClass) chosen = go;
    }
    if (!chosen && !zombieTemplates.empty()) chosen = zombieTemplates.front().Get();
    if (chosen) {
        const float x = homePos ? homePos->transform().position().x : transform().position().x;
        // Whole numbers from -4 to 0, as the upper bound is exclusive.
        const float y = static_cast<float>(engine().random().Range(-4, 1));
        // Made a child of the director, because the zombie finds it with GetComponentInParent.
        bf::GameObject* go = engine().Instantiate(*chosen, bf::Vec2{x, y}, &transform());
        if (auto* z = go->GetComponent<ZombieController2D>()) enemySpawnedTroops.emplace_back(z);
    }
    if (!toSpawnList.empty()) toSpawnList.erase(toSpawnList.begin());
    if (toSpawnList.empty()) {
        // Every zombie is out: nothing is pending any more.
        if (prepareRoutine_ != 0) StopRoutine(prepareRoutine_);
        if (spawnRoutine != 0) StopRoutine(spawnRoutine);
        prepareRoutine_ = spawnRoutine = 0;
        return false;
    }
    if (spawnRoutine != 0) StopRoutine(spawnRoutine);
    spawnRoutine = StartRoutine(Release());
    return true;
}

void ZombieEnemyController::OnTroopDead(bf::GameObject* objDead) {
    // Player units die through the same event and must not lower the count.
    if (!objDead || !objDead->GetComponent<ZombieController2D>()) return;
    zombieAmount -= 1;
    MainModel::zombieKilled += 1;
    MainModel::zombieBestScore = std::max(MainModel::zombieBestScore, MainModel::zombieKilled);
    MainModel::SaveAllInfor();
    if (zombieAmount <= 0) StartRoutine(Win());
}

bf::Routine ZombieEnemyController::Win() {
    // Stored before the wait, so a unit that dies during the delay is still kept as a survivor.
    SaveAllAliveTroop();
    co_await bf::WaitSeconds(WIN_DELAY);
    MainController::WinSurvivalDay();
}

std::string ZombieEnemyController::AliveTroopText(bf::Scene& scene) {
    std::vector<RemainTroopData> alive;
    for (const CharacterController2D* unit : scene.FindObjectsOfType<CharacterController2D>()) {
        if (unit->isDead || !unit->isPlayerTrooper) continue;
        if (unit->characterClass == CharacterClass::Archer_Tower || unit->characterClass == CharacterClass::Miner) {
            continue;
        }
        const Health* h = unit->GetHealth();
        alive.push_back({unit->characterClass, h ? h->healthPoints : 0.0f});
    }
    return PlayerPrefController::EncodeRemainTroopList(alive);
}

void ZombieEnemyController::SaveAllAliveTroop() { PlayerPrefController::SetRemainTroop(AliveTroopText(scene())); }
