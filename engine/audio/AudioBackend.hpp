#pragma once
// The audio interface the engine plays through. All playback is non-positional (no panning, no
// distance). Clips are registered by name once; playing hands back a VoiceId, never a channel pointer.
// Volumes are linear gains in 0..1 (values outside are clamped). Calls are made from the main thread.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/VoiceId.hpp"

namespace bf {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Short name for logs: "mixer" or "silent".
    virtual const char* Name() const = 0;

    // Registers a clip under clip->name, replacing an older clip of that name (voices of the old clip
    // stop). The backend shares ownership of the clip's samples for as long as it may play them.
    virtual void AddClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual bool HasClip(const std::string& name) const = 0;

    // Starts the clip once or looping at the given volume. Returns kInvalidVoice when the clip is
    // unknown, empty, or every voice is busy; nothing plays then.
    virtual VoiceId Play(const std::string& clipName, bool loop, float volume) = 0;

    // Stopping or querying a finished, stopped or stale voice is harmless and does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // True while the voice's sound is still running (a muted voice still runs; a looping one runs until
    // stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    // Master mute: silences every voice (running or started later) without stopping any; unmuting
    // restores each voice's own volume.
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;

    // Called once a frame with real (unscaled) seconds; lets a backend advance its clock and retire
    // finished voices.
    virtual void Update(float unscaledDt) = 0;

protected:
    // A volume clamped to 0..1 (NaN counts as 0).
    static float ClampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
};

}  // namespace bf
