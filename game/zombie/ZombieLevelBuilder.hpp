#pragma once
// ZombieLevelBuilder: turns a built battle into a survival day from content ("Scenes/Zombies"): the wave
// director with its zombie templates (one per kind: class, rig, body, noticing area and reach), the fence
// in front of the player's side, and no enemy statue (the zombies come from the right end).
#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GameController;
class ZombieEnemyController;

class ZombieLevelBuilder {
public:
    static constexpr const char* ZOMBIES_PATH = "Scenes/Zombies";
    // Adds the zombie side to the battle of gc (its parent is the level root). Null with error set when the
    // record is broken; the battle is then left as it was.
    static ZombieEnemyController* Build(bf::Engine& engine, GameController& gc, const nlohmann::json& zombies,
                                        bf::ContentError& error);
};
