#pragma once
// The map table ("MapManager"): consecutive levels grouped into maps of one MapType with a background.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

struct MapConfig {
    MapType type = MapType::Normal;
    int levelStart = 0;  // first level of the map
    int levelEnd = 0;    // last level of the map (included)
    std::string mapBackground;  // name of the background picture
    std::string description;
};

class MapConfigManager {
public:
    static constexpr const char* CONTENT_PATH = "MapManager";

    std::vector<MapConfig> configs;

    // The first map containing level; the first map when none does (a default map when the table is empty).
    MapConfig GetMapByLevel(int level) const;
    // Index of that map; 0 when none contains level.
    int GetMapIndexByLevel(int level) const;
    // Whether level opens the map at mapIndex.
    bool CheckStartLevel(int mapIndex, int level) const;

    static std::optional<MapConfigManager> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<MapConfigManager> Load(const bf::Content& content, bf::ContentError& error);
};
