/*
 * Runs the enemy army on a stream of gold: a coin event leads to OnCoinAdded, which tries one plan
 * entry through SpawnTroop and PlaceTroop. GameController passes the plan in through
 * SetSpawnerConfig, and adds gold before it calls OnCoinAdded. Orders meet in SetArmyStatus, which
 * tells the listeners, frees the defence slots and, for Defence, hands them out again. Purchases,
 * deaths and the player's status changes share coins, numberOfTroops and enemySpawnedTroops, so
 * these must change together when a unit is placed.
 */
#include "game/battle/EnemyController.hpp"

#include "game/battle/Border.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
bf::Vec2 PositionOf(const bf::Ref<bf::GameObject>& ref) { return ref ? ref->transform().position() : bf::Vec2{}; }
CharacterController2D* UnitOf(const bf::Ref<bf::GameObject>& templ) {
    const bf::GameObject* go = templ.Get();
    return go ? go->GetComponent<CharacterController2D>() : nullptr;
}
constexpr int ARCHER_TOWER_TYPE = 6;
}  // namespace

// ---------------------------------------------------------------------------------------- lifecycle

void EnemyController::Awake() {
    armyStatus = ArmyStatus::Defence;
    if (!gameController) gameController = scene().FindObjectOfType<GameController>(true);
    numberOfTroops = 0;
    enemySpawnedTroops.clear();
    myArcherTower.clear();
    archerTowerSpawned = false;
}

void EnemyController::Start() {
    keyDropped = 0;
    prepareTimer = 0.0f;
    // The count starts from the keys the player already holds and rises at each drop, so DropKey
    // can respect the limit before a key in flight has been credited.
    tempKeyQuantity = MainModel::keyTreasure;
    if (!playerController) playerController = scene().FindObjectOfType<PlayerController>(true);
    if (PlayerController* p = playerController.Get()) {
        subscriptions_.Add(p->playerChangeStatusEvent.Subscribe([this](ArmyStatus s) { OnPlayerChangeStatus(s); }));
    }
    // Gold from the border triggers a purchase attempt too, besides the regular income that
    // GameController pays.
    subscriptions_.Add(Border::addCoinEvent.Subscribe([this] { OnCoinAdded(); }));
}

void EnemyController::OnDestroy() {
    subscriptions_.Clear();
    enemySpawnerConfig.ResetConfig();
}

void EnemyController::Update() {
    // The timer stops once it reaches prepareTime. With a prepareTime of 0 it stays at 0, and the
    // test in SpawnTroop (0 < 0) lets purchases through from the start.
    if (prepareTime > 0.0f && prepareTimer < prepareTime) prepareTimer += engine().time().deltaTime;
}

// ------------------------------------------------------------------------------------ plan and stats

void EnemyController::SetSpawnerConfig(const EnemySpawnerConfig& config) {
    enemySpawnerConfig = config;
    // The reset runs on the army's own copy, before anything is read from it, so a new battle
    // begins with a fresh plan.
    enemySpawnerConfig.ResetConfig();
    prepareTime = enemySpawnerConfig.GetPrepareTime();
    enemyCharacterLevelConfigs = enemySpawnerConfig.GetEnemyCharacterLevelConfigs();
    SetupStats();
}

void EnemyController::SetupStats() {
    for (const auto& templ : troopTemplates) {
        CharacterController2D* unit = UnitOf(templ);
        if (!unit) continue;
        // Ratio 1 comes first so that a class without a strength record is still set up.
        unit->SetupStats(1.0f);
        for (const auto& entry : enemyCharacterLevelConfigs) {
            if (entry.characterClass == unit->characterClass) unit->SetupStats(entry.statRatio);
        }
    }
}

