#pragma once
// The dragon's chest pop-up, the same on the home screen and in a battle: the reward in the middle,
// "Collect" and the doubling video below.
#include <string>

#include "engine/core/Core.hpp"

class MenuWidgets;

class DragonChestBuilder {
public:
    // Built inactive, named "popupDragonChest".
    static bf::GameObject* Build(MenuWidgets& ui, bf::GameObject& parent);
};
