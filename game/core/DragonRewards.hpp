#pragma once
// The reward list of a dragon's gift, shared by the home dragon and the battle dragon: read from the
// content file, and renewed at each flight (every battle-item reward becomes one item drawn anew). Also the
// easing curve of a dragon's flights, read from the same section.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Ease.hpp"
#include "game/core/DragonReward.hpp"

class DragonRewards {
public:
    // Appends the rewards of `list` (a section's "rewards") to `out`; false when the list is unusable, with
    // the field (from the section: "rewards[2].type") and what is wrong in fault.
    static bool Read(const nlohmann::json& list, std::vector<DragonReward>& out, bf::ContentError& fault);
    // The section's optional "ease" (the curve's number); false (field "ease" in fault) when it names no curve.
    static bool ReadEase(const nlohmann::json& section, bf::Ease& ease, bf::ContentError& fault);
    static void Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random);
};
