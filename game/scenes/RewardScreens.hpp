#pragma once
// The menu's retention panels: the quest panel (5), the daily reward calendar (6) and the lucky spin (7),
// each built inactive under the menu canvas with its buttons named after their operations.
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class MenuWidgets;

class RewardScreens {
public:
    static constexpr const char* DAILY_GIFTS = "Rewards/DailyGifts";
    static constexpr const char* LUCKY_SPIN = "Rewards/LuckySpin";

    static bf::GameObject* BuildQuestPanel(MenuWidgets& ui, bf::GameObject& canvas);
    // The calendar's days and the wheel's slots are content; a missing or broken file leaves the screen
    // with a message naming it.
    static bf::GameObject* BuildCalendar(MenuWidgets& ui, bf::GameObject& canvas, const bf::Content* content);
    static bf::GameObject* BuildLuckySpin(MenuWidgets& ui, bf::GameObject& canvas, const bf::Content* content);
};
