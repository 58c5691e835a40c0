#pragma once
// The real audio device, over SDL2_mixer: 44100 Hz, stereo, signed 16-bit, 64 mixing channels. Each
// clip becomes a mixer chunk over a stereo buffer this backend owns; voices are channels plus a
// per-channel generation counter. All SDL calls live in MixerAudioBackend.cpp.
//
// The device is a process-wide resource: only one MixerAudioBackend can be open at a time (a second
// Open fails and the caller falls back to the silent backend). SDL's audio subsystem is initialised by
// Open and released by the destructor, so destroy the backend before SDL_Quit.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace bf {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 64;

    // Opens the device. Returns nullptr (and, when given, the reason in *whyNot) when there is no
    // audio device, the driver fails, or another MixerAudioBackend is open. Never throws.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* whyNot = nullptr);
    ~MixerAudioBackend() override;

    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* Name() const override { return "mixer"; }
    void AddClip(std::shared_ptr<const AudioClip> clip) override;
    bool HasClip(const std::string& name) const override;
    VoiceId Play(const std::string& clipName, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }
    void Update(float unscaledDt) override;

private:
    struct Chunk;  // a Mix_Chunk and the buffer under it
    struct Channel {
        std::uint64_t generation = 0;
        const Chunk* chunk = nullptr;  // what this channel was last started with
        float volume = 1.0f;
    };

    MixerAudioBackend();
    bool Owns(VoiceId voice, int* channel) const;
    void ApplyVolume(int channel) const;

    std::unordered_map<std::string, std::unique_ptr<Chunk>> chunks_;
    std::vector<Channel> channels_;
    bool muted_ = false;
};

}  // namespace bf
