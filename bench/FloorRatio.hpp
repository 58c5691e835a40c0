#pragma once
// Holding a benchmark's figure against the matching floor program (the least this machine can do, see
// shared/floor/README.md): the floors are built beside the benchmarks (bench/CMakeLists.txt) and run by the
// benchmark itself, in the same invocation, so the ratio printed compares two numbers measured side by side.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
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

// In a forked child: stdout to `out`, stderr to `err` (dropped when negative), the extra environment
// (NAME=VALUE; NAME= alone removes it), then argv[0] with the arguments. Never returns.
[[noreturn]] inline void ExecChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int out,
                                   int err = -1) {
    if (out >= 0) dup2(out, 1);
    if (err >= 0) {
        dup2(err, 2);
    } else if (FILE* devnull = std::fopen("/dev/null", "w")) {
        dup2(fileno(devnull), 2);
    }
    for (const std::string& e : env) {
        if (!e.empty() && e.back() == '=') {
            unsetenv(e.substr(0, e.size() - 1).c_str());
        } else {
            putenv(const_cast<char*>(e.c_str()));
        }
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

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
        close(out[0]);
        ExecChild(args, env, out[1]);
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

// The game program the benchmarks start: $BF_BENCH_GAME when set (an older build, to compare), else this
// build's.
inline std::string GameBinary() {
    const char* other = std::getenv("BF_BENCH_GAME");
    if (other && *other) return other;
#ifdef BF_GAME_BINARY
    return BF_GAME_BINARY;
#else
    return "bannerfall";
#endif
}

// Processor time (user and system, every thread) a running process has used so far, from /proc.
inline std::optional<double> ProcessCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status ("Threads", "VmHWM") as a number.
inline std::optional<long> ProcessStatus(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return std::nullopt;
}

// An X server in memory (Xvfb) for the length of a benchmark, when the machine has one; display() is then
// ":N". It runs on every processor, not on the one the benchmark is pinned to.
class XServer {
public:
    XServer() {
        int fd[2];
        if (pipe(fd) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fd[0]);
            cpu_set_t all;
            CPU_ZERO(&all);
            for (int i = 0; i < CPU_SETSIZE && i < static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); ++i) CPU_SET(i, &all);
            sched_setaffinity(0, sizeof all, &all);
            const std::string out = std::to_string(fd[1]);
            // Xvfb is looked up on PATH: execvp rather than ExecChild's execv.
            if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
            execlp("Xvfb", "Xvfb", "-displayfd", out.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fd[1]);
        if (pid_ < 0) {
            close(fd[0]);
            return;
        }
        char buf[32] = {};
        ssize_t n = 0, got = 0;
        while (got < static_cast<ssize_t>(sizeof buf) - 1 && (n = read(fd[0], buf + got, sizeof buf - 1 - got)) > 0) {
            got += n;
            if (buf[got - 1] == '\n') break;
        }
        close(fd[0]);
        if (got > 0 && buf[0] >= '0' && buf[0] <= '9') display_ = ":" + std::to_string(std::atoi(buf));
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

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
        std::printf("%-44s %10.2f %-3s floor %-28s %10.2f %-3s ratio %7.2fx\n", what, figure, unit, floorName, *floor,
                    unit, ratio.value_or(figure / *floor));
    } else {
        std::printf("%-44s %10.2f %-3s floor %-28s (not built: no shared/floor found)\n", what, figure, unit,
                    floorName);
    }
}

}  // namespace bench
