#pragma once
// One reward entry of a dragon's chest.
#include <optional>

#include "game/core/BonusItem.hpp"
#include "game/core/GameTypes.hpp"

struct DragonReward {
    DragonRewardType type = DragonRewardType::GoldIngame;
    int value = 0;
    std::optional<BonusItem> helpfulItem;  // the battle item of a HelpfulItem reward
};
