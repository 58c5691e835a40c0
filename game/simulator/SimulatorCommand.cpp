#include "game/simulator/SimulatorCommand.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "game/core/LevelConfig.hpp"
#include "game/simulator/CampaignSimulator.hpp"
#include "game/simulator/LessonPlayer.hpp"

namespace {

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "bannerfall simulate: %s\n", message.c_str());
    return status;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// A decimal option within [low, high] into value (left alone when the option is not given); false with the
// message when its text is something else.
bool Decimal(const bf::CommandLine& cli, const char* name, double low, double high, double& value, std::string& error) {
    const auto text = cli.Value(name);
    if (!text) return true;
    char* end = nullptr;
    const double read = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !(read >= low && read <= high)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        error = std::string("--") + name + " wants a number from " + range + ", not '" + *text + "'";
        return false;
    }
    value = read;
    return true;
}

// The child's side: one battle, its JSON (or "!" and the error) down the pipe.
[[noreturn]] void RunChild(const bf::Content& content, const SimulationSettings& settings, int fd) {
    std::string error;
    const auto result = BattleSimulator::Run(content, settings, error);
    const bool ok = WriteAll(fd, result ? result->ToJson().dump() : "!" + error);
    ::close(fd);
    ::_exit(result && ok ? 0 : 1);
}

}  // namespace

void SimulatorCommand::AddOptions(bf::CommandLine& cli) {
    cli.AddCommand(COMMAND, "fight battles headless with a built-in player strategy and report (see below)");
    cli.AddOption("level", "N", "simulate: the level to fight (0-based)");
    cli.AddOption("strategy", "NAME",
                  "simulate: idle, balanced (default), rush, or lesson (follows the lessons' prompts only)");
    cli.AddOption("reaction", "SECONDS",
                  "simulate --strategy lesson: real seconds from a prompt shown to following it (default 1)");
    cli.AddOption("max-seconds", "T", "simulate: game seconds before a battle is called a draw (default 900)");
    cli.AddOption("upgrades", "U",
                  "simulate: blacksmith levels on every row, a fraction on that share of rows (default 0)");
    cli.AddFlag("all-levels", "simulate: fight every level --seeds times and print the balance report");
    cli.AddOption("zombie-day", "N", "simulate: a zombie survival day instead of a level (0-based)");
    cli.AddFlag("all-zombie-days", "simulate: survive every zombie day --seeds times and print the survival report");
    cli.AddOption("seeds", "K", "simulate --all-levels: battles per level (default 10)");
    cli.AddOption("jobs", "J", "simulate --all-levels: battles at a time (default: every core)");
    cli.AddOption("levels", "A-B", "simulate --all-levels, --all-zombie-days: only levels (days) A to B");
    cli.AddFlag("campaign", "simulate: play --days calendar days of one player and print what it reached each day");
    cli.AddOption("days", "N", "simulate --campaign: calendar days to play (default 30)");
    cli.AddFlag("no-videos", "simulate --campaign: the player watches no rewarded videos");
    cli.AddFlag("no-zombie", "simulate --campaign: the player plays no zombie nights");
    cli.AddFlag("battles", "simulate --campaign --json: list each day's battles too");
    cli.AddFlag("json", "simulate --all-levels, --campaign: print the report as JSON");
}

