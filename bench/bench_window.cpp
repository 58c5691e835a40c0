// What the game costs the machine in a real window without a graphics device: the game in its 1280x720
// window under an X server in memory (Xvfb), its whole process's processor time (every thread) over a
// measured span after a warm-up, as a share of one core; beside it the bare SDL program's share at 60
// frames a second (`sdl_floor frames`: one clear and present, times 60 a second), under the same server.
//
// Two screens: the first battle (a fresh profile opens on it, with its lesson) and the home menu (a profile
// that has won the first battle). Without Xvfb it says so and measures nothing.
//
// Usage: bench_window [WARM_SECONDS MEASURED_SECONDS]   (default 6 15; BF_BENCH_GAME=PROGRAM measures another
// build of the game)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/FloorRatio.hpp"

namespace {

struct Share {
    bool ok = false;
    double percent = 0.0;  // of one core
    long threads = 0;
    long residentKb = 0;
};

// Starts the game on `profile`, lets it run `warm` seconds, then measures `span` seconds of it.
Share MeasureGame(const std::vector<std::string>& extra, const std::filesystem::path& profile,
                  const std::vector<std::string>& env, double warm, double span) {
    std::vector<std::string> args = {bench::GameBinary(), "--mute", "--window-size", "1280x720", "--profile",
                                     profile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Share share;
    const pid_t pid = fork();
    if (pid < 0) return share;
    if (pid == 0) bench::ExecChild(args, env, -1);
    std::this_thread::sleep_for(std::chrono::duration<double>(warm));
    const auto before = bench::ProcessCpuMs(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const auto after = bench::ProcessCpuMs(pid);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    share.threads = bench::ProcessStatus(pid, "Threads").value_or(0);
    share.residentKb = bench::ProcessStatus(pid, "VmHWM").value_or(0);
    const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (running && before && after) {
        share.ok = true;
        share.percent = (*after - *before) / wallMs * 100.0;
    }
    return share;
}

}  // namespace

int main(int argc, char** argv) {
    const double warm = argc > 2 ? std::atof(argv[1]) : 6.0;
    const double span = argc > 2 ? std::atof(argv[2]) : 15.0;
    bench::XServer server;
    if (!server.ok()) {
        std::printf("bench_window: no X server in memory (apt-get install xvfb); nothing measured\n");
        return 0;
    }
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + server.display()};

    // The floor: a bare SDL program's clear and present under the same server, at 60 frames a second.
    std::optional<double> floorPercent;
    if (auto program = bench::FloorProgram("sdl_floor")) {
        const bench::ChildRun run = bench::RunChild({*program, "frames", "600"}, env);
        if (run.ok) {
            if (auto us = bench::Figure(run.output, "clear_present_us_per_frame")) floorPercent = *us * 60.0 / 1e4;
        }
    }

    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bf_bench_window_" + std::to_string(getpid()));
    struct Screen {
        const char* name;
        std::vector<std::string> args;
    };
    // The second screen's profile has the first battle behind it: the game opens on the home menu.
    const std::vector<Screen> screens = {{"first battle", {}}, {"home menu", {"--dev-level", "1"}}};
    std::vector<std::pair<std::string, Share>> shares;
    for (const Screen& s : screens) {
        const fs::path profile = root / s.name;
        fs::create_directories(profile);
        const Share share = MeasureGame(s.args, profile, env, warm, span);
        if (!share.ok) {
            std::fprintf(stderr, "bench_window: the game did not keep running on the %s\n", s.name);
            continue;
        }
        std::printf("%s: %.1f %% of a core, %ld threads, %.1f MB resident at most\n", s.name, share.percent,
                    share.threads, static_cast<double>(share.residentKb) / 1024.0);
        shares.emplace_back(s.name, share);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    for (const auto& [name, share] : shares) {
        const std::string what = "window at 60 frames/s, " + name + " (X server)";
        bench::PrintRatio(what.c_str(), share.percent, "%", "sdl_floor frames x 60/s", floorPercent);
    }
    return shares.size() == screens.size() ? 0 : 1;
}
