#include "engine/app/Application.hpp"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/ControlMap.hpp"
#include "engine/app/EngineServices.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/WindowEvents.hpp"
#include "engine/app/WindowMemory.hpp"
#include "engine/content/Content.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/store/ProfileLock.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/tween/TweenManager.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/web/Browser.hpp"
#endif

namespace bf {

namespace {

// Set by SIGINT / SIGTERM while a headless run has no end of its own; the frame loop polls it. A signal
// handler can only reach a flag like this one.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
    engine_.reset();  // scenes and services go before the store and the content they use
    store_.reset();
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/bannerfall;
// with neither variable the folder is relative to the working directory.
std::filesystem::path Application::DefaultProfileDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bannerfall";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bannerfall";
    }
    return std::filesystem::path("profile");
}

AudioSystem& Application::audio() { return engine_->GetService<AudioService>()->audio(); }

bool Application::Init(std::string& error) {
#ifdef __EMSCRIPTEN__
    Browser::RegisterLinkedLibraries();
#endif
    profileDir_ = options_.profileDir.empty() ? DefaultProfileDir() : options_.profileDir;
    std::error_code ec;
    std::filesystem::create_directories(profileDir_, ec);
    if (ec) std::fprintf(stderr, "profile folder %s: %s\n", profileDir_.string().c_str(), ec.message().c_str());
    // Refused while another game runs on this profile, and when no lock can be taken at all: two games could
    // then write it at once. A folder that cannot be written is played from memory: nothing is saved anyway.
    ProfileLock::Failure lockFailure = ProfileLock::Failure::None;
    std::string lockError;
    lock_ = ProfileLock::Acquire(profileDir_, lockError, &lockFailure);
    if (lockFailure == ProfileLock::Failure::HeldElsewhere || lockFailure == ProfileLock::Failure::Unusable) {
        error = lockError;
        initFailureStatus_ = lockFailure == ProfileLock::Failure::Unusable ? 2 : 1;
        return false;
    }
    const bool readOnlyProfile = lockFailure == ProfileLock::Failure::ReadOnlyFolder;

    const std::filesystem::path contentRoot = Content::FindRoot();
    if (!std::filesystem::is_directory(contentRoot, ec)) {
        error = "the content folder was not found (looked for " + contentRoot.string() +
                "; set BANNERFALL_CONTENT to the game's content/ folder)";
        return false;
    }
    content_ = std::make_unique<Content>(contentRoot);
    auto store = readOnlyProfile ? SqliteStore::OpenCopyInMemory(profileDir_ / "profile.db")
                                 : SqliteStore::Open(profileDir_ / "profile.db");
    progressKept_ = store->IsPersistent();
    store_ = std::move(store);

    engine_ = std::make_unique<Engine>(options_.seed);
    Engine& engine = *engine_;

    // Services run their hooks in this order within each phase of the frame.
    engine.AddService(std::make_unique<PhysicsWorld>());
    input_ = &engine.AddService(std::make_unique<Input>(engine));
    engine.AddService(std::make_unique<TweenManager>(engine));
    engine.AddService(std::make_unique<SkeletonCache>(contentRoot));

    ContentError audioError;
    auto audio = AudioSystem::Create(*content_, options_.audio && !options_.headless, &audioError);
    if (!audio) {
        error = audioError.What();
        return false;
    }
    engine.AddService(std::make_unique<AudioService>(engine, std::move(audio)));

    if (!options_.headless) {
        const int width = options_.window.width, height = options_.window.height;
        WindowMemory::Restore(*store_, options_.window);
        if (options_.windowSizeGiven) {
            options_.window.width = width;
            options_.window.height = height;
        }
    }
    std::string renderError;
    std::unique_ptr<Renderer> renderer =
        options_.headless ? Renderer::CreateHeadless(&renderError) : Renderer::CreateWindowed(options_.window, &renderError);
    if (!renderer) {
        error = "cannot draw: " + renderError;
        return false;
    }
    render_ = &engine.AddService(std::make_unique<RenderSystem>(engine, std::move(renderer)));
    // Headless runs draw only when a screenshot is asked for: the frames themselves stay fast.
    render_->drawEachFrame = !options_.headless;

    engine.AddService(std::make_unique<StoreService>(*store_));
    if (!options_.controlMapFile.empty()) {
        RenderSystem* render = render_;
        ControlMap& map = engine.AddService(std::make_unique<ControlMap>(
            engine, options_.controlMapFile, [render] { return render->renderer().CurrentLetterbox(); }));
        if (!map.Open(error)) return false;
    }

    Screen& screen = engine.AddService(std::make_unique<Screen>());
    int w = 0, h = 0;
    render_->renderer().WindowSize(w, h);
    screen.SetWindowSize(w, h);
    screen.SetInternetReachable(options_.internetReachable);
    return true;
}

// Nothing stops here: the frame in progress runs to its end, and a later call replaces the exit
// code.
void Application::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::StepFrame() {
    engine_->Frame(kFrameTime);
#ifdef __EMSCRIPTEN__
    // A script in the browser runs in its window: each frame is shown before the next one is stepped.
    if (!options_.headless) Browser::AwaitDisplay();
#endif
}

bool Application::Screenshot(const std::string& path) {
    // Headless frames are not drawn as they pass, so the picture has to be drawn now to show the
    // current state.
    render_->DrawFrame();
    if (options_.headless && options_.windowSizeGiven) {
        return render_->renderer().SavePng(path, options_.window.width, options_.window.height);
    }
    return render_->renderer().SavePng(path);
}

int Application::Run() {
    if (engine_->scenes().SceneCount() > 0) engine_->scenes().LoadNow(0);
    // A script runs as in headless mode even in a window (only the browser build runs one there).
    return options_.headless || !options_.script.empty() ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
    if (!options_.script.empty()) {
        ScriptRunner runner(*this);
        if (configureScript) configureScript(runner);
        std::string error;
        if (!runner.Load(options_.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        const int status = runner.Run();
#ifdef __EMSCRIPTEN__
        Browser::ScriptEnded(status != 0 ? status : exitCode_);
#endif
        return status != 0 ? status : exitCode_;
    }
    if (options_.frames >= 0) {
        for (std::int64_t i = 0; i < options_.frames && !quit_; ++i) StepFrame();
        return exitCode_;
    }
    std::fprintf(stderr,
                 "headless: running until interrupted (Ctrl+C); give --frames N or --script FILE for a run that "
                 "ends by itself\n");
    interrupted = 0;
    struct sigaction action = {}, oldInt = {}, oldTerm = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt);
    sigaction(SIGTERM, &action, &oldTerm);
    std::int64_t frames = 0;
    while (!quit_ && !interrupted) {
        StepFrame();
        ++frames;
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    if (interrupted) {
        std::fprintf(stderr, "headless: interrupted after %lld frames; the profile is saved\n",
                     static_cast<long long>(frames));
    }
    return exitCode_;
}

int Application::RunWindow() {
    WindowEvents events(*this);
    events.RunLoop();
    return exitCode_;
}

}  // namespace bf
