// Script lines run on the real game, not only parsed: any text as a script, on one headless game that goes on
// from input to input (menus, battles, the clock moved, keys and clicks anywhere, the game's own checks). A
// run must end with status 0 or 1, never crash or trip a sanitizer. Screenshots are left out (they write
// where the line says) and long waits are cut short, so each input stays a few hundred frames.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameScriptChecks.hpp"
#include "game/scenes/GameSession.hpp"

namespace {

constexpr int kMaxLines = 40;

// The input's lines with screenshots left out and every count held to a short run.
std::string Bounded(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    for (int n = 0; n < kMaxLines && std::getline(in, line); ++n) {
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        if (cmd == "screenshot") continue;
        std::string rest;
        std::getline(words, rest);
        const double value = std::strtod(rest.c_str(), nullptr);
        if (cmd == "wait" && !(std::isfinite(value) && value <= 1.0)) line = "wait 1";
        if (cmd == "frames" && !(std::isfinite(value) && value <= 60.0)) line = "frames 60";
        if (cmd == "drag") {
            std::istringstream numbers(rest);
            std::string a, b, c, d;
            numbers >> a >> b >> c >> d;
            line = "drag " + a + " " + b + " " + c + " " + d + " 10";
        }
        out += line + "\n";
    }
    return out;
}

struct Game {
    std::unique_ptr<bf::Application> app;
    std::unique_ptr<GameSession> session;
    Game() {
        bf::AppOptions options;
        options.headless = true;
        options.profileDir = fuzz::ScratchDir() / "script-profile";
        app = std::make_unique<bf::Application>(options);
        std::string error;
        if (!app->Init(error)) fuzz::Fail("the game did not start: " + error);
        session = std::make_unique<GameSession>(app->engine(), app->store());
        GameContext context;
        context.content = &app->content();
        context.profileDir = app->profileDir();
        context.adsFillRate = 0.0;
        GameScenes::Register(app->engine(), std::move(context));
        app->engine().scenes().LoadNow(0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    bf::ScriptRunner runner(*game.app);
    GameScriptChecks::Register(runner, game.app->profileDir());
    std::string error;
    if (!runner.LoadText(Bounded(std::string(reinterpret_cast<const char*>(data), size)), error)) {
        if (error.empty()) fuzz::Fail("a refused script gave no reason");
        return 0;
    }
    const int status = runner.Run();
    if (status != 0 && status != 1) fuzz::Fail("a script run ended with status " + std::to_string(status));
    return 0;
}
