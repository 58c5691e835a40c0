#pragma once
// ItemTimer: the countdown over a boost's button. Each time its object becomes active it counts the boost's
// seconds down in game time, writing "00:00:" and the seconds left, and hides itself when the count is out.
#include <optional>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/BonusItem.hpp"

class ItemTimer : public bf::Component {
    BF_COMPONENT(ItemTimer)
public:
    std::optional<BonusItem> bonusItem;
    int time = 0;  // seconds
    bf::Ref<bf::Text> remainTimeText;

    static std::string TimeText(int seconds);

    void OnEnable() override;

private:
    bf::Routine CountDown();
};
