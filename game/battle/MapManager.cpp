/*
 * Decides which map's rules apply and, once at the start of the battle, wakes the matching
 * effects, which were built inactive. Start settles mapType first, and both the choice of effect
 * and the state of the burning area follow from it.
 */
#include "game/battle/MapManager.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

const MapConfig* MapManager::PlayedMap() {
    if (MainModel::playMode == PlayMode::Zombie || !MainModel::mapConfig) return nullptr;
    return &*MainModel::mapConfig;
}

MapType MapManager::CurrentMapType() {
    // Tested here as well as in PlayedMap, whose null can also mean that no map is chosen. Without
    // this line the survival field would take the stored level's type.
    if (MainModel::playMode == PlayMode::Zombie) return MapType::Normal;
    if (const MapConfig* map = PlayedMap()) return map->type;
    return MainModel::mapConfigManager.GetMapByLevel(PlayerPrefController::GetLevel()).type;
}

void MapManager::Show(bf::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}

void MapManager::Start() {
    mapType = CurrentMapType();
    if (bf::GameObject* bg = background.Get(); bg && PlayedMap()) bg->name = PlayedMap()->mapBackground;
    switch (mapType) {
        case MapType::Fog:
            Show(fogEff.Get());
            break;
        case MapType::Lava:
            for (const auto& effect : lavaEffs) Show(effect.Get());
            break;
        case MapType::Snow:
            if (bf::ParticleSystem* snow = snowEff.Get()) {
                snow->transform().localPosition.y = SNOW_START_Y;
                // The emitter sinks 16 units in 90 s, so after 45 s it is at 12. Without a tween
                // service it stays at the start height.
                if (auto* tweens = engine().GetService<bf::TweenManager>()) {
                    tweens->LocalMoveY(snow->transform(), SNOW_END_Y, SNOW_SINK_SECONDS).SetEase(bf::Ease::Linear);
                }
                Show(snow);
            }
            break;
        case MapType::Meadow:
            Show(windEff.Get());
            break;
        case MapType::Normal:
            break;
    }
    if (bf::GameObject* area = burningArea.Get()) area->SetActive(mapType == MapType::Lava);
}
