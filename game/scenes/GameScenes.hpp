#pragma once
// The game's four scenes in build order: the boot scene "Loading" (index 0), the main menu "Menu" (index 1),
// the battle "Level" and the zombie battle "Level_Zombie".
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

// What the scenes need from the program around them.
struct GameContext {
    const bf::Content* content = nullptr;  // not owned; outlives the engine's scenes
    // Ends the program with an exit status (the boot calls it with 1 when the content is broken).
    std::function<void(int exitCode)> quit;
    // Where the remote configuration is fetched from ("" for none: the registered defaults apply).
    std::string remoteConfigUrl;
    // House-ad settings from the command line (--ads-fill-rate, --ads-seconds); unset ones follow the remote
    // configuration.
    std::optional<double> adsFillRate;
    std::optional<double> adsSeconds;
    // The profile folder, for the services that keep files of their own there (reminders, the message inbox);
    // empty in tests that need none.
    std::filesystem::path profileDir;
    // False when nothing of this run is saved (the profile folder cannot be written): a notice stays on
    // screen, so that the player does not lose progress unawares.
    bool progressKept = true;
};

class GameScenes {
public:
    static constexpr const char* BOOT_SCENE = "Loading";
    static constexpr const char* MENU_SCENE = "Menu";

    static void Register(bf::Engine& engine, GameContext context);

    // The boot scene: the loading screen, and (once per process) the kept-alive service objects.
    static void BuildBoot(bf::Scene& scene, const GameContext& context);

    static constexpr const char* PROGRESS_NOT_KEPT_TEXT =
        "Progress is not being saved: the profile folder cannot be written";
};
