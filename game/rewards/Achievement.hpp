#pragma once
// An achievement row: the daily row's look and rules on the lifetime counters and the lifetime claims, a
// bar 640 wide when full, claimable once ever.
#include "game/rewards/Quest.hpp"

class Achievement : public Quest {
    BF_COMPONENT(Achievement)
public:
    Achievement() {
        achievement_ = true;
        fullWidth_ = 640.0f;
    }
    void Init(const DailyQuestConfig& config) { Init2(config); }
};
