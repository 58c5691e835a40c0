#pragma once
// The rank table ("UserLevelConfig"): one record per player rank, index = rank. Ranks run 1 to 20, index 0
// is never read, so the table holds at least 21 records.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"

struct UserLevel {
    int exp = 0;            // experience granted with the rank-up reward
    int goldReward = 0;     // gold paid at rank-up (when positive)
    int diamondReward = 0;  // diamonds paid at rank-up (when positive)
    std::vector<std::string> unlockIcons;  // pictures of features unlocked; shown instead of the reward
};

class UserLevelConfig {
public:
    static constexpr const char* CONTENT_PATH = "UserLevelConfig";
    static constexpr int MAX_RANK = 20;

    std::vector<UserLevel> configs;

    // The record of the current rank (MainModel::userLevel) when it is between 1 and 20, otherwise none.
    std::optional<UserLevel> GetConfigByRank() const;

    static std::optional<UserLevelConfig> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<UserLevelConfig> Load(const bf::Content& content, bf::ContentError& error);
};
