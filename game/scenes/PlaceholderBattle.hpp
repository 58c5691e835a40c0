#pragma once
// The zombie battle until the survival mode is built: the field with the player's statue on the left and
// the enemy's on the right, a title, and a button back to the main menu ("BattleCanvas/BackButton").
// GameScenes registers "Level_Zombie" through this one function (the normal battle is BattleScene).
#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"

class PlaceholderBattle {
public:
    static void Build(bf::Scene& scene, PlayMode mode);
};
