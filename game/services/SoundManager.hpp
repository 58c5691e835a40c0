#pragma once
// The game's one audio service, on a kept-alive object of the boot scene: one music track at a time and any
// number of sound effects, each picked by clip name, under two settings that persist across runs:
// "music-setting" and "sound-setting" (1 on, the default; 0 off). A switched-off kind still plays, at
// volume 0, so switching it back on is heard at once. Callers use the static operations; they do nothing
// (and return none) before the service exists.
//
// Every sound is a player object (AudioHelper) in the active scene: a one-shot removes itself when it ends,
// a looping one lives until it is removed, or until the scene goes.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Core.hpp"
#include "game/services/AudioHelper.hpp"

class SoundManager : public bf::Component {
    BF_COMPONENT(SoundManager)
public:
    // Minimum game-time seconds between two starts of "archer_fire".
    static constexpr float ARCHER_FIRE_INTERVAL = 0.1f;

    // The clip bank and player (not owned; set by the boot before the first sound).
    bf::AudioSystem* audio = nullptr;

    // The first instance becomes the service, reads both settings and sets up the minimum intervals.
    void Awake() override;
    void OnDestroy() override;
    // The boot forwards the application's quit: the state model is saved.
    void OnApplicationQuit();

    // Music (music true): starts the clip only when no music plays, and returns the music's player either
    // way. Sounds: none when a non-looping clip with a minimum interval was started less than that interval
    // ago; otherwise a new player.
    static AudioHelper* PlaySound(const std::string& clipName, bool loop, bool music = false);
    // Removes the music's player.
    static void StopMusic();
    // Silences (volume 0) every player of that clip in the scene; each keeps running until it ends.
    static void StopSound(const std::string& clipName);
    // save true: the setting becomes !mute and both settings are stored and flushed. save false: mute true
    // switches the kind off for now without storing (while an ad plays); mute false reads the stored
    // setting back. Then the volumes follow the setting.
    static void MuteMusic(bool mute, bool save = true);
    static void MuteSound(bool mute, bool save = true);
    static bool IsMusicOn();
    static bool IsSoundOn();
    // The clip of that name, or none (a missing clip plays silence).
    static const bf::AudioClip* GetClip(const std::string& clipName);

    // The service, or none.
    static SoundManager* Instance();
    // How many sound players the service still keeps track of (finished ones are swept out now and then).
    std::size_t TrackedSoundCount() const { return m_sounds.size(); }

private:
    AudioHelper* CreatePlayer(const std::string& clipName, bool loop, float volume);
    void ApplyMusicVolume();
    void ApplySoundVolume();
    void DropDestroyedSounds();
    void SaveSettings();
    static bool ReadSetting(const char* key);

    bf::Ref<bf::GameObject> m_audioTemplate;
    bf::Ref<AudioHelper> m_music;
    std::vector<bf::Ref<AudioHelper>> m_sounds;
    bool m_musicOn = true;
    bool m_soundOn = true;
    std::map<std::string, float> m_durationConfig;
    std::map<std::string, double> m_duration;  // game time of each clip's last start
    std::size_t liveSoundsAtLastSweep_ = 0;
};
