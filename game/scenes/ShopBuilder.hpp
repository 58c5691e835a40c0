#pragma once
// The item shop's screen: the item cells at the left, the selected item with its price and the buy button
// at the right, the player's gold and diamonds at the top. The main menu shows it as a panel; a battle as a
// pop-up over the paused field (hud set).
#include <string>

#include "engine/core/Core.hpp"

class InGameCanvas;
class MenuWidgets;

class ShopBuilder {
public:
    // Built inactive, named `name` ("shopPanel" in the menu, "shopIngame" in a battle).
    static bf::GameObject* Build(MenuWidgets& ui, bf::GameObject& parent, const std::string& name, InGameCanvas* hud);
};
