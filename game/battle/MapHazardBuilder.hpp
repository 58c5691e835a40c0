#pragma once
// MapHazardBuilder: the battle's MapManager with the effects of every map type, built switched off (the
// manager switches on the one of the map being played): drifting fog banks and a haze, lava with rising
// embers and smoke over its burning area, falling snow, and wind-blown leaves over the meadow.
//
// Layout record "map": { "burningDamage": hit points a second, "burningAreas": [ { "x", "y", "width",
// "height" } ] } (world units): the lava pools of lava maps.
#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class MapManager;

class MapHazardBuilder {
public:
    // Under parent; null with the reader failed on a bad record.
    static MapManager* Build(bf::Scene& scene, bf::GameObject& parent, bf::ContentReader r, const nlohmann::json& rec);
};
