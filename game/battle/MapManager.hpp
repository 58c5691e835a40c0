#pragma once
// MapManager: dresses the battle for the map of the level being played (MainModel::mapConfig) when the
// battle starts: names the background after the map's picture, switches on the map's effect (fog, lava
// embers, snow sinking from high up over 90 s, meadow wind) and the lava's burning area on lava maps only.
//
// Drawing and rules that differ by map read the map through CurrentMapType() (the backdrop, the fog's
// effect on arrows); the per-unit stat changes are applied in CharacterController2D::UpdateStatByMap.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/MapConfigManager.hpp"

class MapManager : public bf::Component {
    BF_COMPONENT(MapManager)
public:
    static constexpr float SNOW_START_Y = 20.0f;
    static constexpr float SNOW_END_Y = 4.0f;
    static constexpr float SNOW_SINK_SECONDS = 90.0f;

    bf::Ref<bf::GameObject> background;  // renamed after the map's background picture
    std::vector<bf::Ref<bf::ParticleSystem>> lavaEffs;
    bf::Ref<bf::ParticleSystem> windEff, fogEff, snowEff;
    bf::Ref<bf::GameObject> burningArea;
    MapType mapType = MapType::Normal;  // the map dressed at start

    // The map whose rules the battle being played follows: MainModel::mapConfig, or null before any map
    // is chosen and on the survival field, which is a night of its own whatever normal level came last.
    static const MapConfig* PlayedMap();
    // The type of the map about to be played or being played: PlayedMap()'s, Normal on the survival field,
    // or before any map is chosen that of the stored level's map.
    static MapType CurrentMapType();

    void Start() override;

private:
    static void Show(bf::ParticleSystem* effect);
};
