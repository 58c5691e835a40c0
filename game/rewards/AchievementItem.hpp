#pragma once
// The second achievement table the game's content format knows: achievements of three kinds (A, B, C) with a
// fractional target. Nothing in the game reads it (the achievement tab lists DailyQuestItem's
// `achievement` array); it is kept so that content written in this form still loads and can be looked up.
#include <optional>
#include <string>
#include <vector>

enum class AchievementType { A = 0, B = 1, C = 2 };

struct AchievementConfig {
    AchievementType type = AchievementType::A;
    std::string title;
    std::string description;
    float condition = 0.0f;
    int goldReward = 0;
    int diamondReward = 0;
    int expReward = 0;
};

struct AchievementItem {
    std::vector<AchievementConfig> achievements;

    // The first entry of that kind, or none.
    std::optional<AchievementConfig> GetAchievementConfig(AchievementType type) const {
        for (const AchievementConfig& a : achievements)
            if (a.type == type) return a;
        return std::nullopt;
    }
};