int EnemyController::TroopValueOfType(int troopType) {
    switch (troopType) {
        case 0:
        case 3:
        case 4:
            return 1;
        case 1:
            return 3;
        case 2:
            return 2;
        case 5:
            return 4;
        // Other types, the archer tower (6) among them, take no population places.
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------- purchases

void EnemyController::OnCoinAdded() {
    for (EnemyToSpawn& entry : enemySpawnerConfig.GetEnemyToSpawn()) {
        if (entry.isSpawned) continue;
        // Strictly in plan order: an entry that cannot be bought now blocks everything behind it.
        if (SpawnTroop(entry.characterClass)) {
            // The order to attack follows the purchase, so the new unit is already in
            // enemySpawnedTroops when the listeners hear of it.
            if (entry.willChangeStatus) SetArmyStatus(ArmyStatus::Attack);
            entry.isSpawned = true;
        }
        return;
    }
}

bool EnemyController::SpawnTroop(CharacterClass characterClass) {
    if (prepareTimer < prepareTime) return false;
    // With several templates of the class the last one is taken; with none, t stays 0 and the
    // first template is used.
    int t = 0;
    for (std::size_t i = 0; i < troopTemplates.size(); ++i) {
        const CharacterController2D* unit = UnitOf(troopTemplates[i]);
        if (unit && unit->characterClass == characterClass) t = static_cast<int>(i);
    }
    const CharacterController2D* templ =
        t < static_cast<int>(troopTemplates.size()) ? UnitOf(troopTemplates[t]) : nullptr;
    if (!templ) return false;
    const int newPopulation = numberOfTroops + TroopValueOfType(t);
    if (templ->cost > coins) return false;
    const GameController* gc = gameController.Get();
    const int cap = gc ? gc->maxTroop : 50;
    // Reaching the cap exactly is allowed: with a cap of 50, a giant (4 places) is bought at 46
    // troops but refused at 47.
    if (cap < newPopulation) return false;
    CharacterController2D* unit = PlaceTroop(t, {GetHomePos().x, engine().random().Range(MinY(), MaxY())});
    if (!unit) return false;
    // PlaceTroop has already added the unit's value, so the total is assigned here, not added to;
    // otherwise the unit would count twice. From 10 troops a giant gives 14, whatever PlaceTroop
    // added.
    numberOfTroops = newPopulation;
    // Gold is taken only now, so a unit that could not be placed costs nothing and its plan entry
    // is tried again at the next coin event.
    coins -= templ->cost;
    return true;
}

CharacterController2D* EnemyController::PlaceTroop(int troopType, bf::Vec2 at) {
    if (troopType < 0 || troopType >= static_cast<int>(troopTemplates.size())) return nullptr;
    const bf::GameObject* templ = troopTemplates[static_cast<std::size_t>(troopType)].Get();
    if (!templ) return nullptr;
    // The unit becomes a child of the army's object. Population and list are touched only after
    // its CharacterController2D is found, so a failed placement leaves both as they were.
    bf::GameObject* go = engine().Instantiate(*templ, at, &transform());
    auto* unit = go ? go->GetComponent<CharacterController2D>() : nullptr;
    if (!unit) return nullptr;
    numberOfTroops += MainModel::GetTroopValueByClass(unit->characterClass);
    enemySpawnedTroops.emplace_back(unit);
    return unit;
}

// ------------------------------------------------------------------------------------------- orders

void EnemyController::OnPlayerChangeStatus(ArmyStatus playerStatus) {
    // An attacking army ignores the player's return to Defence. It turns back only when the player
    // attacks with a lead above 20: against 10 enemy troops, 31 player troops start the retreat
    // and 30 do not.
    const PlayerController* p = playerController.Get();
    switch (playerStatus) {
        case ArmyStatus::Defence:
            if (armyStatus != ArmyStatus::Attack) SetArmyStatus(ArmyStatus::Defence);
            break;
        case ArmyStatus::Attack:
            // Far outnumbered, the attack goes on a while and then falls back.
            if (armyStatus == ArmyStatus::Attack && p && p->numberOfTroops > numberOfTroops + 20) GoHome();
            break;
        case ArmyStatus::Back:
            break;
    }
}

void EnemyController::OnTroopDead() {
    const PlayerController* p = playerController.Get();
    // An attacking army gives up sooner than a waiting one. With 5 troops left it falls back
    // against 16 player troops (16 > 15), while otherwise it takes 26. If it is already defending,
    // the call shares out the slots anew.
    const int margin = armyStatus == ArmyStatus::Attack ? 10 : 20;
    if (p && p->numberOfTroops > numberOfTroops + margin) SetArmyStatus(ArmyStatus::Defence);
    const int level = PlayerPrefController::GetLevel();
    if (level == 1) troopDeadEvent.Raise();
    const int roll = engine().random().Range(0, 100);
    if (roll < 20 && keyDropped < maxKeyDropable && level >= MainModel::levelDropKeyTreasure &&
        MainModel::keyTreasure <= 2) {
        DropKey();
    }
}

void EnemyController::SetArmyStatus(ArmyStatus status) {
    armyStatus = status;
    changeStatusEvent.Raise(status);
    // Slots must be freed before the loop below, or units would compete with their own old places.
    // For the other statuses the slots simply stay free.
    ReleaseDefPos();
    if (status != ArmyStatus::Defence) return;
    // Priority 0 chooses first and 4 last, so the order of choice follows priority and not the
    // order of purchase. A living unit with a priority outside 0 to 4 gets no slot here.
    for (int p = 0; p <= 4; ++p) {
        // The loop walks a copy, so it stays valid even if the army's list changes while units
        // look for their slots.
        const std::vector<bf::Ref<CharacterController2D>> snapshot = enemySpawnedTroops;
        for (const auto& ref : snapshot) {
            CharacterController2D* unit = ref.Get();
            if (unit && !unit->isDead && unit->GetPriority() == p) unit->FindEmptySlot();
        }
    }
}

void EnemyController::GoHome() { StartRoutine(GoHomeRoutine()); }

bf::Routine EnemyController::GoHomeRoutine() {
    // The status is not checked again after the wait: Defence is set whatever the army is doing by
    // then.
    co_await bf::WaitSeconds(timeToGoBack);
    SetArmyStatus(ArmyStatus::Defence);
}

void EnemyController::ReleaseDefPos() {
    if (auto* cfg = GetComponent<DefencePositionConfig>()) cfg->ReleaseAll();
}

// ------------------------------------------------------------------------------------ keys and towers

void EnemyController::DropKey() {
    // A player who holds 2 keys can still get one, which brings the count to 3 and ends the drops
    // for this battle.
    if (keyDropped >= maxKeyDropable || tempKeyQuantity > 2) return;
    bf::GameObject* key = nullptr;
    const bf::GameObject* templ = keyTreasure.Get();
    bf::GameObject* canvas = inGameCanvas.Get();
    if (templ && canvas) {
        key = engine().Instantiate(*templ, &canvas->transform());
        if (key) key->transform().localPosition = {0.0f, 0.0f};
    }
    // The drop counts even when no key object could be made; listeners then receive null.
    keyDropped += 1;
    tempKeyQuantity += 1;
    // The HUD credits a key when its flight lands; without a HUD the key is the player's at once.
    if (dropKeyEvent.SubscriberCount() == 0) {
        MainController::UpdateKeyTreasure(1);
        if (key) engine().Destroy(key);
        return;
    }
    dropKeyEvent.Raise(key);
}

void EnemyController::SpawnArcherTower() {
    if (PlayerPrefController::GetLevel() < 3) return;
    for (int i = 0; i < 2; ++i) {
        const bf::GameObject* templ = static_cast<int>(troopTemplates.size()) > ARCHER_TOWER_TYPE
                                          ? troopTemplates[ARCHER_TOWER_TYPE].Get()
                                          : nullptr;
        if (!templ) break;
        const bf::Vec2 at{GetHomePos().x, engine().random().Range(MinY(), MaxY())};
        // Towers do not go through PlaceTroop, so they take no population, cost no gold and are
        // kept in myArcherTower instead of enemySpawnedTroops.
        if (bf::GameObject* tower = engine().Instantiate(*templ, at, &transform())) myArcherTower.emplace_back(tower);
    }
    for (const auto& ref : myArcherTower) {
        if (bf::GameObject* go = ref.Get()) {
            if (auto* unit = go->GetComponent<CharacterController2D>()) unit->ArcherTowerOut();
        }
    }
    archerTowerSpawned = true;
}

void EnemyController::RemoveArcherTowers() {
    for (const auto& ref : myArcherTower) {
        bf::GameObject* go = ref.Get();
        if (!go) continue;
        if (auto* unit = go->GetComponent<CharacterController2D>()) unit->ArcherTowerBackHome();
        // The half second leaves each tower time to start its way home before it is removed. The
        // list is emptied at once, so these towers are not handled again.
        engine().Destroy(go, 0.5f);
    }
    myArcherTower.clear();
}

void EnemyController::ClearAnimationTracks() {
    for (const auto& ref : enemySpawnedTroops) {
        if (CharacterController2D* unit = ref.Get()) unit->ClearAnimationTracks();
    }
}

// ------------------------------------------------------------------------------------------ anchors

float EnemyController::MinY() const {
    const GameController* gc = gameController.Get();
    // Without a GameController the fallbacks here and in MaxY equal that class's default field
    // limits.
    return gc ? gc->minY : -4.0f;
}
float EnemyController::MaxY() const {
    const GameController* gc = gameController.Get();
    return gc ? gc->maxY : 1.0f;
}

bf::Vec2 EnemyController::GetHomePos() const { return PositionOf(homePos); }
bf::Vec2 EnemyController::GetDefencePos() const {
    const bf::Vec2 d = PositionOf(defencePos);
    // Each call draws a new point, up to 2 units either side of the anchor, so a unit that needs a
    // fixed goal must keep the result.
    return {engine().random().Range(d.x - 2.0f, d.x + 2.0f), engine().random().Range(MinY(), MaxY())};
}
bf::Vec2 EnemyController::GetOppositeStatuePos() const { return PositionOf(oppositeStatue); }
bf::Vec2 EnemyController::GetBorderPos() const { return PositionOf(border); }
bf::Vec2 EnemyController::GetOppositeBorderPos() const { return PositionOf(oppositeBorder); }
