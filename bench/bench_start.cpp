// Start to first frame: the game run as a player's second start does (`bannerfall --headless --frames 1`
// on a profile that already exists), from fork to exit, against the bare SDL program's start
// (`sdl_floor start`: SDL initialisation to the first presented frame) timed the same way. Medians of
// several runs; the peak resident memory of each is printed too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FloorRatio.hpp"

namespace {

struct Runs {
    double medianMs = 0.0;
    long maxRssKb = 0;
    bool ok = false;
};

Runs Measure(const std::vector<std::string>& args, int count) {
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<double> ms;
    Runs runs;
    runs.ok = true;
    for (int i = 0; i < count; ++i) {
        const bench::ChildRun run = bench::RunChild(args, env);
        runs.ok = runs.ok && run.ok;
        ms.push_back(run.wallMs);
        runs.maxRssKb = std::max(runs.maxRssKb, run.maxRssKb);
    }
    std::sort(ms.begin(), ms.end());
    runs.medianMs = ms[ms.size() / 2];
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("bf_bench_start_" + std::to_string(getpid()));
    const std::vector<std::string> game = {BF_GAME_BINARY, "--headless", "--frames", "1", "--profile", profile.string()};
    bench::RunChild(game, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});  // the first start makes the profile
    const Runs ours = Measure(game, count);
    std::error_code ec;
    fs::remove_all(profile, ec);
    if (!ours.ok) {
        std::fprintf(stderr, "bench_start: %s did not run cleanly\n", BF_GAME_BINARY);
        return 1;
    }

    std::optional<double> floorMs, floorKb;
    if (auto program = bench::FloorProgram("sdl_floor")) {
        const Runs floor = Measure({*program, "start"}, count);
        if (floor.ok) {
            floorMs = floor.medianMs;
            floorKb = static_cast<double>(floor.maxRssKb);
        }
    }
    bench::PrintRatio("start to first frame (process, median)", ours.medianMs, "ms", "sdl_floor start", floorMs);
    bench::PrintRatio("peak memory at the first frame", static_cast<double>(ours.maxRssKb) / 1024.0, "MB",
                      "sdl_floor start", floorKb ? std::optional<double>(*floorKb / 1024.0) : std::nullopt);
    return 0;
}
