// The battle simulator's speed, in game seconds per wall second:
//   BM_SimulatorMaxLoad     both armies at their population cap of 50 fighting on a lava map, archers
//                           shooting, both sides' archer towers out, units in the lava (all of them too
//                           tough to fall, so the load stays at its peak); one iteration is one frame;
//   BM_SimulatorLevel5Battle  a whole typical battle of level 5 with the balanced player, from the start to a
//                           fallen statue; one iteration is one battle (a new seed each time).
#include <benchmark/benchmark.h>

#include <chrono>

#include <string>

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "bench/FloorRatio.hpp"
#include "game/simulator/BattleSimulator.hpp"

namespace {

bf::Content ShippedContent() { return bf::Content(std::string(BF_SOURCE_DIR) + "/content"); }

// Microseconds per frame of the maximum-load run, for the ratio line printed at the end.
double maxLoadFrameMicros = 0.0;

void BM_SimulatorMaxLoad(benchmark::State& state) {
    BattleSimulator sim;
    SimulationSettings settings;
    settings.level = 45;  // a lava map, towers from the first hit
    settings.strategy = "idle";
    settings.maxSeconds = 1.0e9;
    std::string error;
    if (!sim.Open(ShippedContent(), settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    sim.Step();
    PlayerController* player = sim.gameController().player.Get();
    EnemyController* enemy = sim.gameController().enemy.Get();
    enemy->enemySpawnerConfig.enemyToSpawns.clear();  // the armies below are all there is
    // 20 swordsmen, 10 spearmen and 10 archers a side: 50 places each. The lines meet in the middle of the
    // field, between the lava pools.
    static constexpr int types[] = {0, 0, 2, 4};
    for (int i = 0; i < 40; ++i) {
        const int type = types[i % 4];
        const float y = -4.0f + static_cast<float>(i % 10) * 0.5f;
        const float depth = static_cast<float>(i / 10) * 1.5f;
        bf::GameObject* go = sim.engine().Instantiate(*player->troopTemplate[static_cast<std::size_t>(type)],
                                                      bf::Vec2{-6.0f - depth, y}, &player->transform());
        auto* mine = go->GetComponent<CharacterController2D>();
        player->spawnedTroops.emplace_back(mine);
        player->numberOfTroops += PlayerController::TroopValueOfType(type);
        CharacterController2D* theirs = enemy->PlaceTroop(type, {6.0f + depth, y});
        for (CharacterController2D* unit : {mine, theirs}) unit->GetHealth()->healthPoints = 1.0e9f;
    }
    sim.Step();
    player->OnAttackButtonClicked();
    enemy->SetArmyStatus(ArmyStatus::Attack);
    // Towers on both sides: the enemy's as at the first hit on its statue, the player's as for a Back order.
    enemy->SpawnArcherTower();
    player->SpawnArcherTower();
    for (int i = 0; i < 240 && sim.Step(); ++i) {
    }
    std::int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!sim.Step()) {
            state.SkipWithError("a statue fell: the load is no longer at its peak");
            break;
        }
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (frames > 0) maxLoadFrameMicros = us / static_cast<double>(frames);
    state.counters["units"] = static_cast<double>(player->spawnedTroops.size() + enemy->enemySpawnedTroops.size());
    state.counters["towers"] = static_cast<double>(player->myArcherTowers.size() + enemy->myArcherTower.size());
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorMaxLoad)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SimulatorLevel5Battle(benchmark::State& state) {
    const bf::Content content = ShippedContent();
    double gameSeconds = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        SimulationSettings settings;
        settings.level = 5;
        settings.seed = seed++;
        std::string error;
        const auto result = BattleSimulator::Run(content, settings, error);
        if (!result) {
            state.SkipWithError(error.c_str());
            break;
        }
        gameSeconds += result->gameSeconds;
    }
    state.counters["game_s_per_battle"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorLevel5Battle)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (maxLoadFrameMicros > 0.0) {
        std::optional<double> ideal;
        if (auto program = bench::FloorProgram("ideal_battle")) {
            const bench::ChildRun run = bench::RunChild({*program, "300"});
            if (run.ok) ideal = bench::Figure(run.output, "ideal_frame_us");
        }
        bench::PrintRatio("simulator frame at maximum load", maxLoadFrameMicros, "us", "ideal_battle (full load)",
                          ideal);
    }
    return 0;
}
