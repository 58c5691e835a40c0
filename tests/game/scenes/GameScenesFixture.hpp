#pragma once
// A whole game without a window: an engine with the four scenes registered, the game wired to an in-memory
// profile that outlives restarts, a calendar clock set per start, and the exit status the boot asks for.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/services/HouseAdOverlay.hpp"

inline bf::LocalDateTime Moment(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return bf::LocalDateTime{year, month, day, hour, minute, second};
}

inline std::filesystem::path ShippedContentRoot() { return std::filesystem::path(BF_SOURCE_DIR) / "content"; }

// What the screens need beside the bare engine: they move, fade and count through tweens, take the keys
// through the input, and draw figures from the shipped rigs. Tests of screens set addServices to it.
inline void AddScreenServices(bf::Engine& e) {
    e.AddService(std::make_unique<bf::Screen>());
    e.AddService(std::make_unique<bf::TweenManager>(e));
    e.AddService(std::make_unique<bf::Input>(e));
    e.AddService(std::make_unique<bf::SkeletonCache>(ShippedContentRoot()));
}

class GameScenesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override { Stop(); }

    // Starts the program at `now` on the profile kept in `store` (a restart when one is running).
    void Start(bf::LocalDateTime now, std::filesystem::path contentRoot = ShippedContentRoot()) {
        Stop();
        content = std::make_unique<bf::Content>(contentRoot);
        engine = std::make_unique<bf::Engine>(seed++);
        engine->clock().Set(now);
        if (addServices) addServices(*engine);
        session = std::make_unique<GameSession>(*engine, store);
        GameContext context;
        context.content = content.get();
        context.quit = [this](int code) { exitCode = code; };
        context.remoteConfigUrl = remoteConfigUrl;
        // No house ad finds a fill unless a test asks for ads: a full-screen ad would stop game time.
        context.adsFillRate = adsFillRate;
        GameScenes::Register(*engine, context);
        exitCode = -1;
        engine->scenes().LoadNow(0);
    }
    void Stop() {
        session.reset();
        engine.reset();
    }
    // Runs whole frames of 1/60 s; `seconds` is rounded to frames.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
    }
    // Lets a fresh start reach the menu, closing the app-open house ad on the way when a test lets ads fill.
    void RunToMenu() {
        Run(3.2);
        for (int i = 0; i < 20 && SceneName() != "Menu"; ++i) {
            HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
            Run(0.5);
        }
        ASSERT_EQ(SceneName(), "Menu");
    }
    std::string SceneName() { return engine->ActiveScene().name(); }
    bf::GameObject* Find(const std::string& path) { return engine->ActiveScene().Find(path); }
    std::string LabelText(const std::string& path) {
        bf::GameObject* go = Find(path);
        bf::Text* text = go ? go->GetComponent<bf::Text>() : nullptr;
        return text ? text->text : "<no label at " + path + ">";
    }
    // Presses a button the way a player does (its onClick), then lets the frame finish.
    void Click(const std::string& path) {
        bf::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path << " in " << SceneName();
        auto* button = go->GetComponent<bf::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
        Run(kFrame);
    }
    // The way a player starts the next battle from the menu: Battle, the campaign card, then the level map
    // opens the battle by itself.
    void PlayFromMenu() {
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_0");
        Run(3.1);
    }
    int Daily(const char* type) {
        return PlayerPrefController::GetDictionary(PlayerPrefController::DAILY_QUEST_RECORD).Get(type);
    }

    bf::MemoryStore store{"test profile"};
    std::unique_ptr<bf::Content> content;
    std::unique_ptr<bf::Engine> engine;
    std::unique_ptr<GameSession> session;
    int exitCode = -1;
    std::optional<double> adsFillRate = 0.0;
    // Engine services a test wants beside the bare engine (tweens, input, physics...), added at each start.
    std::function<void(bf::Engine&)> addServices;
    std::uint64_t seed = 1;
    std::string remoteConfigUrl;  // "" for none: the registered defaults apply
};
