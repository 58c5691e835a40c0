#pragma once
// ZombieBattleScene: the survival day "Level_Zombie" as a scene: a night field under the moon, the
// player's side of a battle ("Scenes/Level_Zombie", the troops of "Scenes/Troops"), the zombie side
// ("Scenes/Zombies": the wave director, the zombie kinds, the fence) and the battle HUD. A content fault is
// handled as in the normal battle.
#include "engine/core/Core.hpp"
#include "game/scenes/GameScenes.hpp"

class BattleScene;

class ZombieBattleScene {
public:
    static constexpr const char* LAYOUT_PATH = "Scenes/Level_Zombie";
    static void Build(bf::Scene& scene, const GameContext& context);
    static void BuildNightBackdrop(bf::Scene& scene, BattleScene& view);
};
