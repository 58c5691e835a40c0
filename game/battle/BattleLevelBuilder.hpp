#pragma once
// BattleLevelBuilder: builds the normal battle "Level" into the active scene from content: the layout
// ("Scenes/Level": statues at both ends of the field, borders, anchors, formations, physics layers) and the
// troop templates ("Scenes/Troops": class, rig, reach, strike timer, formation priority, collider sizes).
#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GameController;

class BattleLevelBuilder {
public:
    static constexpr const char* LAYOUT_PATH = "Scenes/Level";
    static constexpr const char* TROOPS_PATH = "Scenes/Troops";
    // The battle's objects under one root "Level", set up and active; its GameController, or null with error
    // naming the file and field. Needs the PhysicsWorld service for sensing and hits.
    static GameController* Build(bf::Engine& engine, const bf::Content& content, bf::ContentError& error);
    // The same from already read records (tools and tests).
    static GameController* Build(bf::Engine& engine, const nlohmann::json& layout, const nlohmann::json& troops,
                                 bf::ContentError& error);
};
