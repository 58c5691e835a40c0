#pragma once
// The menu's content ("Scenes/Menu"): the blacksmith's rows (for each troop panel, the stats it upgrades
// with the gain of one level, the row's extra waiting time and whether it is free) and the mode cards (the
// stored level each mode opens at).
#include <optional>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

struct UpgradeRowConfig {
    Stat impactStat = Stat::Health;
    float impactAmount = 0.0f;
    float addWaitingTime = 10.0f;
    bool isFree = false;
};

struct TroopUpgradeConfig {
    CharacterClass characterClass = CharacterClass::Sword;
    std::vector<UpgradeRowConfig> rows;
};

struct ModeCardConfig {
    PlayMode mode = PlayMode::Normal;
    int levelUnlock = 0;
};

class MenuConfig {
public:
    static constexpr const char* CONTENT_PATH = "Scenes/Menu";

    std::vector<TroopUpgradeConfig> troops;
    std::vector<ModeCardConfig> modes;

    // The rows of a class (none when the table has no panel for it).
    const TroopUpgradeConfig* Find(CharacterClass characterClass) const;

    static std::optional<MenuConfig> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<MenuConfig> Load(const bf::Content& content, bf::ContentError& error);
};
