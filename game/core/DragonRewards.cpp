/*
 * Turns a content section into typed dragon rewards and an easing curve, and draws the battle
 * items afterwards. Both readers stop at the first bad value and describe it in fault. Read leaves
 * the battle item of every reward empty, so a HelpfulItem reward has none until Renew has run with
 * a non-empty item list.
 */
#include "game/core/DragonRewards.hpp"

#include <cstdint>
#include <string>

// Entries are appended as they pass, so after false `out` may already hold the ones before the bad
// entry.
bool DragonRewards::Read(const nlohmann::json& list, std::vector<DragonReward>& out, bf::ContentError& fault) {
    if (!list.is_array() || list.empty()) {
        fault.field = "rewards";
        fault.message = "expected a non-empty array";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& r = list[i];
        // Set before the checks, so a failure only adds its key: type 5 in the third entry gives
        // "rewards[2].type".
        fault.field = "rewards[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            fault.message = "expected an object";
            return false;
        }
        for (const char* key : {"type", "value"}) {
            if (!r.contains(key) || !r[key].is_number_integer()) {
                fault.field += std::string(".") + key;
                fault.message = r.contains(key) ? "expected an integer" : "missing";
                return false;
            }
        }
        const int type = r["type"].get<int>();
        const int value = r["value"].get<int>();
        if (type < 0 || type > 3 || value < 0) {
            fault.field += type < 0 || type > 3 ? ".type" : ".value";
            fault.message = type < 0 || type > 3 ? "expected 0 to 3" : "expected a number not below 0";
            return false;
        }
        out.push_back(DragonReward{static_cast<DragonRewardType>(type), value, std::nullopt});
    }
    fault.field.clear();
    return true;
}

// Without "ease" the caller's curve stays as it was and the result is still true.
bool DragonRewards::ReadEase(const nlohmann::json& section, bf::Ease& ease, bf::ContentError& fault) {
    if (!section.contains("ease")) return true;
    const nlohmann::json& value = section["ease"];
    // Compared as 64-bit, so a huge number fails the range check instead of being narrowed into a
    // valid curve.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() >= bf::EaseCount) {
        fault.field = "ease";
        fault.message = "expected an easing curve from 0 to " + std::to_string(bf::EaseCount - 1);
        return false;
    }
    ease = static_cast<bf::Ease>(value.get<int>());
    return true;
}

void DragonRewards::Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random) {
    if (items.empty()) return;
    for (DragonReward& r : rewards) {
        if (r.type != DragonRewardType::HelpfulItem) continue;
        r.value = 1;
        // The result is an index, so Range must exclude its upper bound. Each reward draws
        // separately, and two may get the same item.
        r.helpfulItem = items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
    }
}
