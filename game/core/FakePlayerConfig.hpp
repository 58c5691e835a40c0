#pragma once
// The leaderboard players shipped with the game (content/Texts/Leaderboard.json). Fields are matched by
// name: a missing field keeps its default, unknown fields are ignored.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"

struct FakePlayer {
    int id = 0;
    std::string name;
    int score = 0;  // zombies killed
};

class FakePlayerConfig {
public:
    static constexpr const char* TEXT_FILE = "Texts/Leaderboard.json";

    std::vector<FakePlayer> leaderboard;

    // The first player with that id, or none.
    std::optional<FakePlayer> GetItem(int id) const;

    static std::optional<FakePlayerConfig> Parse(const std::string& text, bf::ContentError& error,
                                                 const std::string& file = TEXT_FILE);
};
