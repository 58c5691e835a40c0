#pragma once
// CampaignSimulator: a month of one player, headless. Each calendar day the player opens the game (the day's
// rollover), claims the calendar's gift, takes the free spin, claims every finished quest and achievement,
// starts the blacksmith upgrades it can pay for and, once its rank opens the mega tab, buys class levels with
// its diamonds, then fights a few battles of its current level with a built-in strategy, taking each win's
// gold, and goes back to the menu between battles. The profile is in memory and the calendar clock is moved
// on by each battle's length, the time between battles and the night, so the upgrade countdowns, the free
// spin's cool-down and the daily lists run as they would for a real player.
//
// The player also watches the rewarded videos a player takes where the game offers them (the calendar's and
// the free spin's doubled gift, the spin's video turn, the menu's three currency offers once a day, the doubled
// chests and win rewards, all the survivors and the fence repair of a zombie night), as often as the ad fill
// rate finds one, and once the zombie mode is open it plays the day's zombie night after its battles, taking
// the night's gold. Either can be switched off, which gives the player of the month without them.
//
// The game's state is process-wide: one process plays one campaign, battle after battle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "game/simulator/BattleSimulator.hpp"

namespace bf {
class MemoryStore;
}  // namespace bf

struct CampaignSettings {
    int days = 30;
    int battlesPerDay = 4;
    std::uint64_t seed = 1;
    std::string strategy = "balanced";
    double maxSeconds = 900.0;          // game seconds before a battle is called a draw
    bool videos = true;                 // watches the rewarded videos on offer
    bool zombie = true;                 // plays a zombie night a day once the mode is open
    std::optional<double> adsFillRate;  // share of video requests that find one; the remote default when unset
    // Plays on this profile (not owned) instead of a fresh one: a player who has come some way already.
    bf::MemoryStore* profile = nullptr;
};

// Where the player stands at the end of a day.
struct CampaignDay {
    int day = 0;      // 1-based
    int level = 0;    // the level it plays next (0-based)
    int battles = 0;  // fought that day
    int wins = 0;     // of them
    int rank = 0;     // the player's rank
    int gold = 0;
    int diamonds = 0;
    int upgrades = 0;     // blacksmith levels reached over every row
    int classLevels = 0;  // class levels bought with diamonds over every class
    int videos = 0;       // rewarded videos that paid out that day
    int nights = 0;       // zombie nights fought that day
    int nightsWon = 0;    // of them
    int zombieDay = 0;    // the zombie day it plays next (0-based)
    // Each battle's account that day, normal ones and nights, in the order fought.
    std::vector<SimulationResult> results;
};

class CampaignSimulator {
public:
    // Plays the campaign; none with error when the content is broken or a battle cannot be opened.
    static std::optional<std::vector<CampaignDay>> Run(const bf::Content& content, const CampaignSettings& settings,
                                                       std::string& error);
    static std::string Table(const std::vector<CampaignDay>& days, const CampaignSettings& settings);
    // withBattles: each day also lists its battles' accounts (the per-battle output of the single battles).
    static nlohmann::ordered_json Json(const std::vector<CampaignDay>& days, const CampaignSettings& settings,
                                       bool withBattles = false);
};
