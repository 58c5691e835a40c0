#include "game/core/DragonRewards.hpp"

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

void DragonRewards::Renew(std::vector<DragonReward>& rewards, const std::vector<BonusItem>& items, bf::Random& random) {
    if (items.empty()) return;
    for (DragonReward& r : rewards) {
        if (r.type != DragonRewardType::HelpfulItem) continue;
        r.value = 1;
        r.helpfulItem = items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
    }
}
