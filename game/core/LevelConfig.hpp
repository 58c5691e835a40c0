#pragma once
// The level table ("Level Config"): one record per normal level and per zombie day, plus alternative
// normal levels that the remote configuration can swap in. The plans of the normal levels and zombie days
// are separate content items ("Levels/Base/Level n", "Levels/Zombie/Level_Zombie_n") handed in by the
// profile load; a testing record names its plan item in the table.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/EnemySpawnerConfig.hpp"

struct Config {
    EnemySpawnerConfig enemySpawnerConfig;
    int enemyBonusCoin = 0;                    // the enemy starts with this + 500 gold
    std::vector<int> buttonToDeactivateIndex;  // troop buy buttons locked on this level
    int goldReward = 0;                        // gold paid for winning
    float waveDuration = 0.0f;
};

// Read by nothing; kept so the table's layout is complete.
struct EnemyLevelConfig {
    CharacterClass enemyTroopClass = CharacterClass::Archer;
    int level = 0;
};

class LevelConfig {
public:
    static constexpr const char* CONTENT_PATH = "Level Config";

    std::vector<Config> configs;        // index = level number
    std::vector<Config> zombieLevels;   // index = zombie day
    std::vector<Config> testingLevels;  // swapped in through MainModel::testLevels

    // Lookups do not check the index: callers keep it within the table.
    const Config& GetLevelConfig(int level) const;
    const EnemySpawnerConfig& GetSpawnerConfig(int level) const;
    EnemySpawnerConfig& GetSpawnerConfig(int level);
    const std::vector<int>& GetDeactivateIndexs(int level) const;
    // The buttons locked in the battle of `level` for a player whose highest level is `reached`: those the
    // level locks that are still locked on the highest level, so a player come round keeps every troop won.
    std::vector<int> GetDeactivateIndexs(int level, int reached) const;
    int GetGoldReward(int level) const;
    float GetWaveDuration(int level) const;
    float GetEnemyBonusCoin(int level) const;
    const EnemySpawnerConfig& GetZombieSpawnerConfig(int level) const;
    EnemySpawnerConfig& GetZombieSpawnerConfig(int level);
    int NumberOfConfig() const { return static_cast<int>(configs.size()); }
    int NumberOfZombieConfig() const { return static_cast<int>(zombieLevels.size()); }
    // The testing record whose plan name, with every "Level " removed, equals MainModel::testLevels[level];
    // configs[level] when none matches.
    const Config& GetTestingLevel(int level) const;
    void SetBaseLevel(int index, EnemySpawnerConfig plan);
    void SetZombieLevel(int index, EnemySpawnerConfig plan);

    // Plan paths of level i and zombie day i.
    static std::string BaseLevelPath(int index);
    static std::string ZombieLevelPath(int index);

    // Reads the table; the testing records' plans are loaded from the items they name.
    static std::optional<LevelConfig> Load(const bf::Content& content, bf::ContentError& error);

private:
    const Config& Pick(int level) const;
    Config& Pick(int level);
};
