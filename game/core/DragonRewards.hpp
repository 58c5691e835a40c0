#pragma once
// The reward list of a dragon's gift, shared by the home dragon and the battle dragon: read from the
// content file, and renewed at each flight (every battle-item reward becomes one item drawn anew). Also the
// easing curve of a dragon's flights, read from the same section.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "engine/tween/Ease.hpp"
#include "game/core/DragonReward.hpp"

class DragonRewards {
public:
    // Appends the rewards of `list` to `out`; false (with the reason) when the list is unusable.
    static bool Read(const nlohmann::json& list, std::vector<DragonReward>& out, std::string& fault);
    // The section's optional "ease" (the curve's number); false (with the reason) when it names no curve.
    static bool ReadEase(const nlohmann::json& section, bf::Ease& ease, std::string& fault);
    static void Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random);
};
