#pragma once
// The battle HUD's item row: one button per battle item with its count badge, a plus sign when none is
// left and the boost's countdown, plus the glow over the troop bar while the training boost runs. Adds the
// battle's ItemStore beside the player's army.
#include "engine/core/Core.hpp"

class InGameCanvas;
class MenuWidgets;
class PlayerController;

class ItemHudBuilder {
public:
    static void Build(MenuWidgets& ui, bf::GameObject& canvas, InGameCanvas& hud, PlayerController& player);
};
