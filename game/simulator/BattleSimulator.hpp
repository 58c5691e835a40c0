#pragma once
// BattleSimulator: fights one normal-mode battle headless, as fast as the machine runs, with a built-in
// player strategy giving the same PlayerController orders and purchases the battle's buttons give. The
// battle is the real "Level" scene on a fresh engine, from a clean in-memory profile: nothing of the
// player's profile folder is read or written.
//
// The game's state is process-wide (MainModel and the event hub), so one process runs one battle at a
// time; SimulatorCommand runs many in parallel as separate processes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/LocalClock.hpp"

struct SimulationSettings {
    int level = 0;
    std::uint64_t seed = 1;
    std::string strategy = "balanced";  // "idle", "balanced", "rush" or "lesson"
    double reaction = 1.0;              // lesson: real seconds from a prompt shown to the player following it
    double maxSeconds = 900.0;          // game seconds before the battle is called a draw
    bool zombie = false;                // a survival day: `level` is the zombie day
    // Blacksmith levels on every row (a clean profile only); a fraction raises that share of the rows, spread
    // evenly over the table, one level more.
    double upgrades = 0.0;
    int items = 0;  // of every battle item in the stock (a clean profile only)
};

// One side's account of the battle (on a zombie day the enemy's purchases are the zombies released).
struct SimulationSide {
    std::map<std::string, int> purchases;  // by class name
    int kills = 0;
    float goldMined = 0.0f;  // gold delivered by its miners
    int alive = 0;           // living units at the end (towers included)
};

struct SimulationResult {
    SimulationSettings settings;
    std::string map;              // the map type's name ("Night" for a zombie day)
    std::string winner = "none";  // "player", "enemy" or "none" at the time limit (zombie day: "player" survived)
    double gameSeconds = 0.0;
    double playSeconds = 0.0;  // what a player sits through: the game seconds at the speed it was played
    double wallSeconds = 0.0;
    SimulationSide player, enemy;
    // lesson: the prompts followed in order (LessonPlayer::followed), and the presses that did not reach the
    // button asked for, with the first of them.
    std::vector<std::string> prompts;
    int promptsMissed = 0;
    std::string firstMiss;

    nlohmann::ordered_json ToJson() const;
    // The result as printed by ToJson; none when a field is missing.
    static std::optional<SimulationResult> FromJson(const nlohmann::json& json);
};

class GameController;
class GameSession;
class LessonPlayer;
class SimulatorStrategy;
class VideoWatcher;
namespace bf {
class Engine;
class MemoryStore;
}  // namespace bf

class BattleSimulator {
public:
    BattleSimulator();
    ~BattleSimulator();
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // The boot's loading of the game's tables and of the profile behind the current GameSession, and the
    // remote configuration's defaults as a boot without a remote document takes them; false with error when
    // the content is broken.
    static bool BootGame(bf::Engine& engine, const bf::Content& content, std::string& error);

    // Plays on `profile` (not owned, outlives the simulator) at the calendar moment `now` instead of a clean
    // profile: the campaign keeps one player's progress from battle to battle. Call before Open.
    void UseProfile(bf::MemoryStore& profile, const bf::LocalDateTime& now);
    // A player who watches videos (not owned): on a zombie day it keeps all its survivors and mends the fence
    // by video. Without one it takes the free half of the survivors and leaves the fence as it is.
    void UseVideos(VideoWatcher& videos) { videos_ = &videos; }

    // Fights the battle; none with error when the content is broken or the level or strategy unknown.
    static std::optional<SimulationResult> Run(const bf::Content& content, const SimulationSettings& settings,
                                               std::string& error);

    // The same in steps (benchmarks, tools): Open builds the engine, boots the game state and opens the
    // battle; each Step runs one frame and the strategy; Finish tells the result.
    bool Open(const bf::Content& content, const SimulationSettings& settings, std::string& error);
    // One frame of 1/60 s; false once the battle is over (a statue fell, or the time limit).
    bool Step();
    SimulationResult Finish();

    bf::Engine& engine() { return *engine_; }
    GameController& gameController() { return *gameController_; }

private:
    struct State;
    void TakeNightOffers();
    std::unique_ptr<bf::MemoryStore> ownStore_;
    bf::MemoryStore* store_ = nullptr;
    std::optional<bf::LocalDateTime> now_;
    std::unique_ptr<bf::Engine> engine_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SimulatorStrategy> strategy_;
    std::unique_ptr<LessonPlayer> lesson_;  // instead of a strategy: a newcomer following the lesson
    std::unique_ptr<State> state_;
    GameController* gameController_ = nullptr;
    VideoWatcher* videos_ = nullptr;
};
