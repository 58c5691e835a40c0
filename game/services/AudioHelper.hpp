#pragma once
// The player object of one sound: plays its clip without position (2D) and, for a clip that does not loop,
// removes its object once the clip has finished. Removing the object stops the sound. Created by
// SoundManager from its template; callers use SoundManager's static operations.
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/VoiceId.hpp"
#include "engine/core/Core.hpp"

class AudioHelper : public bf::Component {
    BF_COMPONENT(AudioHelper)
public:
    // Where the sound plays (not owned; set by SoundManager). Without one nothing plays.
    bf::AudioSystem* audio = nullptr;

    // Starts the clip (none plays silence) at the current volume.
    void Play(const bf::AudioClip* clip, bool loop);
    void SetVolume(float volume);
    float volume() const { return volume_; }
    // The clip's name, "" before Play or for no clip.
    const std::string& clipName() const { return clipName_; }
    bool loop() const { return loop_; }
    bool IsPlaying() const;
    bf::VoiceId m_source = bf::kInvalidVoice;

    void OnDestroy() override;

private:
    bf::Routine RemoveWhenDone();

    std::string clipName_;
    bool loop_ = false;
    float volume_ = 1.0f;
};
