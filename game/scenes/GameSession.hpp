#pragma once
// The game's process-wide wiring for one engine: the profile store behind PlayerPrefController, the engine's
// calendar clock behind GameClock, the engine's gameplay generator behind MainController, and the sound
// player behind GameSound. Created before the first scene loads and destroyed after the last one; a fresh
// one starts the game state from its initial values (tests make one per game they play).
#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"
#include "engine/store/KeyValueStore.hpp"

class GameSession {
public:
    GameSession(bf::Engine& engine, bf::KeyValueStore& store);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Hands the window's focus changes to the services that care (the social bridge reports a return, the
    // ad layer may show an app-open ad).
    void ForwardApplicationEvents(bf::Event<>& paused, bf::Event<>& resumed);
    // The game went to the background (true) or came back (false).
    void OnApplicationPause(bool isPaused);
    // The program is about to end normally: the services save what they keep.
    void Quit();

private:
    bf::Engine& engine_;
    bf::Subscription paused_;
    bf::Subscription resumed_;
};
