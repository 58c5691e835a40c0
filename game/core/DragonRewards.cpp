/*
 * Reads a dragon's reward list and flight easing from JSON, and redraws its battle items. The
 * readers return false with a reason in fault; Renew works later on the list that Read filled.
 */
#include "game/core/DragonRewards.hpp"

#include <cstdint>
#include <string>

// Rewards are appended one by one, so after a false return out may still hold those read before
// the bad one.
bool DragonRewards::Read(const nlohmann::json& list, std::vector<DragonReward>& out, std::string& fault) {
    if (!list.is_array() || list.empty()) {
        fault = "expected a non-empty array \"rewards\"";
        return false;
    }
    for (const nlohmann::json& r : list) {
        if (!r.is_object() || !r.contains("type") || !r["type"].is_number_integer() || !r.contains("value") ||
            !r["value"].is_number_integer()) {
            fault = "a reward needs integer \"type\" and \"value\"";
            return false;
        }
        const int type = r["type"].get<int>();
        const int value = r["value"].get<int>();
        if (type < 0 || type > 3 || value < 0) {
            fault = "a reward's type is 0 to 3 and its value not negative";
            return false;
        }
        out.push_back(DragonReward{static_cast<DragonRewardType>(type), value, std::nullopt});
    }
    return true;
}

bool DragonRewards::ReadEase(const nlohmann::json& section, bf::Ease& ease, std::string& fault) {
    if (!section.contains("ease")) return true;
    const nlohmann::json& value = section["ease"];
    // The range is tested in 64 bits before narrowing to int, so 4294967296 is refused instead of
    // possibly wrapping to 0.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() >= bf::EaseCount) {
        fault = "\"ease\" must be an easing curve from 0 to " + std::to_string(bf::EaseCount - 1);
        return false;
    }
    ease = static_cast<bf::Ease>(value.get<int>());
    return true;
}

// The type stays HelpfulItem, so a later call draws again. Draws are independent, so two rewards
// can get the same item. With no items the rewards stay as they were.
void DragonRewards::Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random) {
    if (items.empty()) return;
    for (DragonReward& r : rewards) {
        if (r.type != DragonRewardType::HelpfulItem) continue;
        r.value = 1;
        r.helpfulItem = items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
    }
}
