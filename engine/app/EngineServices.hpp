#pragma once
// Two small engine services the application adds: the audio system's per-frame bookkeeping and the profile
// store's end-of-frame commit (a crash loses at most the frame in progress).
#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace bf {

class AudioService final : public EngineService {
public:
    AudioService(Engine& engine, std::unique_ptr<AudioSystem> audio) : engine_(engine), audio_(std::move(audio)) {}
    AudioSystem& audio() { return *audio_; }
    void EndFrame() override { audio_->Update(engine_.time().unscaledDeltaTime); }

private:
    Engine& engine_;
    std::unique_ptr<AudioSystem> audio_;
};

class StoreService final : public EngineService {
public:
    explicit StoreService(KeyValueStore& store) : store_(store) {}
    KeyValueStore& store() { return store_; }
    void EndFrame() override { store_.CommitIfDirty(); }

private:
    KeyValueStore& store_;
};

}  // namespace bf
