#pragma once
// The quest texts shipped with the game (content/Texts/QuestConfig.json). The entries with ids 11, 12 and
// 13 hold what the first, second and third daily chest pay. Fields are matched by name: a missing field
// keeps its default, unknown fields are ignored.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"

struct QuestItem {
    int id = 0;
    std::string type;  // free text
    std::string title;
    std::string description;
    int condition = 0;
    int gold_reward = 0;
    int diamond_reward = 0;
};

class Quests {
public:
    static constexpr const char* TEXT_FILE = "Texts/QuestConfig.json";

    std::vector<QuestItem> quests;

    // The first entry with that id, or none.
    std::optional<QuestItem> GetItem(int id) const;

    // Parses the shipped text; file names it in the error.
    static std::optional<Quests> Parse(const std::string& text, bf::ContentError& error,
                                       const std::string& file = TEXT_FILE);
};
