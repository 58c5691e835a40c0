#include "game/battle/EnemyController.hpp"

#include "game/battle/CharacterController2D.hpp"

namespace {
bf::Vec2 PositionOf(const bf::Ref<bf::GameObject>& ref) { return ref ? ref->transform().position() : bf::Vec2{}; }
CharacterController2D* UnitOf(const bf::Ref<bf::GameObject>& templ) {
    const bf::GameObject* go = templ.Get();
    return go ? go->GetComponent<CharacterController2D>() : nullptr;
}
}  // namespace

void EnemyController::Awake() {
    armyStatus = ArmyStatus::Defence;
    numberOfTroops = 0;
    enemySpawnedTroops.clear();
}

void EnemyController::SetSpawnerConfig(const EnemySpawnerConfig& config) {
    spawnerConfig = config;
    enemyCharacterLevelConfigs = spawnerConfig->GetEnemyCharacterLevelConfigs();
    SetupStats();
}

void EnemyController::SetupStats() {
    for (const auto& templ : troopTemplate) {
        CharacterController2D* unit = UnitOf(templ);
        if (!unit) continue;
        unit->SetupStats(1.0f);
        for (const auto& entry : enemyCharacterLevelConfigs) {
            if (entry.characterClass == unit->characterClass) unit->SetupStats(entry.statRatio);
        }
    }
}

CharacterController2D* EnemyController::SpawnTroop(int troopType) {
    if (troopType < 0 || troopType >= static_cast<int>(troopTemplate.size())) return nullptr;
    const bf::GameObject* templ = troopTemplate[static_cast<std::size_t>(troopType)].Get();
    if (!templ) return nullptr;
    const bf::Vec2 at{GetHomePos().x, engine().random().Range(-4.0f, 1.0f)};
    bf::GameObject* go = engine().Instantiate(*templ, at, &transform());
    auto* unit = go ? go->GetComponent<CharacterController2D>() : nullptr;
    if (!unit) return nullptr;
    numberOfTroops -= CharacterController2D::GetValueByClass(unit->characterClass);
    enemySpawnedTroops.emplace_back(unit);
    return unit;
}

void EnemyController::SetStatus(ArmyStatus status) {
    armyStatus = status;
    changeStatusEvent.Raise(status);
}

bf::Vec2 EnemyController::GetHomePos() const { return PositionOf(homePos); }
bf::Vec2 EnemyController::GetDefencePos() const {
    const bf::Vec2 d = PositionOf(defencePos);
    return {engine().random().Range(d.x - 2.0f, d.x + 2.0f), engine().random().Range(-4.0f, 1.0f)};
}
bf::Vec2 EnemyController::GetOppositeStatuePos() const { return PositionOf(oppositeStatue); }
bf::Vec2 EnemyController::GetBorderPos() const { return {PositionOf(border).x, engine().random().Range(-4.0f, 1.0f)}; }
bf::Vec2 EnemyController::GetOppositeBorderPos() const { return PositionOf(oppositeBorder); }
