// Start to first frame: the game run as a player's second start does (`bannerfall --headless --frames 1`
// on a profile that already exists), from fork to exit, against the bare SDL program's start
// (`sdl_floor start`: SDL initialisation to the first presented frame) timed the same way.
//
// A start is a few milliseconds, so one busy moment of the machine moves a single figure by half of it. The
// two programs therefore take turns, round after round (game first in even rounds, the floor first in odd
// ones, so neither always runs on a warmer cache), and the figures are medians over every round; the ratio
// of each round's pair is reported too, with its spread, because a load that slows a whole round slows both.
// Peak resident memory is the largest seen.
//
// Usage: bench_start [ROUNDS]   (default 41)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FloorRatio.hpp"

namespace {

const std::vector<std::string> kEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Times of one program over the rounds.
struct Series {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long maxRssKb = 0;
    bool ok = true;

    void Run(const std::vector<std::string>& args) {
        const bench::ChildRun run = bench::RunChild(args, kEnv);
        ok = ok && run.ok;
        ms.push_back(run.wallMs);
        cpuMs.push_back(run.cpuMs);
        maxRssKb = std::max(maxRssKb, run.maxRssKb);
    }
};

// The value below which a share `q` (0..1) of the sorted values lie.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 41;
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("bf_bench_start_" + std::to_string(getpid()));
    const std::vector<std::string> game = {BF_GAME_BINARY, "--headless",    "--frames", "1",
                                           "--profile",    profile.string()};
    const std::optional<std::string> floorProgram = bench::FloorProgram("sdl_floor");
    const std::vector<std::string> floor = {floorProgram.value_or(""), "start"};

    // The first start makes the profile; one more start of each brings the programs and their libraries
    // into the page cache before anything is timed.
    bench::RunChild(game, kEnv);
    bench::RunChild(game, kEnv);
    if (floorProgram) bench::RunChild(floor, kEnv);

    Series ours, bare;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        if (!floorProgram) {
            ours.Run(game);
            continue;
        }
        if (round % 2 == 0) {
            ours.Run(game);
            bare.Run(floor);
        } else {
            bare.Run(floor);
            ours.Run(game);
        }
        ratios.push_back(ours.ms.back() / bare.ms.back());
    }
    std::error_code ec;
    fs::remove_all(profile, ec);
    if (!ours.ok) {
        std::fprintf(stderr, "bench_start: %s did not run cleanly\n", BF_GAME_BINARY);
        return 1;
    }

    std::optional<double> floorMs, floorMb;
    if (floorProgram && bare.ok) {
        floorMs = Quantile(bare.ms, 0.5);
        floorMb = static_cast<double>(bare.maxRssKb) / 1024.0;
    }
    std::printf("%d rounds, each one start of the game and one of the floor in turn\n", rounds);
    std::printf("  game  start: median %.2f ms, middle half %.2f-%.2f ms\n", Quantile(ours.ms, 0.5),
                Quantile(ours.ms, 0.25), Quantile(ours.ms, 0.75));
    if (floorMs) {
        std::printf("  floor start: median %.2f ms, middle half %.2f-%.2f ms\n", *floorMs, Quantile(bare.ms, 0.25),
                    Quantile(bare.ms, 0.75));
        std::printf("  ratio of each round's pair: median %.2fx, middle half %.2f-%.2fx, worst %.2fx\n",
                    Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
                    *std::max_element(ratios.begin(), ratios.end()));
        // Processor time is what the start itself costs, without the time other programs held the
        // processor: the steadiest of the figures on a loaded machine.
        std::printf("  processor time: game median %.2f ms, floor median %.2f ms, ratio %.2fx\n",
                    Quantile(ours.cpuMs, 0.5), Quantile(bare.cpuMs, 0.5),
                    Quantile(ours.cpuMs, 0.5) / Quantile(bare.cpuMs, 0.5));
    }
    // The headline ratio is the pairs' median: it holds still under a load that the two medians feel apart.
    std::optional<double> pairRatio;
    if (!ratios.empty()) pairRatio = Quantile(ratios, 0.5);
    bench::PrintRatio("start to first frame (process, median)", Quantile(ours.ms, 0.5), "ms", "sdl_floor start",
                      floorMs, pairRatio);
    bench::PrintRatio("peak memory at the first frame", static_cast<double>(ours.maxRssKb) / 1024.0, "MB",
                      "sdl_floor start", floorMb);
    return 0;
}
