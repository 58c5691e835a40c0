#pragma once
// MenuScene: the main menu "Menu" (build index 1) as a scene. One canvas "MenuCanvas" holds the home panel
// (mainContent: currencies, rank badge, settings, the idle troops, the battle and upgrade buttons), the
// blacksmith (upgradePanel), the shop placeholder (shopPanel), the mode selection, the zombie menu
// placeholder, the level map (sagaMap), the rank-up popup and the notices. Buttons are named after the
// operation their click calls, panels after the field that holds them.
//
// A broken "Scenes/Menu" content file is reported as one line naming the file and the fault, and the program
// ends with status 1 (context.quit), as a broken battle file does.
#include "engine/core/Core.hpp"
#include "game/scenes/GameScenes.hpp"

class MenuScene {
public:
    static constexpr const char* CANVAS = "MenuCanvas";

    static void Build(bf::Scene& scene, const GameContext& context);
};
