#pragma once
// The menu's retention panels: the quest panel (5), the daily reward calendar (6) and the lucky spin (7),
// each built inactive under the menu canvas with its buttons named after their operations.
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class MenuWidgets;

class RewardScreens {
public:
    static bf::GameObject* BuildQuestPanel(MenuWidgets& ui, bf::GameObject& canvas);
};
