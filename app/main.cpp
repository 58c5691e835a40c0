// Bannerfall: parse the command line and hand over to the engine's application layer.
#include <cstdio>
#include <random>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/DemoScene.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameScriptChecks.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/ProfileDump.hpp"
#include "game/services/AnalyticsDatabase.hpp"

int main(int argc, char** argv) {
    bf::CommandLine cli("bannerfall", "Bannerfall: a side-view strategy game of two armies and their statues.");
    cli.AddFlag("headless", "run without a window, stepping fixed 1/60 s frames as fast as possible");
    cli.AddOption("frames", "N", "with --headless: stop after N frames");
    cli.AddOption("script", "FILE", "with --headless: drive the game from a script (see README)");
    cli.AddOption("profile", "DIR", "keep the player profile in DIR");
    cli.AddOption("seed", "N", "seed of the gameplay random generator");
    cli.AddOption("remote-config", "URL", "fetch the tuning values from URL (file:// or http(s)://)");
    cli.AddFlag("dump-profile", "print every stored key with its type and value as JSON, then exit");
    cli.AddFlag("mute", "play no sound");
    cli.AddFlag("demo", "open the engine demo scene instead of the game");
    cli.AddOption("dev-level", "N", "developer: store N as the next level to play before starting");
    cli.AddOption("dev-gold", "N", "developer: store N gold before starting");
    cli.AddOption("dev-diamond", "N", "developer: store N diamonds before starting");
    cli.AddOption("dev-rank", "N", "developer: store rank N (with its experience) before starting");
    if (!cli.Parse(argc, argv)) {
        std::fprintf(stderr, "bannerfall: %s\n", cli.error().c_str());
        return 2;
    }
    if (cli.Has("help")) {
        std::printf("%s", cli.HelpText().c_str());
        return 0;
    }

    bf::AppOptions options;
    options.headless = cli.Has("headless");
    options.audio = !cli.Has("mute");
    std::int64_t frames = -1, seed = 0, devLevel = -1, devGold = -1, devDiamond = -1, devRank = -1;
    if (!cli.Int("frames", frames, 0, 1'000'000'000) || !cli.Int("seed", seed, 0, INT64_MAX) ||
        !cli.Int("dev-level", devLevel, 0, 1'000'000) || !cli.Int("dev-gold", devGold, 0, 1'000'000'000) ||
        !cli.Int("dev-diamond", devDiamond, 0, 1'000'000'000) || !cli.Int("dev-rank", devRank, 0, 1000)) {
        std::fprintf(stderr, "bannerfall: %s\n", cli.error().c_str());
        return 2;
    }
    options.frames = frames;
    // Without --seed every run draws differently (today's quests included); a given seed repeats a run.
    options.seed = cli.Has("seed") ? static_cast<std::uint64_t>(seed) : std::random_device{}();
    if (auto s = cli.Value("script")) options.script = *s;
    if (auto p = cli.Value("profile")) options.profileDir = *p;
    if (!options.script.empty() && !options.headless) {
        std::fprintf(stderr, "bannerfall: --script needs --headless\n");
        return 2;
    }

    if (cli.Has("dump-profile")) {
        const auto dir = options.profileDir.empty() ? bf::Application::DefaultProfileDir() : options.profileDir;
        auto store = bf::SqliteStore::Open(dir / "profile.db");
        std::printf("%s\n", ProfileDump::ToJson(store->Entries()).c_str());
        return 0;
    }

    bf::Application app(options);
    std::string error;
    if (!app.Init(error)) {
        std::fprintf(stderr, "bannerfall: %s\n", error.c_str());
        return 1;
    }
    if (cli.Has("demo")) {
        app.engine().scenes().Register("Demo", bf::BuildDemoScene);
        return app.Run();
    }

    AnalyticsDatabase analytics(app.profileDir() / AnalyticsDatabase::FILE_NAME);
    AnalyticsDatabase::SetCurrent(&analytics);
    GameSession session(app.engine(), app.store());
    session.ForwardApplicationEvents(app.applicationPaused, app.applicationResumed);
    GameContext context;
    context.content = &app.content();
    context.quit = [&app](int exitCode) { app.RequestQuit(exitCode); };
    if (auto url = cli.Value("remote-config")) context.remoteConfigUrl = *url;
    GameScenes::Register(app.engine(), std::move(context));
    app.configureScript = GameScriptChecks::Register;
    if (devLevel >= 0) PlayerPrefController::SetLevel(static_cast<int>(devLevel));
    if (devGold >= 0) PlayerPrefController::SetTotalGold(static_cast<int>(devGold));
    if (devDiamond >= 0) PlayerPrefController::SetTotalDiamond(static_cast<int>(devDiamond));
    if (devRank >= 0) {
        PlayerPrefController::SetUserLevel(static_cast<int>(devRank));
        PlayerPrefController::SetUserExp(static_cast<int>(devRank) * 100);
    }
    const int status = app.Run();
    session.Quit();
    AnalyticsDatabase::SetCurrent(nullptr);
    return status;
}
