// Bannerfall: parse the command line and hand over to the engine's application layer.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/DemoScene.hpp"
#include "engine/app/WindowEvents.hpp"
#include "engine/app/WindowMemory.hpp"
#include "engine/core/CharConv.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/battle/Lineup.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameScriptChecks.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/ProfileDump.hpp"
#include "game/services/AnalyticsDatabase.hpp"
#include "game/simulator/SimulatorCommand.hpp"

// The project's version, from CMake.
#ifndef BF_VERSION
#define BF_VERSION "unknown"
#endif

namespace {

// A decimal option within [low, high]; false (with a message) when it is given but is not such a number.
bool Decimal(const bf::CommandLine& cli, const std::string& name, double low, double high, std::optional<double>& out) {
    // An option that was not given counts as success and leaves `out` untouched, so an empty
    // optional afterwards means "not given", which differs from a given 0.
    const auto text = cli.Value(name);
    if (!text) return true;
    double value = 0.0;
    const auto [end, error] = bf::FromChars(text->data(), text->data() + text->size(), value);
    // The whole text must be consumed: "0.5x" parses as 0.5 but stops before the end, so it is
    // refused. The range test is written as a negated "inside" test because comparisons with NaN
    // are false; `value < low || value > high` would let NaN through.
    if (error != std::errc() || end != text->data() + text->size() || !(value >= low && value <= high)) {
        std::fprintf(stderr, "bannerfall: --%s wants a number from %g to %g, not '%s'\n", name.c_str(), low, high,
                     text->c_str());
        return false;
    }
    out = value;
    return true;
}

// "--window-size WxH": a size a window can have (the bounds the window memory keeps to).
bool WindowSize(const bf::CommandLine& cli, bf::AppOptions& options) {
    auto text = cli.Value("window-size");
    if (!text) return true;
    // Both start at 0, and `h` keeps that value when the first half already fails. That is
    // harmless because the check below looks at `ok` before the sizes.
    int w = 0, h = 0;
    const char* end = text->data() + text->size();
    auto first = std::from_chars(text->data(), end, w);
    // The test against `end` has to come before the dereference: for "1280" parsing stops at the
    // end of the text and there is no separator to read. For "1280x720" it stops at the 'x', and
    // the second number starts one character later.
    bool ok = first.ec == std::errc() && first.ptr != end && (*first.ptr == 'x' || *first.ptr == 'X');
    if (ok) {
        auto second = std::from_chars(first.ptr + 1, end, h);
        // The height must run to the end of the text, so "1280x720px" is refused. A number too
        // large for an int sets `ec` and fails here or above, rather than wrapping round.
        ok = second.ec == std::errc() && second.ptr == end;
    }
    if (!ok || w < bf::WindowMemory::MIN_WIDTH || h < bf::WindowMemory::MIN_HEIGHT || w > bf::WindowMemory::MAX_SIZE ||
        h > bf::WindowMemory::MAX_SIZE) {
        std::fprintf(stderr, "bannerfall: option '--window-size' needs WIDTHxHEIGHT from %dx%d to %dx%d, not '%s'\n",
                     bf::WindowMemory::MIN_WIDTH, bf::WindowMemory::MIN_HEIGHT, bf::WindowMemory::MAX_SIZE,
                     bf::WindowMemory::MAX_SIZE, text->c_str());
        return false;
    }
    // The options are written only after the checks have passed, so a refused size leaves the
    // defaults in place. The flag records that the size came from the command line, which width
    // and height alone could not show.
    options.window.width = w;
    options.window.height = h;
    options.windowSizeGiven = true;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bf::CommandLine cli("bannerfall",
                        "Bannerfall " BF_VERSION ": a side-view strategy game of two armies and their statues.");
    cli.AddFlag("version", "print the version and exit");
    cli.AddOption("content", "DIR", "read the game's content from DIR (default: the installed or checked-out content)");
    cli.AddFlag("headless", "run without a window, stepping fixed 1/60 s frames as fast as possible");
    cli.AddOption("frames", "N", "with --headless: stop after N frames");
    cli.AddOption("script", "FILE", "with --headless: drive the game from a script (see README)");
    cli.AddOption("profile", "DIR", "keep the player profile in DIR");
    cli.AddOption("window-size", "WxH",
                  "open the window at W x H pixels (with --headless: screenshots show a window of that size)");
    cli.AddOption("seed", "N", "seed of the gameplay random generator");
    cli.AddOption("remote-config", "URL", "fetch the tuning values from URL (file:// or http(s)://)");
    cli.AddFlag("dump-profile", "print every stored key with its type and value as JSON, then exit");
    cli.AddFlag("mute", "play no sound");
    cli.AddFlag("demo", "open the engine demo scene instead of the game");
    cli.AddOption("dev-level", "N", "developer: store N as the next level to play before starting");
    cli.AddOption("dev-gold", "N", "developer: store N gold before starting");
    cli.AddOption("dev-diamond", "N", "developer: store N diamonds before starting");
    cli.AddOption("dev-rank", "N", "developer: store rank N (with its experience) before starting");
    cli.AddOption("dev-win-streak", "N", "developer: store a win streak of N before starting");
    cli.AddOption("dev-control-map", "FILE",
                  "developer: keep FILE listing every control a click can reach, with its place in the window");
    cli.AddOption("ads-fill-rate", "R", "share of ad requests that find an ad, 0 to 1 (default 1: always)");
    cli.AddOption("ads-seconds", "S", "seconds a rewarded ad runs (0 to 60; interstitials run 0.6 of it)");
    cli.AddFlag("offline", "behave as if the internet were unreachable (no ads, no online rewards)");
    cli.AddFlag("verbose", "print the services' progress lines (ads loading, shown, failed)");
    // The simulator adds its own options to the same parser. Like the other declarations, this has
    // to happen before Parse.
    SimulatorCommand::AddOptions(cli);
    cli.AddCommand("lineup", "lineup DIR: draw every troop and zombie type, one PNG each, into DIR and exit");
    // Exit status 2 is kept in this function for a command line that cannot be used; a profile
    // that cannot be read gives 1.
    if (!cli.Parse(argc, argv)) {
        std::fprintf(stderr, "bannerfall: %s\n", cli.error().c_str());
        return 2;
    }
    if (cli.Has("help")) {
        std::printf("%s", cli.HelpText().c_str());
        return 0;
    }
    if (cli.Has("version")) {
        std::printf("bannerfall %s\n", BF_VERSION);
        return 0;
    }
    // This stands before the simulator and lineup branches so that the chosen folder applies to
    // them too. The error_code overload makes a path that cannot be examined count as "no such
    // folder" instead of throwing. The stored path is absolute, so it stays right if the working
    // directory changes later.
    if (auto dir = cli.Value("content")) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*dir, ec)) {
            std::fprintf(stderr, "bannerfall: --content %s: no such folder\n", dir->c_str());
            return 2;
        }
        // Every content lookup of this run goes through Content::FindRoot, which reads this first.
        setenv("BANNERFALL_CONTENT", std::filesystem::absolute(*dir, ec).c_str(), 1);
    }
    // The simulator runs its battles on engines of its own, from a clean in-memory profile.
    if (cli.command() == SimulatorCommand::COMMAND) return SimulatorCommand::Run(cli);
    // Like the simulator, this command returns before the game's options are read below, so the
    // range checks there do not apply to it.
    if (cli.command() == "lineup") {
        if (cli.arguments().size() != 1) {
            std::fprintf(stderr, "bannerfall: lineup needs one folder to write into: bannerfall lineup DIR\n");
            return 2;
        }
        return Lineup::Run(cli.arguments().front());
    }

    bf::AppOptions options;
    options.headless = cli.Has("headless");
    options.audio = !cli.Has("mute");
    options.window.title = "Bannerfall " BF_VERSION;
    // -1 stands for "not given". It cannot be typed, since the ranges below start at 0. `seed`
    // needs no such mark because cli.Has decides whether it is used.
    std::int64_t frames = -1, seed = 0, devLevel = -1, devGold = -1, devDiamond = -1, devRank = -1, devStreak = -1;
    // The chain stops at the first option that fails, so cli.error() describes that one. The upper
    // bounds of the dev values, at most 1,000,000,000, fit in an int, which keeps the narrowing
    // casts further down exact. Raising a bound past 2,147,483,647 would break them.
    if (!cli.Int("frames", frames, 0, 1'000'000'000) || !cli.Int("seed", seed, 0, INT64_MAX) ||
        !cli.Int("dev-level", devLevel, 0, 1'000'000) || !cli.Int("dev-gold", devGold, 0, 1'000'000'000) ||
        !cli.Int("dev-diamond", devDiamond, 0, 1'000'000'000) || !cli.Int("dev-rank", devRank, 0, 1000) ||
        !cli.Int("dev-win-streak", devStreak, 0, 1'000'000)) {
        std::fprintf(stderr, "bannerfall: %s\n", cli.error().c_str());
        return 2;
    }
    options.frames = frames;
    options.internetReachable = !cli.Has("offline");
    GameLog::SetVerbose(cli.Has("verbose"));
    std::optional<double> adsFillRate, adsSeconds;
    // Decimal prints its own message, unlike cli.Int, so only the status is left to return.
    if (!Decimal(cli, "ads-fill-rate", 0.0, 1.0, adsFillRate) || !Decimal(cli, "ads-seconds", 0.0, 60.0, adsSeconds)) {
        return 2;
    }
    // Without --seed every run draws differently (today's quests included); a given seed repeats a run.
    options.seed = cli.Has("seed") ? static_cast<std::uint64_t>(seed) : std::random_device{}();
    if (!WindowSize(cli, options)) return 2;
    // The script has to be stored before the check below, which reads it from the options together
    // with `headless`.
    if (auto s = cli.Value("script")) options.script = *s;
    if (auto p = cli.Value("profile")) options.profileDir = *p;
    if (auto f = cli.Value("dev-control-map")) options.controlMapFile = *f;
#ifndef __EMSCRIPTEN__
    // (In a browser a script plays in the page, drawn: its test hook.)
    if (!options.script.empty() && !options.headless) {
        std::fprintf(stderr, "bannerfall: --script needs --headless\n");
        return 2;
    }
#endif

    // This runs before an Application is built, so no window opens and no game starts. The JSON
    // goes to stdout and errors to stderr, so the output can be piped.
    if (cli.Has("dump-profile")) {
        const auto dir = options.profileDir.empty() ? bf::Application::DefaultProfileDir() : options.profileDir;
        // Looking must not change anything: a damaged profile stays where it is, for the game to move aside.
        std::vector<bf::StoreEntry> entries;
        std::string reason;
        if (!bf::SqliteStore::ReadEntries(dir / "profile.db", entries, reason)) {
            std::fprintf(stderr, "bannerfall: cannot read the profile %s: %s\n", (dir / "profile.db").c_str(),
                         reason.c_str());
            return 1;
        }
        std::printf("%s\n", ProfileDump::ToJson(entries).c_str());
        return 0;
    }

    bf::Application app(options);
    std::string error;
    // The engine, store and profile folder are used only after Init has succeeded. On failure the
    // message always goes to stderr, with a dialog as well unless the run is headless, and the
    // application chooses the exit status.
    if (!app.Init(error)) {
        std::fprintf(stderr, "bannerfall: %s\n", error.c_str());
        if (!options.headless) bf::WindowEvents::ShowErrorDialog(error);
        return app.InitFailureStatus();
    }
    // The demo leaves before the analytics, the session and the dev values are set up, so the
    // --dev-* values are not stored in a demo run.
    if (cli.Has("demo")) {
        app.engine().scenes().Register("Demo", bf::BuildDemoScene);
        return app.Run();
    }

    // The order of these locals matters: they are destroyed in reverse, so the session goes first,
    // then the analytics, and `app`, whose engine and store the session was given, goes last.
    AnalyticsDatabase analytics(app.profileDir() / AnalyticsDatabase::FILE_NAME);
    AnalyticsDatabase::SetCurrent(&analytics);
    GameSession session(app.engine(), app.store());
    session.ForwardApplicationEvents(app.applicationPaused, app.applicationResumed);
    GameContext context;
    context.content = &app.content();
    // The callback holds `app` by reference and `content` above points into it; both rely on `app`
    // living until main returns.
    context.quit = [&app](int exitCode) { app.RequestQuit(exitCode); };
    if (auto url = cli.Value("remote-config")) context.remoteConfigUrl = *url;
    context.adsFillRate = adsFillRate;
    context.adsSeconds = adsSeconds;
    context.profileDir = app.profileDir();
    context.progressKept = app.ProgressKept();
    // The context is moved from here, so it must be completely filled before this call and not
    // read after it.
    GameScenes::Register(app.engine(), std::move(context));
    // The folder is copied into the callback, which therefore does not depend on a temporary. It
    // has to be set before Run.
    app.configureScript = [dir = app.profileDir()](bf::ScriptRunner& runner) {
        GameScriptChecks::Register(runner, dir);
    };
    // These are written once the session exists and before Run, so the game starts with them. The
    // test is `>= 0` because 0 is a real value: --dev-gold 0 empties the purse, while leaving the
    // option out keeps the stored gold.
    if (devLevel >= 0) PlayerPrefController::SetLevel(static_cast<int>(devLevel));
    if (devGold >= 0) PlayerPrefController::SetTotalGold(static_cast<int>(devGold));
    if (devDiamond >= 0) PlayerPrefController::SetTotalDiamond(static_cast<int>(devDiamond));
    if (devStreak >= 0) PlayerPrefController::SetWinStreark(static_cast<int>(devStreak));
    if (devRank >= 0) {
        PlayerPrefController::SetUserLevel(static_cast<int>(devRank));
        // Rank and experience are stored together so that they agree, at 100 experience a rank:
        // --dev-rank 7 stores level 7 and 700 experience.
        PlayerPrefController::SetUserExp(static_cast<int>(devRank) * 100);
    }
    // The status is kept in a variable because the shutdown steps still have to run before
    // returning.
    const int status = app.Run();
    // The session quits while the analytics database is still the current one. Only then is the
    // pointer cleared, before the local object it refers to is destroyed.
    session.Quit();
    AnalyticsDatabase::SetCurrent(nullptr);
    return status;
}
