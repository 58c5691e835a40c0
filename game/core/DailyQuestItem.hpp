#pragma once
// The quest pools and the achievement list ("Achievement/DailyQuest"). Each day draws 5 quests from each
// pool, so every pool holds at least 5; every target (condition) is above 0.
#include <optional>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/Random.hpp"
#include "game/core/GameTypes.hpp"

class DailyQuestItem {
public:
    static constexpr const char* CONTENT_PATH = "Achievement/DailyQuest";
    static constexpr int QUESTS_PER_POOL = 5;

    std::vector<DailyQuestConfig> generalQuests;
    std::vector<DailyQuestConfig> classicQuests;
    std::vector<DailyQuestConfig> zombieQuests;
    std::vector<DailyQuestConfig> achievement;

    // The three pools joined: General, Classic, Zombie.
    std::vector<DailyQuestConfig> GetAllQuest() const;
    std::vector<DailyQuestConfig> GetAllAchievement() const { return achievement; }

    // amount distinct quests of the pool in random order (each a copy of its configured record), or none
    // when the pool holds fewer.
    std::optional<std::vector<DailyQuestConfig>> GetRandomClassicQuest(int amount, bf::Random& random) const;
    std::optional<std::vector<DailyQuestConfig>> GetRandomGeneralQuest(int amount, bf::Random& random) const;
    std::optional<std::vector<DailyQuestConfig>> GetRandomZombieQuest(int amount, bf::Random& random) const;

    static std::optional<DailyQuestItem> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<DailyQuestItem> Load(const bf::Content& content, bf::ContentError& error);
};
