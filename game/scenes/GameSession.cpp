#include "game/scenes/GameSession.hpp"

#include "engine/app/EngineServices.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"

GameSession::GameSession(bf::Engine& engine, bf::KeyValueStore& store) {
    MainModel::ResetState();
    MainController::ClearAllHandlers();
    PlayerPrefController::SetStore(&store);
    GameClock::SetClock(&engine.clock());
    MainController::SetRandom(&engine.random());
    GameSound::SetPlayer([&engine](const std::string& clipName) {
        if (auto* audio = engine.GetService<bf::AudioService>()) audio->audio().Play(clipName);
    });
}

GameSession::~GameSession() {
    SceneLoader::instance.Reset();
    GameSound::SetPlayer(nullptr);
    MainController::SetRandom(nullptr);
    GameClock::SetClock(nullptr);
    PlayerPrefController::SetStore(nullptr);
    MainController::ClearAllHandlers();
    MainModel::ResetState();
}
