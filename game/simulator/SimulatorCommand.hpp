#pragma once
// SimulatorCommand: `bannerfall simulate`, the balance tool.
//   simulate --level N [--seed S] [--strategy NAME] [--max-seconds T] [--reaction SECONDS]
//       one battle; prints its result as one JSON object. With --strategy lesson the player follows the
//       lesson's prompts alone, SECONDS after each appears.
//   simulate --all-levels --seeds K [--strategy NAME[,NAME...]] [--max-seconds T] [--jobs J] [--json]
//       every level K times (seeds 1..K, or S..S+K-1 with --seed), J battles at a time in separate
//       processes (default: every core); prints the balance report: per level the map, the win rate and
//       the median game seconds with a text chart, as a table or as JSON; several strategies side by side.
//   simulate --campaign [--days N] [--seed S] [--strategy NAME] [--no-videos] [--no-zombie]
//            [--ads-fill-rate R] [--json [--battles]]
//       one player's N calendar days (default 30) on an in-memory profile; prints each day's level, rank,
//       gold, diamonds, upgrades, videos watched and zombie nights (with --battles each battle's account).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.hpp"
#include "engine/content/Content.hpp"
#include "game/simulator/BattleSimulator.hpp"

// One level's line of the balance report.
struct LevelBalance {
    int level = 0;
    std::string map;
    int battles = 0;
    int wins = 0;
    int losses = 0;  // the enemy won; the rest ran out of time
    double medianGameSeconds = 0.0;
    double medianPlaySeconds = 0.0;  // at the speed the battles were played
    double WinRate() const { return battles > 0 ? static_cast<double>(wins) / battles : 0.0; }
};

class SimulatorCommand {
public:
    static constexpr const char* COMMAND = "simulate";

    // Declares the command and its options (--seed is the program's own).
    static void AddOptions(bf::CommandLine& cli);
    // Runs the parsed command; the process exit status (2 for bad arguments, 1 for broken content).
    static int Run(bf::CommandLine& cli);

    // Fights every battle of the list, up to jobs at once, each in its own process; results in list order,
    // none for a battle that failed (error names the first failure).
    static std::vector<std::optional<SimulationResult>> RunParallel(const bf::Content& content,
                                                                    const std::vector<SimulationSettings>& battles,
                                                                    int jobs, std::string& error);
    // The report's lines, by level in ascending order.
    static std::vector<LevelBalance> Summarize(const std::vector<SimulationResult>& results);
    // zombie: the lines are survival days and the rate is the days survived. Beside each line a text chart:
    // the win rate as a bar of 20 cells and the median game seconds as a bar scaled to the longest line.
    static std::string ReportTable(const std::vector<LevelBalance>& report, const std::string& strategy, int seeds,
                                   bool zombie = false);
    // Several strategies' reports of the same levels side by side, each with its rate, lengths and chart.
    struct StrategyReport {
        std::string strategy;
        std::vector<LevelBalance> lines;
    };
    static std::string ReportTable(const std::vector<StrategyReport>& reports, int seeds, bool zombie = false);
    static nlohmann::ordered_json ReportJson(const std::vector<LevelBalance>& report, const std::string& strategy,
                                             int seeds, bool zombie = false);
};
