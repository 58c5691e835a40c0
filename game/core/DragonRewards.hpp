#pragma once
// The reward list of a dragon's gift, shared by the home dragon and the battle dragon: read from the
// content file, and renewed at each flight (every battle-item reward becomes one item drawn anew).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "game/core/DragonReward.hpp"

class DragonRewards {
public:
    // Appends the rewards of `list` to `out`; false (with the reason) when the list is unusable.
    static bool Read(const nlohmann::json& list, std::vector<DragonReward>& out, std::string& fault);
    static void Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random);
};
