/*
 * Reads the level table from content and answers lookups by level number or zombie day. Load fills
 * the three lists, but only testing records get their plans there; base and zombie plans stay
 * default until SetBaseLevel and SetZombieLevel hand them in. Most normal-level lookups go through
 * Pick, which may swap in a testing record, while GetLevelConfig and the zombie lookups read their
 * lists directly.
 */
#include "game/core/LevelConfig.hpp"

#include <algorithm>

#include "game/core/ContentFields.hpp"
#include "game/core/MainModel.hpp"

using content_fields::Element;
using content_fields::IsRecord;

namespace {

// Searches from the start after each removal, so a word formed by joining the remains goes as
// well: "LevLevel el 3" becomes "Level 3", then "3".
std::string WithoutLevelWord(std::string name) {
    const std::string word = "Level ";
    for (auto pos = name.find(word); pos != std::string::npos; pos = name.find(word)) name.erase(pos, word.size());
    return name;
}

// One bad record fails the whole read instead of being skipped, because a record's position is its
// level number and a gap would shift all later levels. On failure out may already hold earlier
// records, so the caller must discard it.
bool ReadConfigs(const bf::Content& content, bf::ContentReader& reader, const nlohmann::json& json,
                 const std::string& field, bool withPlanPath, std::vector<Config>& out, bf::ContentError& error) {
    const nlohmann::json* items = content_fields::ReadArray(reader, json, field);
    if (!items) return false;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!IsRecord(reader, field, i, item)) return false;
        bf::ContentReader r = Element(reader, field, i);
        Config config;
        config.enemyBonusCoin = r.Int(item, "enemyBonusCoin");
        config.buttonToDeactivateIndex = content_fields::ReadIntList(r, item, "buttonToDeactivateIndex");
        config.goldReward = r.Int(item, "goldReward");
        config.waveDuration = r.FloatOr(item, "waveDuration", 0.0f);
        std::string planPath;
        if (withPlanPath) planPath = r.String(item, "enemySpawnerConfig");
        // Checked before the plan is loaded, so a path that could not be read is never looked up.
        if (r.Failed()) return false;
        if (withPlanPath) {
            auto plan = EnemySpawnerConfig::Load(content, planPath, error);
            if (!plan) return false;
            config.enemySpawnerConfig = std::move(*plan);
        }
        out.push_back(std::move(config));
    }
    return !reader.Failed();
}

}  // namespace

const Config& LevelConfig::GetLevelConfig(int level) const { return configs[static_cast<std::size_t>(level)]; }

// An entry in MainModel::testLevels redirects the level for rewards, locks and wave duration as
// well as for the plan, since those getters all come through here.
const Config& LevelConfig::Pick(int level) const {
    if (MainModel::testLevels.count(std::to_string(level)) > 0) return GetTestingLevel(level);
    return configs[static_cast<std::size_t>(level)];
}

// The cast is sound because this overload runs on a non-const table. With a testing record swapped
// in, changes made through the result land in that record and leave configs[level] as it was.
Config& LevelConfig::Pick(int level) { return const_cast<Config&>(static_cast<const LevelConfig&>(*this).Pick(level)); }

const EnemySpawnerConfig& LevelConfig::GetSpawnerConfig(int level) const { return Pick(level).enemySpawnerConfig; }
EnemySpawnerConfig& LevelConfig::GetSpawnerConfig(int level) { return Pick(level).enemySpawnerConfig; }
const std::vector<int>& LevelConfig::GetDeactivateIndexs(int level) const {
    return Pick(level).buttonToDeactivateIndex;
}
// Keeps the order of the level's own list. If level 2 locks 1, 3 and 4 and the highest level
// reached, 7, locks only 4, the result is just 4.
std::vector<int> LevelConfig::GetDeactivateIndexs(int level, int reached) const {
    const std::vector<int>& here = GetDeactivateIndexs(level);
    // A player not past this level gets its full list. The second test also keeps a reached value
    // beyond the table from being used as an index: with 10 levels, 10 is already outside.
    if (reached <= level || reached >= NumberOfConfig()) return here;
    const std::vector<int>& highest = GetDeactivateIndexs(reached);
    std::vector<int> locked;
    for (int index : here) {
        if (std::find(highest.begin(), highest.end(), index) != highest.end()) locked.push_back(index);
    }
    return locked;
}
int LevelConfig::GetGoldReward(int level) const { return Pick(level).goldReward; }
float LevelConfig::GetWaveDuration(int level) const { return Pick(level).waveDuration; }
float LevelConfig::GetEnemyBonusCoin(int level) const { return static_cast<float>(Pick(level).enemyBonusCoin); }

const EnemySpawnerConfig& LevelConfig::GetZombieSpawnerConfig(int level) const {
    return zombieLevels[static_cast<std::size_t>(level)].enemySpawnerConfig;
}
EnemySpawnerConfig& LevelConfig::GetZombieSpawnerConfig(int level) {
    return zombieLevels[static_cast<std::size_t>(level)].enemySpawnerConfig;
}

const Config& LevelConfig::GetTestingLevel(int level) const {
    const auto wanted = MainModel::testLevels.find(std::to_string(level));
    if (wanted != MainModel::testLevels.end()) {
        for (const auto& record : testingLevels) {
            // Only the record's name is stripped; the configured value is compared as it stands,
            // so "3B" matches a plan named "Level 3B". The first match wins.
            if (WithoutLevelWord(record.enemySpawnerConfig.name) == wanted->second) return record;
        }
    }
    return configs[static_cast<std::size_t>(level)];
}

// Writes to configs directly and not through Pick, so a testing override never receives the base
// plan. The index must already exist, so Load comes first.
void LevelConfig::SetBaseLevel(int index, EnemySpawnerConfig plan) {
    configs[static_cast<std::size_t>(index)].enemySpawnerConfig = std::move(plan);
}

void LevelConfig::SetZombieLevel(int index, EnemySpawnerConfig plan) {
    zombieLevels[static_cast<std::size_t>(index)].enemySpawnerConfig = std::move(plan);
}

std::string LevelConfig::BaseLevelPath(int index) { return "Levels/Base/Level " + std::to_string(index); }
std::string LevelConfig::ZombieLevelPath(int index) { return "Levels/Zombie/Level_Zombie_" + std::to_string(index); }

std::optional<LevelConfig> LevelConfig::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    LevelConfig table;
    if (!ReadConfigs(content, reader, *json, "configs", false, table.configs, error)) return std::nullopt;
    if (!ReadConfigs(content, reader, *json, "zombieLevels", false, table.zombieLevels, error)) return std::nullopt;
    // The testing list may be absent, whereas the other two must each hold at least one record.
    if (json->contains("testingLevels") &&
        !ReadConfigs(content, reader, *json, "testingLevels", true, table.testingLevels, error)) {
        return std::nullopt;
    }
    if (table.configs.empty()) {
        reader.Fail("configs", "needs at least one level");
        return std::nullopt;
    }
    if (table.zombieLevels.empty()) {
        reader.Fail("zombieLevels", "needs at least one day");
        return std::nullopt;
    }
    return table;
}
