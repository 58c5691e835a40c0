#pragma once
// BattleScene: the normal battle "Level" as a scene: the sky and the field, the battle itself built from
// content (BattleKeys::StartBattle, played from the keyboard), a camera that keeps the player's front in
// view, and "BattleCanvas" with the level title, a status line (gold, army, order, training), the key help
// and the "BackButton" to the main menu. N after the end opens the next battle by reloading the scene.
//
// A content fault in the battle's files is reported once, as one line naming the file and the fault, and
// the program ends with status 1 (context.quit); without a quit the scene shows the message and the
// button back to the menu.
#include <string>

#include "engine/core/Core.hpp"
#include "game/scenes/GameScenes.hpp"

namespace bf {
class Camera;
class Text;
}  // namespace bf
class GameController;

class BattleScene : public bf::Component {
    BF_COMPONENT(BattleScene)
public:
    // Half the view height, world units: the figures stay readable and about 25 units of field show.
    static constexpr float VIEW_SIZE = 7.0f;
    // The field's ends; the camera never shows beyond them.
    static constexpr float FIELD_LEFT = -28.0f;
    static constexpr float FIELD_RIGHT = 28.0f;

    bf::Ref<GameController> gameController;
    bf::Ref<bf::Camera> camera;
    bf::Ref<bf::Text> statusText;

    static void Build(bf::Scene& scene, const GameContext& context);

    // The status line for the current state of the battle.
    static std::string StatusLine(const GameController& gc);

    void LateUpdate() override;
};
