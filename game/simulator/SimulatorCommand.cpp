/*
 * Fights simulated battles from the command line and prints what came of them. Run checks the
 * options and takes one of three paths: a campaign, one battle fought in this process, or a sweep
 * over many levels or zombie days. For a sweep it lays out one settings entry per strategy, level
 * and seed, RunParallel fights each entry in a forked child that sends its result back through a
 * pipe, Summarize groups the results by level, and ReportTable or ReportJson renders them. The
 * list index ties a result to its settings, so both lists must keep the same order.
 */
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
#include "game/simulator/SimulatorStrategy.hpp"

namespace {

// Returns the status it is given, so a caller can report and leave in one statement. The message
// goes to stderr, which keeps stdout free for the report or the JSON.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "bannerfall simulate: %s\n", message.c_str());
    return status;
}

// A single write may take only part of the text, so this loops until all of it is out. An
// interrupted call is retried; any other error gives false.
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

// Reads until end of file, which comes only once every write end of the pipe is closed. A read
// error also ends the loop and returns what had arrived by then.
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
    // Empty text is tested by itself because strtod then leaves end on the terminator, just as
    // after a full number. The range test is written as a negation so that "nan" fails too: every
    // comparison with NaN is false.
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
    // JSON text cannot begin with "!", so the parent tells a result from an error by the first
    // character. The child leaves through _exit, which skips the exit handlers and stdio buffers
    // it inherited from the parent.
    const bool ok = WriteAll(fd, result ? result->ToJson().dump() : "!" + error);
    ::close(fd);
    ::_exit(result && ok ? 0 : 1);
}

// Takes a copy, so sorting leaves the caller's list alone. An even count averages the two middle
// values: 4, 1, 3, 2 gives 2.5. An empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0) return 0.0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// A bar of `cells` characters, `filled` of them drawn.
std::string Bar(double share, int cells, char mark) {
    // Adding 0.5 rounds to the nearest cell: a share of 0.53 over 20 cells is 10.6, so 11 are
    // drawn. The clamp keeps both lengths below from going negative, which as a size_t would be
    // enormous.
    const int filled = std::clamp(static_cast<int>(share * cells + 0.5), 0, cells);
    return std::string(static_cast<std::size_t>(filled), mark) + std::string(static_cast<std::size_t>(cells - filled), ' ');
}

// Empty pieces are kept: "rush,,idle" gives three names, the middle one empty, for Run's name
// check to turn down. The list has at least one entry even for empty text.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        names.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return names;
        from = comma + 1;
    }
}

}  // namespace

