#pragma once
// BattleHudBuilder: lays out the battle's HUD ("InGameCanvas") over a built battle and wires it to the
// battle: the counters, the troop bar, the order buttons, the support offer, the level banner, the pause,
// win and lose panels, the immortality offer, the no-video notice; the camera rig with the drag surface;
// the desktop keys. Every button object is named after the operation its click calls ("BuyTroop_0",
// "OnResumeButtonClicked"), every panel after the field that holds it ("winPanel").
#include "engine/core/Core.hpp"

class GameController;
class InGameCanvas;

class BattleHudBuilder {
public:
    // Half the view's height at the start of a battle, world units: a soldier stands about a seventh of
    // the screen high.
    static constexpr float VIEW_SIZE = 4.5f;
    // The height the view is centred on: the lanes fill the band between the top counters and the bar.
    static constexpr float VIEW_Y = -0.95f;

    // Builds the HUD for the battle of gc, with camera the scene's main camera object.
    static InGameCanvas* Build(bf::Scene& scene, GameController& gc, bf::GameObject& camera);
};