int SimulatorCommand::Run(bf::CommandLine& cli) {
    std::int64_t level = 0, seed = 1, maxSeconds = 900, seeds = 10;
    std::int64_t jobs = std::max(1u, std::thread::hardware_concurrency());
    if (!cli.Int("level", level, 0, 1'000'000) || !cli.Int("seed", seed, 0, INT64_MAX) ||
        !cli.Int("max-seconds", maxSeconds, 1, 1'000'000) || !cli.Int("seeds", seeds, 1, 100'000) ||
        !cli.Int("jobs", jobs, 1, 1024)) {
        return Fail(cli.error(), 2);
    }
    SimulationSettings base;
    base.strategy = cli.Value("strategy").value_or("balanced");
    base.maxSeconds = static_cast<double>(maxSeconds);
    base.seed = static_cast<std::uint64_t>(seed);
    std::string bad;
    if (!Decimal(cli, "upgrades", 0.0, 100.0, base.upgrades, bad)) return Fail(bad, 2);
    if (!Decimal(cli, "reaction", 0.0, 600.0, base.reaction, bad)) return Fail(bad, 2);
    if (cli.Has("reaction") && base.strategy != LessonPlayer::NAME) return Fail("--reaction is for --strategy lesson", 2);
    const bf::Content content(bf::Content::FindRoot());

    if (cli.Has("campaign")) {
        if (base.strategy == LessonPlayer::NAME) return Fail("the lesson player fights single battles", 2);
        if (cli.Has("upgrades")) return Fail("--upgrades is for single battles; the campaign upgrades as it goes", 2);
        std::int64_t days = 30;
        if (!cli.Int("days", days, 1, 3650)) return Fail(cli.error(), 2);
        CampaignSettings campaign;
        campaign.days = static_cast<int>(days);
        campaign.seed = base.seed;
        campaign.strategy = base.strategy;
        campaign.maxSeconds = base.maxSeconds;
        campaign.videos = !cli.Has("no-videos");
        campaign.zombie = !cli.Has("no-zombie");
        if (cli.Has("ads-fill-rate")) {
            double fillRate = 1.0;
            if (!Decimal(cli, "ads-fill-rate", 0.0, 1.0, fillRate, bad)) return Fail(bad, 2);
            campaign.adsFillRate = fillRate;
        }
        std::string error;
        const auto played = CampaignSimulator::Run(content, campaign, error);
        if (!played) return Fail(error, error.rfind("unknown", 0) == 0 ? 2 : 1);
        if (cli.Has("json")) {
            std::printf("%s\n", CampaignSimulator::Json(*played, campaign, cli.Has("battles")).dump(2).c_str());
        } else {
            std::printf("%s", CampaignSimulator::Table(*played, campaign).c_str());
        }
        return 0;
    }

    std::int64_t zombieDay = 0;
    if (!cli.Int("zombie-day", zombieDay, 0, 1'000'000)) return Fail(cli.error(), 2);
    const bool zombie = cli.Has("zombie-day") || cli.Has("all-zombie-days");
    base.zombie = zombie;
    const bool all = cli.Has("all-levels") || cli.Has("all-zombie-days");
    if (!all) {
        if (!cli.Has("level") && !cli.Has("zombie-day")) {
            return Fail("give --level N, --zombie-day N, --all-levels or --all-zombie-days", 2);
        }
        base.level = static_cast<int>(zombie ? zombieDay : level);
        std::string error;
        const auto result = BattleSimulator::Run(content, base, error);
        const bool badArgument =
            error.rfind("level ", 0) == 0 || error.rfind("zombie day ", 0) == 0 || error.rfind("unknown", 0) == 0;
        if (!result) return Fail(error, badArgument ? 2 : 1);
        std::printf("%s\n", result->ToJson().dump().c_str());
        return 0;
    }

    bf::ContentError contentError;
    const auto table = LevelConfig::Load(content, contentError);
    if (!table) return Fail(contentError.What(), 1);
    std::vector<SimulationSettings> battles;
    const int count = zombie ? table->NumberOfZombieConfig() : table->NumberOfConfig();
    int first = 0, last = count - 1;
    if (const auto range = cli.Value("levels")) {
        int a = 0, b = 0;
        char dash = 0, extra = 0;
        if (std::sscanf(range->c_str(), "%d%c%d%c", &a, &dash, &b, &extra) != 3 || dash != '-' || a < 0 || b < a ||
            b >= count) {
            return Fail("--levels wants A-B within 0-" + std::to_string(count - 1) + ", not '" + *range + "'", 2);
        }
        first = a;
        last = b;
    }
    for (int l = first; l <= last; ++l) {
        for (std::int64_t k = 0; k < seeds; ++k) {
            SimulationSettings s = base;
            s.level = l;
            s.seed = (cli.Has("seed") ? base.seed : 1) + static_cast<std::uint64_t>(k);
            battles.push_back(s);
        }
    }
    std::string error;
    const auto results = RunParallel(content, battles, static_cast<int>(jobs), error);
    std::vector<SimulationResult> fought;
    for (const auto& r : results) {
        if (r) fought.push_back(*r);
    }
    if (fought.size() != results.size()) return Fail(error, 1);
    const auto report = Summarize(fought);
    if (cli.Has("json")) {
        auto json = ReportJson(report, base.strategy, static_cast<int>(seeds), zombie);
        json["upgrades"] = base.upgrades;
        std::printf("%s\n", json.dump(2).c_str());
    } else {
        if (base.upgrades > 0) std::printf("blacksmith rows at level %g\n", base.upgrades);
        std::printf("%s", ReportTable(report, base.strategy, static_cast<int>(seeds), zombie).c_str());
    }
    return 0;
}

std::vector<std::optional<SimulationResult>> SimulatorCommand::RunParallel(
    const bf::Content& content, const std::vector<SimulationSettings>& battles, int jobs, std::string& error) {
    std::vector<std::optional<SimulationResult>> results(battles.size());
    std::map<pid_t, std::pair<std::size_t, int>> running;  // child -> (battle, read end)
    std::size_t next = 0;
    std::fflush(nullptr);  // a child must not print what the parent still buffers
    auto reap = [&](pid_t pid, int status) {
        const auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        running.erase(it);
        const std::string text = ReadAll(fd);
        ::close(fd);
        if (!text.empty() && text[0] != '!') {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            results[index] = SimulationResult::FromJson(json);
        }
        if (!results[index] && error.empty()) {
            error = std::string(battles[index].zombie ? "zombie day " : "level ") +
                    std::to_string(battles[index].level) + " seed " + std::to_string(battles[index].seed) + ": " +
                    (text.size() > 1 && text[0] == '!' ? text.substr(1) : "the battle process failed") +
                    (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "");
        }
    };
    while (next < battles.size() || !running.empty()) {
        while (next < battles.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                error = "cannot open a pipe to a battle process";
                next = battles.size();
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                RunChild(content, battles[next], fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                error = "cannot start a battle process";
                next = battles.size();
                break;
            }
            running[pid] = {next, fds[0]};
            ++next;
        }
        if (running.empty()) break;
        // A finished child's output is small and sits whole in its pipe.
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        reap(pid, status);
    }
    return results;
}

std::vector<LevelBalance> SimulatorCommand::Summarize(const std::vector<SimulationResult>& results) {
    std::map<int, std::vector<const SimulationResult*>> byLevel;
    for (const auto& r : results) byLevel[r.settings.level].push_back(&r);
    std::vector<LevelBalance> report;
    for (const auto& [level, list] : byLevel) {
        LevelBalance line;
        line.level = level;
        line.map = list.front()->map;
        line.battles = static_cast<int>(list.size());
        std::vector<double> seconds;
        for (const SimulationResult* r : list) {
            if (r->winner == "player") ++line.wins;
            if (r->winner == "enemy") ++line.losses;
            seconds.push_back(r->gameSeconds);
        }
        std::sort(seconds.begin(), seconds.end());
        const std::size_t n = seconds.size();
        line.medianGameSeconds = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
        report.push_back(line);
    }
    return report;
}

std::string SimulatorCommand::ReportTable(const std::vector<LevelBalance>& report, const std::string& strategy,
                                          int seeds, bool zombie) {
    std::string text =
        "strategy " + strategy + ", " + std::to_string(seeds) + (zombie ? " seeds a zombie day\n" : " seeds a level\n");
    text += zombie ? "  day  map     survived  median s\n" : "level  map     win rate  median s\n";
    char line[96];
    for (const LevelBalance& l : report) {
        std::snprintf(line, sizeof line, "%5d  %-6s  %7.0f%%  %8.1f\n", l.level, l.map.c_str(), l.WinRate() * 100.0,
                      l.medianGameSeconds);
        text += line;
    }
    return text;
}

nlohmann::ordered_json SimulatorCommand::ReportJson(const std::vector<LevelBalance>& report,
                                                    const std::string& strategy, int seeds, bool zombie) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelBalance& l : report) {
        levels.push_back({{"level", l.level},
                          {"map", l.map},
                          {"battles", l.battles},
                          {"wins", l.wins},
                          {"losses", l.losses},
                          {zombie ? "survival_rate" : "win_rate", l.WinRate()},
                          {"median_game_seconds", l.medianGameSeconds}});
    }
    if (zombie) return {{"strategy", strategy}, {"seeds", seeds}, {"zombie_days", levels}};
    return {{"strategy", strategy}, {"seeds", seeds}, {"levels", levels}};
}
