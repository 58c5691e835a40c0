#pragma once
// The base stat table ("BaseStat"): one list of stat values per troop class. Read-only during play.
#include <optional>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

struct Stats {
    Stat stat = Stat::Health;
    float value = 0.0f;
};

struct StatCharacterClass {
    CharacterClass characterClass = CharacterClass::Archer;
    std::vector<Stats> stats;
};

class StatManager {
public:
    static constexpr const char* CONTENT_PATH = "BaseStat";

    std::vector<StatCharacterClass> statCharacterClasses;

    // The value of the first entry for that stat in the first record of that class; 0.0 when either is missing.
    float GetStat(CharacterClass troopClass, Stat troopStat) const;
    // Adds value to every matching entry.
    void UpdateStat(CharacterClass troopClass, Stat troopStat, float value);

    static std::optional<StatManager> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<StatManager> Load(const bf::Content& content, bf::ContentError& error);
};
