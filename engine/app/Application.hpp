#pragma once
// The program around the engine: creates the Engine and its services (physics, input, tweens, audio,
// drawing, the profile store), then runs frames — in real time in a window (60 frames a second), or
// stepped as fast as the machine can in headless mode (fixed 1/60 s frames), optionally driven by a script.
// Both modes run the same Engine::Frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/render/Renderer.hpp"

namespace bf {

class Content;
class KeyValueStore;
class AudioSystem;
class RenderSystem;
class Input;
class TweenManager;
class PhysicsWorld;
class ProfileLock;
class ScriptRunner;

struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1;         // headless: stop after this many frames (-1: script end / default)
    std::string script;               // headless: run this script (see ScriptRunner)
    std::filesystem::path profileDir; // empty: DefaultProfileDir()
    std::uint64_t seed = 1;
    bool audio = true;                // false: always the silent backend
    bool internetReachable = true;    // false: the game behaves as if offline
    WindowOptions window;
    // The window size was given on the command line: it wins over the one the profile remembers, and
    // headless screenshots show what a window of that size would.
    bool windowSizeGiven = false;
    // Developer: keep this file listing the controls a click can reach, in window pixels (ControlMap).
    std::filesystem::path controlMapFile;
};

class Application {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the engine and its services. False (with a message in error) when something the game cannot
    // run without is missing: the content folder, the renderer, or the profile itself because another
    // running game holds it (one program per profile: the store is single-writer). Windowed, the window
    // opens at the size and fullscreen state the profile remembers. A profile folder whose lock cannot be
    // taken (the lock file is a link, a folder, a pipe; the file system has no locks) is refused too, with
    // InitFailureStatus() 2; one that cannot be written plays from a copy in memory (ProgressKept() false).
    bool Init(std::string& error);
    // The exit status for a failed Init: 2 for a profile that cannot be locked, else 1.
    int InitFailureStatus() const { return initFailureStatus_; }
    // False when nothing of this run reaches the profile on disk (the folder cannot be written, or the
    // store had to fall back to memory): the game says so on screen.
    bool ProgressKept() const { return progressKept_; }

    Engine& engine() { return *engine_; }
    Content& content() { return *content_; }
    KeyValueStore& store() { return *store_; }
    AudioSystem& audio();
    RenderSystem& render() { return *render_; }
    Input& input() { return *input_; }
    const AppOptions& options() const { return options_; }
    const std::filesystem::path& profileDir() const { return profileDir_; }

    // Runs until quit: the window loop, the headless script, or the headless frame count (without either,
    // headless runs until interrupted by SIGINT or SIGTERM, then stops cleanly). Loads the scene of build
    // index 0 first. Returns the process exit status.
    int Run();
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quit_; }

    // One headless frame of kFrameTime (scripts and tests step with this).
    void StepFrame();
    // Draws the current state and writes it to a PNG file.
    bool Screenshot(const std::string& path);

    // Called with the headless script runner before the script is read, so the game can add its own
    // checks (ScriptRunner::AddExpect).
    std::function<void(ScriptRunner&)> configureScript;

    // Raised when the window loses / regains focus (the game treats these as application pause / resume).
    Event<> applicationPaused;
    Event<> applicationResumed;

    // $XDG_DATA_HOME/bannerfall, else ~/.local/share/bannerfall, else ./profile.
    static std::filesystem::path DefaultProfileDir();

private:
    int RunWindow();
    int RunHeadless();

    AppOptions options_;
    std::filesystem::path profileDir_;
    std::unique_ptr<ProfileLock> lock_;  // released last, after the store is closed
    int initFailureStatus_ = 1;
    bool progressKept_ = false;
    std::unique_ptr<Content> content_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    Input* input_ = nullptr;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace bf
