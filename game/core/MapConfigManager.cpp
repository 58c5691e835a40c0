/*
 * Maps level numbers to maps through a table of level ranges. Load fetches the JSON and FromJson
 * checks it, giving up the whole table at the first bad entry; the lookups then scan the ranges in
 * file order.
 */
#include "game/core/MapConfigManager.hpp"

#include "game/core/ContentFields.hpp"

// Both ends are inclusive and the first match wins. With ranges 0-9 and 10-19, level 12 gives 1,
// while level 25 falls back to 0. An empty table also gives 0, so callers must check before
// indexing.
int MapConfigManager::GetMapIndexByLevel(int level) const {
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (configs[i].levelStart <= level && level <= configs[i].levelEnd) return static_cast<int>(i);
    }
    return 0;
}

MapConfig MapConfigManager::GetMapByLevel(int level) const {
    if (configs.empty()) return MapConfig{};
    return configs[static_cast<std::size_t>(GetMapIndexByLevel(level))];
}

bool MapConfigManager::CheckStartLevel(int mapIndex, int level) const {
    if (mapIndex < 0 || static_cast<std::size_t>(mapIndex) >= configs.size()) return false;
    return configs[static_cast<std::size_t>(mapIndex)].levelStart == level;
}

std::optional<MapConfigManager> MapConfigManager::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    MapConfigManager table;
    const nlohmann::json* maps = content_fields::ReadArray(reader, json, "configs");
    if (!maps) return std::nullopt;
    for (std::size_t i = 0; i < maps->size(); ++i) {
        const nlohmann::json& item = (*maps)[i];
        if (!content_fields::IsRecord(reader, "configs", i, item)) return std::nullopt;
        bf::ContentReader r = content_fields::Element(reader, "configs", i);
        MapConfig map;
        map.type = content_fields::ReadMapType(r, item, "type");
        map.levelStart = r.Int(item, "levelStart");
        map.levelEnd = r.Int(item, "levelEnd");
        map.mapBackground = r.String(item, "mapBackground");
        map.description = r.StringOr(item, "description", "");
        // Tested only when the fields were read, so a missing number is not reported as a bad
        // range. A one-level range such as 5 to 5 passes.
        if (!r.Failed() && map.levelEnd < map.levelStart) r.Fail("levelEnd", "is below levelStart");
        if (r.Failed()) return std::nullopt;
        table.configs.push_back(std::move(map));
    }
    // Refusing an empty table ensures that fallback index 0 exists in a loaded one.
    if (table.configs.empty()) {
        reader.Fail("configs", "needs at least one map");
        return std::nullopt;
    }
    return table;
}

std::optional<MapConfigManager> MapConfigManager::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