// Only declares the options; their ranges are enforced in Run. The defaults quoted in these help
// texts are written by hand, so a default changed in Run has to be changed here as well.
void SimulatorCommand::AddOptions(bf::CommandLine& cli) {
    cli.AddCommand(COMMAND, "fight battles headless with a built-in player strategy and report (see below)");
    cli.AddOption("level", "N", "simulate: the level to fight (0-based)");
    cli.AddOption("strategy", "NAME",
                  "simulate: idle, balanced (default), rush, skilled, or lesson (follows the lessons' prompts "
                  "only); --all-levels and --all-zombie-days take several joined by commas and report them side "
                  "by side");
    cli.AddOption("reaction", "SECONDS",
                  "simulate --strategy lesson: real seconds from a prompt shown to following it (default 1)");
    cli.AddOption("items", "K", "simulate: K of every battle item in the player's stock (default 0)");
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

// The modes are tried in a fixed order: --campaign wins over everything else, then the sweeps,
// then a single battle. The shared numeric options are checked before the content is opened, so a
// mistyped number ends with status 2 whatever state the content is in.
int SimulatorCommand::Run(bf::CommandLine& cli) {
    std::int64_t level = 0, seed = 1, maxSeconds = 900, seeds = 10;
    // hardware_concurrency may return 0 when the core count is unknown; the max keeps at least one
    // job, without which RunParallel could start nothing.
    std::int64_t jobs = std::max(1u, std::thread::hardware_concurrency());
    if (!cli.Int("level", level, 0, 1'000'000) || !cli.Int("seed", seed, 0, INT64_MAX) ||
        !cli.Int("max-seconds", maxSeconds, 1, 1'000'000) || !cli.Int("seeds", seeds, 1, 100'000) ||
        !cli.Int("jobs", jobs, 1, 1024)) {
        return Fail(cli.error(), 2);
    }
    SimulationSettings base;
    // Still the raw text here, possibly several names joined by commas. Only the sweep splits it;
    // the campaign and the single battle pass it on whole.
    base.strategy = cli.Value("strategy").value_or("balanced");
    base.maxSeconds = static_cast<double>(maxSeconds);
    base.seed = static_cast<std::uint64_t>(seed);
    std::string bad;
    if (!Decimal(cli, "upgrades", 0.0, 100.0, base.upgrades, bad)) return Fail(bad, 2);
    if (!Decimal(cli, "reaction", 0.0, 600.0, base.reaction, bad)) return Fail(bad, 2);
    // The whole text is compared, so --reaction is also refused for a list such as "lesson,rush".
    if (cli.Has("reaction") && base.strategy != LessonPlayer::NAME) return Fail("--reaction is for --strategy lesson", 2);
    std::int64_t items = 0;
    if (!cli.Int("items", items, 0, 1000)) return Fail(cli.error(), 2);
    base.items = static_cast<int>(items);
    const bf::Content content(bf::Content::FindRoot());

    if (cli.Has("campaign")) {
        if (base.strategy == LessonPlayer::NAME) return Fail("the lesson player fights single battles", 2);
        // The campaign settings below take only the seed, strategy and time limit from base, so
        // upgrades and items given here would have no effect; they are refused instead of dropped
        // in silence.
        if (cli.Has("upgrades")) return Fail("--upgrades is for single battles; the campaign upgrades as it goes", 2);
        if (cli.Has("items")) return Fail("--items is for single battles; the campaign keeps what it is given", 2);
        std::int64_t days = 30;
        if (!cli.Int("days", days, 1, 3650)) return Fail(cli.error(), 2);
        CampaignSettings campaign;
        campaign.days = static_cast<int>(days);
        campaign.seed = base.seed;
        campaign.strategy = base.strategy;
        campaign.maxSeconds = base.maxSeconds;
        campaign.videos = !cli.Has("no-videos");
        campaign.zombie = !cli.Has("no-zombie");
        // Assigned only when the option is given; otherwise the default in CampaignSettings
        // stands.
        if (cli.Has("ads-fill-rate")) {
            double fillRate = 1.0;
            if (!Decimal(cli, "ads-fill-rate", 0.0, 1.0, fillRate, bad)) return Fail(bad, 2);
            campaign.adsFillRate = fillRate;
        }
        std::string error;
        const auto played = CampaignSimulator::Run(content, campaign, error);
        // The exit status hangs on the wording: a message that starts with "unknown" counts as a
        // bad argument (2), anything else as a failure (1). Rewording such a message in the
        // simulator changes the status.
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
        // When both --level and --zombie-day are given, the zombie day is the one fought.
        base.level = static_cast<int>(zombie ? zombieDay : level);
        std::string error;
        const auto result = BattleSimulator::Run(content, base, error);
        // rfind with position 0 can match only at the start, so these are prefix tests. As with
        // the campaign, they depend on how BattleSimulator words its errors.
        const bool badArgument =
            error.rfind("level ", 0) == 0 || error.rfind("zombie day ", 0) == 0 || error.rfind("unknown", 0) == 0;
        if (!result) return Fail(error, badArgument ? 2 : 1);
        std::printf("%s\n", result->ToJson().dump().c_str());
        return 0;
    }

    bf::ContentError contentError;
    // The table is loaded here just to learn how many levels or days there are, which bounds the
    // sweep and --levels.
    const auto table = LevelConfig::Load(content, contentError);
    if (!table) return Fail(contentError.What(), 1);
    std::vector<SimulationSettings> battles;
    const int count = zombie ? table->NumberOfZombieConfig() : table->NumberOfConfig();
    int first = 0, last = count - 1;
    if (const auto range = cli.Value("levels")) {
        int a = 0, b = 0;
        char dash = 0, extra = 0;
        // The fourth conversion catches trailing text: "2-5" converts three fields and passes,
        // "2-5x" converts four and is refused, "2" converts one. "2--5" reads b as -5 and fails
        // the b < a test. Both ends are inclusive.
        if (std::sscanf(range->c_str(), "%d%c%d%c", &a, &dash, &b, &extra) != 3 || dash != '-' || a < 0 || b < a ||
            b >= count) {
            return Fail("--levels wants A-B within 0-" + std::to_string(count - 1) + ", not '" + *range + "'", 2);
        }
        first = a;
        last = b;
    }
    const std::vector<std::string> strategies = SplitNames(base.strategy);
    // Checking all names before the first battle means a typo in the last one costs no fighting
    // time. Parse does not know the lesson player, hence the second test.
    for (const std::string& name : strategies) {
        if (!SimulatorStrategy::Parse(name) && name != LessonPlayer::NAME) {
            return Fail("unknown strategy '" + name + "' (" + SimulatorStrategy::Names() + " or " +
                            LessonPlayer::NAME + ")",
                        2);
        }
    }
    // Each strategy meets the same levels with the same seeds, so their columns can be compared
    // like for like. Two strategies over three levels with ten seeds make 60 battles.
    for (const std::string& name : strategies) {
        for (int l = first; l <= last; ++l) {
            for (std::int64_t k = 0; k < seeds; ++k) {
                SimulationSettings s = base;
                s.strategy = name;
                s.level = l;
                // With --seeds 3 the seeds are 1, 2, 3, or 7, 8, 9 when --seed 7 is given.
                s.seed = (cli.Has("seed") ? base.seed : 1) + static_cast<std::uint64_t>(k);
                battles.push_back(s);
            }
        }
    }
    std::string error;
    const auto results = RunParallel(content, battles, static_cast<int>(jobs), error);
    std::vector<StrategyReport> reports;
    for (const std::string& name : strategies) {
        std::vector<SimulationResult> fought;
        for (std::size_t i = 0; i < results.size(); ++i) {
            // results[i] belongs to battles[i], so the strategy is read from the settings list.
            // Battles without a result are left out here and caught by the count below.
            if (results[i] && battles[i].strategy == name) fought.push_back(*results[i]);
        }
        reports.push_back({name, Summarize(fought)});
    }
    std::size_t foughtCount = 0;
    for (const auto& r : results) foughtCount += r ? 1 : 0;
    // One missing result fails the whole sweep and nothing is printed, so a report that does
    // appear covers every battle asked for.
    if (foughtCount != results.size()) return Fail(error, 1);
    if (cli.Has("json")) {
        nlohmann::ordered_json json;
        for (const StrategyReport& r : reports) {
            auto one = ReportJson(r.lines, r.strategy, static_cast<int>(seeds), zombie);
            one["upgrades"] = base.upgrades;
            if (base.items > 0) one["items"] = base.items;
            // A single strategy's report is the top-level object itself; several go into a
            // "reports" array. Whoever reads this JSON has to expect both shapes.
            if (reports.size() == 1) {
                json = std::move(one);
            } else {
                json["reports"].push_back(std::move(one));
            }
        }
        std::printf("%s\n", json.dump(2).c_str());
    } else {
        if (base.upgrades > 0) std::printf("blacksmith rows at level %g\n", base.upgrades);
        if (base.items > 0) std::printf("%d of every battle item in stock\n", base.items);
        std::printf("%s", ReportTable(reports, static_cast<int>(seeds), zombie).c_str());
    }
    return 0;
}

std::vector<std::optional<SimulationResult>> SimulatorCommand::RunParallel(
    const bf::Content& content, const std::vector<SimulationSettings>& battles, int jobs, std::string& error) {
    // One empty slot per battle from the start, so children may finish in any order and still land
    // at their own index.
    std::vector<std::optional<SimulationResult>> results(battles.size());
    std::map<pid_t, std::pair<std::size_t, int>> running;  // child -> (battle, read end)
    std::size_t next = 0;
    std::fflush(nullptr);  // a child must not print what the parent still buffers
    // Turns one exited child into its result or an error. A pid that is not in the map belongs to
    // no battle and is ignored.
    auto reap = [&](pid_t pid, int status) {
        const auto it = running.find(pid);
        if (it == running.end()) return;
        // Index and descriptor are copied out before the erase, which invalidates the iterator.
        const auto [index, fd] = it->second;
        running.erase(it);
        const std::string text = ReadAll(fd);
        ::close(fd);
        if (!text.empty() && text[0] != '!') {
            // With exceptions turned off, broken text yields a discarded value instead of a throw
            // that would leave the other children unreaped.
            const auto json = nlohmann::json::parse(text, nullptr, false);
            results[index] = SimulationResult::FromJson(json);
        }
        // Keeps the first failure in finishing order, which need not be the first in the list. A
        // child killed by signal 11 before writing anything reads "level 3 seed 7: the battle
        // process failed (signal 11)".
        if (!results[index] && error.empty()) {
            error = std::string(battles[index].zombie ? "zombie day " : "level ") +
                    std::to_string(battles[index].level) + " seed " + std::to_string(battles[index].seed) + ": " +
                    (text.size() > 1 && text[0] == '!' ? text.substr(1) : "the battle process failed") +
                    (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "");
        }
    };
    // Each round tops the pool up to jobs children, then waits for one to exit, so a long battle
    // holds up only its own place.
    while (next < battles.size() || !running.empty()) {
        while (next < battles.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                error = "cannot open a pipe to a battle process";
                // Jumping to the end stops new starts, while the outer loop still collects the
                // children already running. The battles never started keep empty slots. A failed
                // fork below is handled the same way.
                next = battles.size();
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // RunChild does not return, so the child never reaches the parent's bookkeeping
                // below. The parent closes its copy of the write end straight after the fork;
                // otherwise ReadAll would never see end of file, and later children would inherit
                // that end too.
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
        // Waits for whichever child exits first. The pipe is read only after that, so a child's
        // whole output has to fit in the pipe's buffer or its write would block and it would never
        // exit.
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
    // The ordered map is what puts the lines in ascending level order. It holds pointers into
    // results, which stays untouched while they are used.
    std::map<int, std::vector<const SimulationResult*>> byLevel;
    for (const auto& r : results) byLevel[r.settings.level].push_back(&r);
    std::vector<LevelBalance> report;
    for (const auto& [level, list] : byLevel) {
        LevelBalance line;
        line.level = level;
        // The list cannot be empty, since a level's entry is created by its first battle.
        line.map = list.front()->map;
        line.battles = static_cast<int>(list.size());
        std::vector<double> seconds, played;
        for (const SimulationResult* r : list) {
            // A battle with neither winner adds to no counter but still counts in battles: 6 wins
            // and 3 losses out of 10 leave one draw and a win rate of 0.6.
            if (r->winner == "player") ++line.wins;
            if (r->winner == "enemy") ++line.losses;
            seconds.push_back(r->gameSeconds);
            played.push_back(r->playSeconds);
        }
        line.medianGameSeconds = Median(seconds);
        line.medianPlaySeconds = Median(played);
        report.push_back(line);
    }
    return report;
}

// Wraps the one report in a list and forwards it, so both overloads share a single layout.
std::string SimulatorCommand::ReportTable(const std::vector<LevelBalance>& report, const std::string& strategy,
                                          int seeds, bool zombie) {
    return ReportTable(std::vector<StrategyReport>{{strategy, report}}, seeds, zombie);
}

std::string SimulatorCommand::ReportTable(const std::vector<StrategyReport>& reports, int seeds, bool zombie) {
    if (reports.empty()) return "";
    const bool single = reports.size() == 1;
    // Charts are half as wide when several strategies share a line.
    const int rateCells = single ? 20 : 10, lengthCells = single ? 16 : 8;
    std::string names;
    double longest = 0.0;
    for (const StrategyReport& r : reports) {
        names += (names.empty() ? "" : " | ") + r.strategy;
        // The longest median is taken over all strategies, so their time bars share one scale.
        for (const LevelBalance& l : r.lines) longest = std::max(longest, l.medianGameSeconds);
    }
    std::string text = (single ? "strategy " : "strategies ") + names + ", " + std::to_string(seeds) +
                       (zombie ? " seeds a zombie day\n" : " seeds a level\n");
    // The header: per strategy its rate and lengths, then per strategy its chart.
    text += zombie ? "  day  map   " : "level  map   ";
    for (const StrategyReport& r : reports) {
        const std::string rate = zombie ? "survived" : "win rate";
        char head[64];
        // Cuts or pads the heading to 8 characters. The widths 8, 8 and 6 match the number columns
        // printed for each row below and must change together with them.
        std::snprintf(head, sizeof head, "  %8.8s  median s  play s", single ? rate.c_str() : r.strategy.c_str());
        text += head;
    }
    for (std::size_t k = 0; k < reports.size(); ++k) {
        char head[64];
        std::snprintf(head, sizeof head, "  |%-*s| %-*s", rateCells, zombie ? "survived" : "won", lengthCells,
                      "median s");
        text += head;
    }
    text += "\n";
    // The first report decides the rows, and the others are matched by position rather than by
    // level number, so all reports must list the same levels in the same order.
    const std::size_t rows = reports.front().lines.size();
    char cell[128];
    for (std::size_t i = 0; i < rows; ++i) {
        const LevelBalance& first = reports.front().lines[i];
        std::snprintf(cell, sizeof cell, "%5d  %-6s", first.level, first.map.c_str());
        text += cell;
        for (const StrategyReport& r : reports) {
            const LevelBalance& l = i < r.lines.size() ? r.lines[i] : first;
            std::snprintf(cell, sizeof cell, "  %7.0f%%  %8.1f  %6.1f", l.WinRate() * 100.0, l.medianGameSeconds,
                          l.medianPlaySeconds);
            text += cell;
        }
        for (const StrategyReport& r : reports) {
            const LevelBalance& l = i < r.lines.size() ? r.lines[i] : first;
            // A median of 300 against a longest of 600 fills 8 of 16 cells. The test on longest
            // avoids dividing by zero when every median is 0.
            text += "  |" + Bar(l.WinRate(), rateCells, '#') + "| " +
                    Bar(longest > 0.0 ? l.medianGameSeconds / longest : 0.0, lengthCells, '=');
        }
        text += "\n";
    }
    return text;
}

nlohmann::ordered_json SimulatorCommand::ReportJson(const std::vector<LevelBalance>& report,
                                                    const std::string& strategy, int seeds, bool zombie) {
    // Made an array explicitly, so an empty report prints as [] and not as null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelBalance& l : report) {
        levels.push_back({{"level", l.level},
                          {"map", l.map},
                          {"battles", l.battles},
                          {"wins", l.wins},
                          {"losses", l.losses},
                          {zombie ? "survival_rate" : "win_rate", l.WinRate()},
                          {"median_game_seconds", l.medianGameSeconds},
                          {"median_play_seconds", l.medianPlaySeconds}});
    }
    if (zombie) return {{"strategy", strategy}, {"seeds", seeds}, {"zombie_days", levels}};
    return {{"strategy", strategy}, {"seeds", seeds}, {"levels", levels}};
}
