#pragma once
// An audio backend without a device, for tests and headless runs. It keeps the same books as the real
// mixer: a fixed number of voices, each with its clip's length and a generation counter, and a clock
// that only moves when Update(dt) is called. A one-shot voice is playing until dt adds up to its clip's
// length; a looping one until it is stopped.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace bf {

class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr int kDefaultVoices = 64;

    explicit SilentAudioBackend(int voiceCount = kDefaultVoices);

    const char* Name() const override { return "silent"; }
    void AddClip(std::shared_ptr<const AudioClip> clip) override;
    bool HasClip(const std::string& name) const override;
    VoiceId Play(const std::string& clipName, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool Muted() const override { return muted_; }
    void Update(float unscaledDt) override;

    // The volume a voice was last given (0 for a voice that is not playing); for tests.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        std::uint64_t generation = 0;
        bool active = false;
        bool loop = false;
        double length = 0.0;   // seconds
        double elapsed = 0.0;  // seconds played so far
        float volume = 1.0f;
        std::string clip;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::unordered_map<std::string, double> clipSeconds_;
    std::vector<Voice> voices_;
    bool muted_ = false;
};

}  // namespace bf
