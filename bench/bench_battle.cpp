// A headless battle frame with 10 and 50 units a side (swordsmen, spearmen, archers) fighting in the middle
// of the field (sensing, strikes, weapons, animation, formation and the battle flow; nothing drawn). Units
// are given huge health so the fight never thins out while it is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/FloorRatio.hpp"
#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"

namespace {

// Fixed simulated step handed to every Frame call, so the battle advances equally per iteration
// however long the frame really takes.
constexpr float kFrame = 1.0f / 60.0f;

// Microseconds per frame of each run, by units a side, for the ratio lines printed at the end.
std::map<int, double> frameMicros;
// Peak memory of the whole process, taken after the 50-a-side run. It stays 0 when a filter leaves
// that run out, and then no memory line is printed.
long battleRssKb = 0;

// Puts the game's static state back to a fresh start. The library may call a benchmark function
// several times while it settles on an iteration count, so leftovers of the previous call must go
// first. The store is kept by pointer and has to outlive the run.
bool Boot(bf::MemoryStore& store) {
    MainModel::ResetState();
    MainController::ClearAllHandlers();
    PlayerPrefController::SetStore(&store);
    bf::Content content(std::string(BF_SOURCE_DIR) + "/content");
    bf::ContentError error;
    auto quests = content.LoadText(Quests::TEXT_FILE, &error);
    auto board = content.LoadText(FakePlayerConfig::TEXT_FILE, &error);
    if (!quests || !board || !MainModel::LoadConfig("", *quests, *board, content, error)) return false;
    MainModel::LoadUserInfor();
    MainModel::LoadGlobalData();
    return true;
}

// Builds a complete battle, lines the armies up by hand, lets them meet and only then times the
// frames. All the setup lies outside the timed loop.
void BM_BattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    bf::MemoryStore store("bench profile");
    if (!Boot(store)) {
        state.SkipWithError("content failed to load");
        return;
    }
    // Needs Boot to have run, since the level is written to the store set there.
    PlayerPrefController::SetLevel(0);
    bf::Engine engine(3);
    engine.AddService(std::make_unique<bf::PhysicsWorld>(bf::Vec2{0.0f, 0.0f}));
    engine.AddService(std::make_unique<bf::TweenManager>(engine));
    engine.AddService(std::make_unique<bf::SkeletonCache>(std::string(BF_SOURCE_DIR) + "/content"));
    bf::ContentError error;
    GameController* gc = BattleLevelBuilder::Build(engine, bf::Content(std::string(BF_SOURCE_DIR) + "/content"), error);
    if (!gc) {
        state.SkipWithError(error.What().c_str());
        return;
    }
    MainController::StartGame();
    PlayerController* player = gc->player.Get();
    EnemyController* enemy = gc->enemy.Get();
    for (int i = 0; i < perSide; ++i) {
        static constexpr int types[] = {0, 2, 4};  // swordsmen, spearmen and archers
        // Cycles through the three kinds: 10 a side gives 4 swordsmen, 3 spearmen and 3 archers;
        // 50 gives 17, 17 and 16.
        const int type = types[i % 3];
        // Ten rows from y = -4.0 to 0.5, half a unit apart. Integer division by 10 then starts a
        // new column further back, so 50 a side fill x = -3 to -7, mirrored at 3 to 7 for the
        // enemy.
        const float y = -4.0f + static_cast<float>(i % 10) * 0.5f;
        bf::GameObject* go =
            engine.Instantiate(*player->troopTemplate[type], bf::Vec2{-3.0f - (i / 10), y}, &player->transform());
        // Instantiate is called directly here, so the unit has to be entered in the player's list
        // by hand; the count of fighting units below reads that list.
        player->spawnedTroops.emplace_back(go->GetComponent<CharacterController2D>());
        go->GetComponent<Health>()->healthPoints = 1e9f;
        CharacterController2D* theirs = enemy->PlaceTroop(type, enemy->GetHomePos());
        theirs->transform().SetPosition({3.0f + (i / 10), y});
        theirs->GetHealth()->healthPoints = 1e9f;
    }
    // One frame before the orders lets the new units' components start.
    engine.Frame(kFrame);
    player->OnAttackButtonClicked();
    enemy->SetArmyStatus(ArmyStatus::Attack);
    for (int i = 0; i < 180; ++i) engine.Frame(kFrame);  // let the lines meet
    // Timed separately from the library's own clock because the figure is needed again for the
    // ratio lines after all benchmarks have finished.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(kFrame);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // A later call for the same size overwrites the earlier one, so the last run's average is what
    // gets printed.
    if (state.iterations() > 0) frameMicros[perSide] = us / static_cast<double>(state.iterations());
    if (perSide == 50) battleRssKb = bench::SelfMaxRssKb();
    // Counted after timing, as evidence that the armies were engaged and not standing idle. The
    // null test skips units that no longer exist.
    int fighting = 0;
    for (const auto& u : player->spawnedTroops) fighting += u && u->target ? 1 : 0;
    for (const auto& u : enemy->enemySpawnedTroops) fighting += u && u->target ? 1 : 0;
    state.counters["units"] = static_cast<double>(player->spawnedTroops.size() + enemy->enemySpawnedTroops.size());
    state.counters["with_target"] = fighting;
    // The store is local to this function, so the static controller must let go of it before it is
    // destroyed.
    PlayerPrefController::SetStore(nullptr);
    MainController::ClearAllHandlers();
}
BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks run first because they fill the figures that the ratio lines compare.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The floors: a full-load battle as flat arrays, and the bare SDL program's memory.
    std::optional<double> ideal;
    // Both floor figures stay empty when their program is absent or fails, and PrintRatio then
    // prints the measured value without a ratio.
    std::optional<double> bareKb;
    if (auto program = bench::FloorProgram("ideal_battle")) {
        const bench::ChildRun run = bench::RunChild({*program, "300"});
        if (run.ok) ideal = bench::Figure(run.output, "ideal_frame_us");
    }
    if (auto program = bench::FloorProgram("sdl_floor")) {
        // The dummy video driver lets the program start on a machine without a display.
        const bench::ChildRun run = bench::RunChild({*program, "start"}, {"SDL_VIDEODRIVER=dummy"});
        if (run.ok) bareKb = static_cast<double>(run.maxRssKb);
    }
    // The map is ordered by key, so 10 a side prints before 50. Both are held against the same
    // full-load floor.
    for (const auto& [perSide, us] : frameMicros) {
        const std::string what = "battle frame, " + std::to_string(perSide) + " a side";
        bench::PrintRatio(what.c_str(), us, "us", "ideal_battle (full load)", ideal);
    }
    if (battleRssKb > 0) {
        // Both sides are converted from KB to MB alike, so the ratio is unaffected.
        bench::PrintRatio("peak memory, 50-a-side battle", static_cast<double>(battleRssKb) / 1024.0, "MB",
                          "sdl_floor start (bare SDL)", bareKb ? std::optional<double>(*bareKb / 1024.0) : std::nullopt);
    }
    return 0;
}
