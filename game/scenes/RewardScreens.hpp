#pragma once
// The menu's retention panels: the quest panel (5), the daily reward calendar (6) and the lucky spin (7),
// each built inactive under the menu canvas with its buttons named after their operations.
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"
#include "game/rewards/DailyRewardCalendar.hpp"
#include "game/rewards/LuckySpinRules.hpp"

class MenuWidgets;

class RewardScreens {
public:
    static constexpr const char* DAILY_GIFTS = "Rewards/DailyGifts";
    static constexpr const char* LUCKY_SPIN = "Rewards/LuckySpin";

    // One calendar day and one wheel slot as their content files write them (a missing field counts as 0, a
    // slot's missing chance as 20).
    static DailyGift GiftOf(const nlohmann::json& entry);
    static SpinSlot SlotOf(const nlohmann::json& entry);

    static bf::GameObject* BuildQuestPanel(MenuWidgets& ui, bf::GameObject& canvas);
    // The calendar's days and the wheel's slots are content; a missing or broken file leaves the screen
    // with a message naming it.
    static bf::GameObject* BuildCalendar(MenuWidgets& ui, bf::GameObject& canvas, const bf::Content* content);
    static bf::GameObject* BuildLuckySpin(MenuWidgets& ui, bf::GameObject& canvas, const bf::Content* content);
};
