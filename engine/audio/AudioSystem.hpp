#pragma once
// The engine's audio service: the clip bank (every clip synthesized from content/audio at start-up)
// and the backend that plays them. Sounds are asked for by clip name ("archer_fire", "ui_click");
// an unknown name is reported once on stderr and plays nothing. Owned by the engine context; the frame
// loop calls Update once a frame. Nothing here throws.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/content/Content.hpp"

namespace bf {

class AudioSystem {
public:
    // Builds every clip under content/audio, then opens the sound device when allowDevice is true and a
    // device opens; otherwise (no device, headless, CI, device busy) it plays through the silent backend.
    // Returns nullptr only when the recipes cannot be loaded (no audio folder, a malformed recipe): *error
    // names the file and field (without an error pointer the message goes to stderr).
    static std::unique_ptr<AudioSystem> Create(const Content& content, bool allowDevice,
                                               ContentError* error = nullptr);

    // An audio system over the given backend with an empty clip bank (takes ownership; a null backend
    // is replaced by the silent one).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // Synthesizes every recipe under content/audio (files map clip names to recipes) and adds the clips.
    // A clip name may be defined once across the folder. On failure nothing is added and error is filled.
    bool LoadClips(const Content& content, ContentError& error);
    // Adds (or replaces) one clip in the bank and the backend.
    void AddClip(AudioClip clip);

    // Plays a clip non-positionally at volume 0..1; kInvalidVoice when the clip is unknown, empty or no
    // voice is free. See AudioBackend for the voice rules.
    VoiceId Play(const std::string& clipName, bool loop = false, float volume = 1.0f);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetMuted(bool muted);
    bool Muted() const;

    // Once a frame, with real (unscaled) seconds.
    void Update(float unscaledDt);

    // The clip of that name, or nullptr. The pointer stays valid until the clip is replaced.
    const AudioClip* FindClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;  // in name order

    AudioBackend& Backend() { return *backend_; }
    const AudioBackend& Backend() const { return *backend_; }
    // True when sound goes to a real device (the mixer backend).
    bool HasDevice() const;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> reportedUnknown_;
};

}  // namespace bf
