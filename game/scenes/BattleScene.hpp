#pragma once
// BattleScene: the normal battle "Level" as a scene: the map's backdrop (sky, far hills that drift with the
// view for depth, near hills, the field), the battle itself built from content, and its HUD
// (BattleHudBuilder): the camera, the drag, the counters, the troop bar, the panels.
//
// A content fault in the battle's files is reported once, as one line naming the file and the fault, and
// the program ends with status 1 (context.quit); without a quit the scene shows the message.
#include <string>

#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"
#include "game/scenes/GameScenes.hpp"

namespace bf {
class Camera;
}

class BattleScene : public bf::Component {
    BF_COMPONENT(BattleScene)
public:
    // The field's ends; the view never shows beyond them.
    static constexpr float FIELD_LEFT = -28.0f;
    static constexpr float FIELD_RIGHT = 28.0f;

    bf::Ref<bf::Camera> camera;
    bf::Ref<bf::Transform> farLayer;  // follows the view at farFollow of its movement
    float farFollow = 0.55f;

    static void Build(bf::Scene& scene, const GameContext& context);
    // The map the stored level is fought on.
    static MapType CurrentMapType();
    // The sky, hills and ground of a map under root.
    static void BuildBackdrop(bf::Scene& scene, MapType map, BattleScene& view);

    // The battle that cannot open: the message on screen with a way back, and the program ended when asked.
    static void ShowFault(bf::Scene& scene, const GameContext& context, const std::string& message);

    void LateUpdate() override;
};
