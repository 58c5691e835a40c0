// Start to the first frame shown: the game started as a player starts it (its window, on a profile that
// already exists), timed from outside as a whole process from fork until its first presented frame, against
// the bare SDL program (`sdl_floor start`) timed the same way. The first_present shim of the floor folder,
// preloaded into both, ends each process at its first SDL_RenderPresent (or SDL_UpdateWindowSurface).
//
// Twice: on SDL's dummy video driver (always), and under a real X server in memory (Xvfb) when the machine
// has one, where the window system, the renderer's choice and the libraries it loads all count.
//
// A start is a few tens of milliseconds, so one busy moment of the machine moves a single figure by half of
// it. The two programs therefore take turns, round after round (the game first in even rounds, the floor
// first in odd ones, so neither always runs on a warmer cache); the headline ratio is the median of each
// round's pair, which holds still under a load that slows a whole round. Peak resident memory is the largest
// seen on the dummy driver.
//
// Usage: bench_start [ROUNDS]   (default 31; BF_BENCH_GAME=PROGRAM times another build of the game)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FloorRatio.hpp"

namespace {

// Times of one program over the rounds.
struct Series {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long maxRssKb = 0;
    bool ok = true;

    void Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        const bench::ChildRun run = bench::RunChild(args, env);
        ok = ok && run.ok;
        ms.push_back(run.wallMs);
        cpuMs.push_back(run.cpuMs);
        maxRssKb = std::max(maxRssKb, run.maxRssKb);
    }
};

// The value below which a share `q` (0..1) of the sorted values lie.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

struct Result {
    bool ok = false;
    double gameMs = 0, floorMs = 0, ratio = 0;
    long gameKb = 0, floorKb = 0;
};

// Rounds of one start of the game and one of the floor, in turn, in one environment.
Result Measure(const char* where, int rounds, const std::vector<std::string>& game,
               const std::vector<std::string>& floor, const std::vector<std::string>& env) {
    // One start of each first brings the programs and their libraries into the page cache (and makes the
    // profile, so the timed starts are a returning player's).
    bench::RunChild(game, env);
    bench::RunChild(game, env);
    bench::RunChild(floor, env);
    Series ours, bare;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            ours.Run(game, env);
            bare.Run(floor, env);
        } else {
            bare.Run(floor, env);
            ours.Run(game, env);
        }
        ratios.push_back(ours.ms.back() / bare.ms.back());
    }
    Result r;
    if (!ours.ok || !bare.ok) {
        std::fprintf(stderr, "bench_start (%s): %s did not reach its first frame cleanly\n", where,
                     ours.ok ? "the floor" : "the game");
        return r;
    }
    r.ok = true;
    r.gameMs = Quantile(ours.ms, 0.5);
    r.floorMs = Quantile(bare.ms, 0.5);
    r.ratio = Quantile(ratios, 0.5);
    r.gameKb = ours.maxRssKb;
    r.floorKb = bare.maxRssKb;
    std::printf("%s: %d rounds, each one start of the game and one of the floor in turn\n", where, rounds);
    std::printf("  game  start: median %.2f ms, middle half %.2f-%.2f ms\n", r.gameMs, Quantile(ours.ms, 0.25),
                Quantile(ours.ms, 0.75));
    std::printf("  floor start: median %.2f ms, middle half %.2f-%.2f ms\n", r.floorMs, Quantile(bare.ms, 0.25),
                Quantile(bare.ms, 0.75));
    std::printf("  ratio of each round's pair: median %.2fx, middle half %.2f-%.2fx, worst %.2fx\n", r.ratio,
                Quantile(ratios, 0.25), Quantile(ratios, 0.75), *std::max_element(ratios.begin(), ratios.end()));
    // Processor time is what the start itself costs, without the time other programs held the processor.
    std::printf("  processor time: game median %.2f ms, floor median %.2f ms\n", Quantile(ours.cpuMs, 0.5),
                Quantile(bare.cpuMs, 0.5));
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;
    namespace fs = std::filesystem;
    const std::optional<std::string> floorProgram = bench::FloorProgram("sdl_floor");
    const std::optional<std::string> shim = bench::FloorProgram("first_present.so");
    if (!floorProgram || !shim) {
        bench::PrintRatio("start to first frame shown, dummy driver", 0.0, "ms", "sdl_floor start", std::nullopt);
        return 0;
    }
    const fs::path profile = fs::temp_directory_path() / ("bf_bench_start_" + std::to_string(getpid()));
    const std::vector<std::string> game = {bench::GameBinary(), "--mute", "--window-size", "1280x720", "--profile",
                                           profile.string()};
    const std::vector<std::string> floor = {*floorProgram, "start"};
    const std::string preload = "LD_PRELOAD=" + *shim;

    const Result dummy = Measure("dummy video driver", rounds, game, floor,
                                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", preload});
    Result x11;
    std::string display;
    {
        bench::XServer server;
        if (server.ok()) {
            display = server.display();
            x11 = Measure(("X server " + display).c_str(), rounds, game, floor,
                          {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + display, preload});
        }
    }
    std::error_code ec;
    fs::remove_all(profile, ec);
    if (!dummy.ok) return 1;

    bench::PrintRatio("start to first frame shown, dummy driver", dummy.gameMs, "ms", "sdl_floor start",
                      dummy.floorMs, dummy.ratio);
    if (x11.ok) {
        bench::PrintRatio("start to first frame shown, X server", x11.gameMs, "ms", "sdl_floor start", x11.floorMs,
                          x11.ratio);
    } else {
        std::printf("start to first frame shown, X server: not measured (%s)\n",
                    display.empty() ? "no Xvfb on this machine" : "a start failed");
    }
    bench::PrintRatio("peak memory at the first frame shown", static_cast<double>(dummy.gameKb) / 1024.0, "MB",
                      "sdl_floor start", static_cast<double>(dummy.floorKb) / 1024.0);
    return 0;
}
