/*
 * Draws whether a video comes, then plays it on the engine's ad layer by stepping frames until the
 * ad closes. The payout returns through a flag shared with the reward callback; that flag decides
 * both the result of Watch and the counter that TakeCount empties.
 */
#include "game/simulator/VideoWatcher.hpp"

#include <memory>

#include "engine/core/Core.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AdsManager.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The network answers its initialisation and a finished video from its next updates; a few frames are plenty.
constexpr int MAX_FRAMES = 30;

// An ad layer belonging to another engine is not reused; a new one is added to this engine's
// active scene. Null if it is still not initialised after 30 frames, half a second of game time.
AdsManager* LayerOn(bf::Engine& engine) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || &ads->engine() != &engine) {
        bf::GameObject* object = engine.ActiveScene().CreateGameObject("AdsManager");
        ads = object->AddComponent<AdsManager>();
    }
    ads->fillRateOverride = 1.0;  // the fill is drawn by the watcher
    ads->secondsOverride = 0.0;
    for (int frame = 0; frame < MAX_FRAMES && !ads->IsInitialized(); ++frame) engine.Frame(FRAME);
    return ads->IsInitialized() ? ads : nullptr;
}

}  // namespace

bool VideoWatcher::Watch(bf::Engine& engine, const std::string& placement, const std::function<void()>& reward) {
    const double rate = HouseAdSettings::ValidFillRate(fillRate_.value_or(MainModel::adsFillRate));
    // At a full rate nothing is drawn, so the generator does not advance.
    if (rate < 1.0 && !(random_.Value() < static_cast<float>(rate))) return false;
    AdsManager* ads = LayerOn(engine);
    if (!ads) return false;
    // Shared ownership keeps the flag valid even if the callback outlives this call.
    auto paid = std::make_shared<bool>(false);
    AdsManager::ShowVideoReward(placement, {}, nullptr, [paid, reward] {
        *paid = true;
        if (reward) reward();
    });
    for (int frame = 0; frame < MAX_FRAMES && ads->IsAdShowing(); ++frame) engine.Frame(FRAME);
    if (*paid) ++watched_;
    return *paid;
}

int VideoWatcher::TakeCount() {
    const int count = watched_;
    watched_ = 0;
    return count;
}
