/*
 * Points the game's global state at one engine and one store for as long as the session lives. The
 * constructor clears leftovers before installing the new sources, and the destructor undoes this
 * in reverse order, so no global keeps a pointer to an engine or store that may go next. As the
 * globals are shared, sessions must not overlap.
 */
#include "game/scenes/GameSession.hpp"

#include "engine/app/EngineServices.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/SoundManager.hpp"

GameSession::GameSession(bf::Engine& engine, bf::KeyValueStore& store) : engine_(engine) {
    MainModel::ResetState();
    MainController::ClearAllHandlers();
    PlayerPrefController::SetStore(&store);
    GameClock::SetClock(&engine.clock());
    MainController::SetRandom(&engine.random());
    GameSound::SetPlayer([&engine](const std::string& clipName) {
        // The service is looked up at each sound; without one the sound is dropped.
        if (auto* audio = engine.GetService<bf::AudioService>()) audio->audio().Play(clipName);
    });
}

GameSession::~GameSession() {
    // An empty instance lets the next boot scene create its services again.
    SceneLoader::instance.Reset();
    GameSound::SetPlayer(nullptr);
    MainController::SetRandom(nullptr);
    GameClock::SetClock(nullptr);
    PlayerPrefController::SetStore(nullptr);
    MainController::ClearAllHandlers();
    MainModel::ResetState();
}

void GameSession::ForwardApplicationEvents(bf::Event<>& paused, bf::Event<>& resumed) {
    paused_ = paused.Subscribe([this] { OnApplicationPause(true); });
    resumed_ = resumed.Subscribe([this] { OnApplicationPause(false); });
}

void GameSession::OnApplicationPause(bool isPaused) {
    // The bridge is searched for in the active scene, and either receiver may be absent.
    if (auto* bridge = engine_.ActiveScene().FindObjectOfType<FacebookManager>()) bridge->OnApplicationPause(isPaused);
    if (AdsManager* ads = AdsManager::Instance()) ads->OnApplicationPause(isPaused);
}

void GameSession::Quit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OnApplicationQuit();
}
