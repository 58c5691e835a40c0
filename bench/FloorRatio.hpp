#pragma once
// Holding a benchmark's figure against the matching floor program (the least this machine can do, see
// shared/floor/README.md): the floors are built beside the benchmarks (bench/CMakeLists.txt) and run by the
// benchmark itself, in the same invocation, so the ratio printed compares two numbers measured side by side.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A child program's run: what it printed, how long it took from fork to exit, its peak resident memory.
struct ChildRun {
    bool ok = false;
    std::string output;
    double wallMs = 0.0;
    double cpuMs = 0.0;  // user and system time of the child and its threads
    long maxRssKb = 0;
};

// Runs argv[0] with the arguments (stdout captured, stderr dropped); extra environment as NAME=VALUE.
inline ChildRun RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    ChildRun run;
    int out[2];
    if (args.empty() || pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The number printed right after `key` ("ideal_frame_us 2.31 ..."), if there is one.
inline std::optional<double> Figure(const std::string& output, const std::string& key) {
    const auto at = output.find(key + " ");
    if (at == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const char* from = output.c_str() + at + key.size() + 1;
    const double v = std::strtod(from, &end);
    if (end == from) return std::nullopt;
    return v;
}

// The floor program of that name ("ideal_battle", "sdl_floor"), when it was built.
inline std::optional<std::string> FloorProgram(const std::string& name) {
#ifdef BF_FLOOR_BIN
    const std::string path = std::string(BF_FLOOR_BIN) + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
#endif
    (void)name;
    return std::nullopt;
}

// Peak resident memory of this process so far.
inline long SelfMaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line a reader can grep: the figure, the floor's, and how many times the floor the figure is (figure /
// floor, unless the benchmark measured the ratio itself, as one taken round by round).
inline void PrintRatio(const char* what, double figure, const char* unit, const char* floorName,
                       std::optional<double> floor, std::optional<double> ratio = std::nullopt) {
    if (floor && *floor > 0.0) {
        std::printf("%-44s %10.2f %-3s floor %-28s %10.2f %-3s ratio %7.1fx\n", what, figure, unit, floorName, *floor,
                    unit, ratio.value_or(figure / *floor));
    } else {
        std::printf("%-44s %10.2f %-3s floor %-28s (not built: no shared/floor found)\n", what, figure, unit,
                    floorName);
    }
}

}  // namespace bench
