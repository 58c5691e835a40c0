/*
 * Builds an enemy spawn plan from a content file and prepares it for use in battle. Load fetches
 * the JSON, and FromJson checks it record by record and returns a whole plan or none. FromJson
 * only stores troopIndexs; the entries come from enemyToSpawns until InitTroop is called, which
 * replaces them with the troops named in that text. The spawned marks live in the plan itself, so
 * ResetConfig has to clear them before the plan is used again.
 */
#include "game/core/EnemySpawnerConfig.hpp"

#include "game/core/ContentFields.hpp"

using content_fields::Element;
using content_fields::IsRecord;

// The default record is stored in the plan on the first call, so the optional is set from then on.
// A list that was present but empty stays empty and gets no default.
std::vector<EnemyCharacterLevelConfig> EnemySpawnerConfig::GetEnemyCharacterLevelConfigs() {
    if (!enemyCharacterLevelConfigs) {
        enemyCharacterLevelConfigs = std::vector<EnemyCharacterLevelConfig>{EnemyCharacterLevelConfig{}};
    }
    return *enemyCharacterLevelConfigs;
}

void EnemySpawnerConfig::ResetConfig() {
    for (auto& entry : enemyToSpawns) entry.isSpawned = false;
}

// An index that names no class gives None instead of an error, unlike InitTroop, which refuses it.
CharacterClass EnemySpawnerConfig::GetClassByIndex(int index) {
    return CharacterClassFromInt(index).value_or(CharacterClass::None);
}

bool EnemySpawnerConfig::InitTroop() {
    const auto first = troopIndexs.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return true;
    std::vector<EnemyToSpawn> list;
    std::size_t start = 0;
    // The bound includes size() so that a trailing space yields one last empty piece and is
    // refused. "4 0" gives the pieces "4" (start 0, end 1) and "0" (start 2, end 3); start then
    // becomes 4 and the loop ends.
    while (start <= troopIndexs.size()) {
        std::size_t end = troopIndexs.find(' ', start);
        if (end == std::string::npos) end = troopIndexs.size();
        const std::string piece = troopIndexs.substr(start, end - start);
        // Digits only, and at most three of them, so std::stoi below can neither throw nor
        // overflow.
        if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos || piece.size() > 3) {
            return false;
        }
        const auto cls = CharacterClassFromInt(std::stoi(piece));
        if (!cls) return false;
        list.push_back(EnemyToSpawn{*cls, false, false});
        start = end + 1;
    }
    // The plan is touched only here, once each piece has passed. Both lists start equal, but
    // ResetConfig clears the marks in enemyToSpawns alone.
    enemyList = list;
    enemyToSpawns = list;
    return true;
}

std::optional<EnemySpawnerConfig> EnemySpawnerConfig::FromJson(const nlohmann::json& json,
                                                               bf::ContentReader& reader, std::string name) {
    EnemySpawnerConfig plan;
    plan.name = std::move(name);
    if (!json.is_object()) {
        reader.Fail("", "expected an object");
        return std::nullopt;
    }
    plan.prepareTime = reader.FloatOr(json, "prepareTime", 10.0f);
    plan.spawnDuration = reader.FloatOr(json, "spawnDuration", 0.0f);
    plan.troopIndexs = reader.StringOr(json, "troopIndexs", "");
    // ReadArray fails on a missing field, so the optional list is looked up first. enemyToSpawns
    // below has no such test and must be present.
    if (json.contains("enemyCharacterLevelConfigs")) {
        const nlohmann::json* levels = content_fields::ReadArray(reader, json, "enemyCharacterLevelConfigs");
        if (!levels) return std::nullopt;
        std::vector<EnemyCharacterLevelConfig> records;
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const nlohmann::json& item = (*levels)[i];
            if (!IsRecord(reader, "enemyCharacterLevelConfigs", i, item)) return std::nullopt;
            bf::ContentReader r = Element(reader, "enemyCharacterLevelConfigs", i);
            EnemyCharacterLevelConfig record;
            record.characterClass = content_fields::ReadCharacterClass(r, item, "characterClass");
            record.level = content_fields::ReadCharacterLevel(r, item, "level");
            record.statRatio = r.Float(item, "statRatio");
            if (r.Failed()) return std::nullopt;
            records.push_back(record);
        }
        plan.enemyCharacterLevelConfigs = std::move(records);
    }
    const nlohmann::json* spawns = content_fields::ReadArray(reader, json, "enemyToSpawns");
    if (!spawns) return std::nullopt;
    for (std::size_t i = 0; i < spawns->size(); ++i) {
        const nlohmann::json& item = (*spawns)[i];
        if (!IsRecord(reader, "enemyToSpawns", i, item)) return std::nullopt;
        bf::ContentReader r = Element(reader, "enemyToSpawns", i);
        EnemyToSpawn entry;
        entry.characterClass = content_fields::ReadCharacterClass(r, item, "characterClass");
        entry.isSpawned = r.BoolOr(item, "isSpawned", false);
        entry.willChangeStatus = r.BoolOr(item, "willChangeStatus", false);
        if (r.Failed()) return std::nullopt;
        plan.enemyToSpawns.push_back(entry);
    }
    // Catches a fault left on the reader by the optional top-level fields, which were read without
    // a test of their own.
    if (reader.Failed()) return std::nullopt;
    return plan;
}

std::optional<EnemySpawnerConfig> EnemySpawnerConfig::Load(const bf::Content& content, const std::string& path,
                                                           bf::ContentError& error) {
    auto json = content.Load(path, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, path + ".json");
    // The plan is named after the last part of the path: "Levels/Base/Level 7" gives "Level 7".
    const auto slash = path.find_last_of('/');
    return FromJson(*json, reader, slash == std::string::npos ? path : path.substr(slash + 1));
}
