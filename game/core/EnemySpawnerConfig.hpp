#pragma once
// A spawn plan: the troops the enemy army buys, in order, for one normal level ("Levels/Base/Level n"), or
// the zombies of one survival day ("Levels/Zombie/Level_Zombie_n"), plus the strength and look of each
// enemy class.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

struct EnemyToSpawn {
    CharacterClass characterClass = CharacterClass::Archer;
    bool isSpawned = false;         // already bought in this battle
    bool willChangeStatus = false;  // buying this entry sends the army to Attack
};

struct EnemyCharacterLevelConfig {
    CharacterClass characterClass = CharacterClass::Archer;
    CharacterLevel level = CharacterLevel::Level_0;  // picks the enemy skin "red_<level>"
    float statRatio = 0.0f;                           // multiplies base health and damage
};

class EnemySpawnerConfig {
public:
    std::string name;  // the plan's content item name, e.g. "Level 7" or "Level 7_b"
    float prepareTime = 10.0f;
    float spawnDuration = 0.0f;
    std::string troopIndexs;
    // Absent when the plan has no strength records at all (GetEnemyCharacterLevelConfigs then makes one).
    std::optional<std::vector<EnemyCharacterLevelConfig>> enemyCharacterLevelConfigs;
    std::vector<EnemyToSpawn> enemyToSpawns;
    std::vector<EnemyToSpawn> enemyList;

    const std::vector<EnemyToSpawn>& GetEnemyToSpawn() const { return enemyToSpawns; }
    std::vector<EnemyToSpawn>& GetEnemyToSpawn() { return enemyToSpawns; }
    float GetPrepareTime() const { return prepareTime; }
    float GetSpawnDuration() const { return spawnDuration; }
    // A copy of the strength records; a plan without any gets one default record (Archer, Level_0, 0.0).
    std::vector<EnemyCharacterLevelConfig> GetEnemyCharacterLevelConfigs();
    // Marks every entry not spawned (the plan outlives the battle scene).
    void ResetConfig();
    // Rebuilds the plan from troopIndexs ("4 4 0 7": class numbers separated by single spaces). Returns
    // false and leaves the plan unchanged when a piece is not a class number; a blank text changes nothing.
    bool InitTroop();
    static CharacterClass GetClassByIndex(int index);

    static std::optional<EnemySpawnerConfig> FromJson(const nlohmann::json& json, bf::ContentReader& reader,
                                                      std::string name);
    // path is the content path, e.g. "Levels/Base/Level 7".
    static std::optional<EnemySpawnerConfig> Load(const bf::Content& content, const std::string& path,
                                                  bf::ContentError& error);
};
