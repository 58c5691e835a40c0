/*
 * Routes every play request through one registered component, which clones a template object for
 * each new player and keeps references to the music and the effects apart. The two on/off flags
 * are turned into volumes when a player is created and again whenever a flag changes. Awake must
 * have run first, since it registers the instance, loads the flags and builds the template.
 */
#include "game/services/SoundManager.hpp"

#include <algorithm>

#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
bf::Ref<SoundManager>& Api() {
    static bf::Ref<SoundManager> s_api;
    return s_api;
}
}  // namespace

SoundManager* SoundManager::Instance() { return Api().Get(); }

void SoundManager::Awake() {
    gameObject().DontDestroyOnLoad();
    // Only the first instance registers itself and hooks GameSound; a later one leaves both as
    // they are.
    if (!Api().Get()) {
        Api() = this;
        GameSound::SetPlayer([](const std::string& clipName) { PlaySound(clipName, false); });
    }
    m_musicOn = ReadSetting(PlayerPrefController::MUSIC_SETTING);
    m_soundOn = ReadSetting(PlayerPrefController::SOUND_SETTING);
    // Clips not listed here have no minimum interval and may overlap freely.
    m_durationConfig = {{"archer_fire", ARCHER_FIRE_INTERVAL}};
    m_duration.clear();
    bf::GameObject* player = engine().CreateTemplate("AudioPlayer");
    player->AddComponent<AudioHelper>();
    m_audioTemplate = player;
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not unhook the instance that is still serving.
    if (Api().Get() == this) {
        Api() = nullptr;
        GameSound::SetPlayer(nullptr);
    }
}

void SoundManager::OnApplicationQuit() { MainModel::SaveAllInfor(); }

bool SoundManager::ReadSetting(const char* key) {
    bf::KeyValueStore* store = PlayerPrefController::GetStore();
    // Without a store the kind counts as on; with one, a stored value other than 1 means off.
    return !store || store->GetInt(key, 1) == 1;
}

void SoundManager::SaveSettings() {
    if (bf::KeyValueStore* store = PlayerPrefController::GetStore()) {
        store->SetInt(PlayerPrefController::MUSIC_SETTING, m_musicOn ? 1 : 0);
        store->SetInt(PlayerPrefController::SOUND_SETTING, m_soundOn ? 1 : 0);
    }
    PlayerPrefController::Flush();
}

AudioHelper* SoundManager::CreatePlayer(const std::string& clipName, bool loop, float volume) {
    const bf::GameObject* templateObject = m_audioTemplate.Get();
    if (!templateObject) return nullptr;
    bf::GameObject* object = engine().Instantiate(*templateObject);
    object->name = "Audio " + clipName;
    AudioHelper* player = object->GetComponent<AudioHelper>();
    // The bank and the volume are set before Play, so a switched-off kind does not start out
    // audible.
    player->audio = audio;
    player->SetVolume(volume);
    player->Play(GetClip(clipName), loop);
    return player;
}

AudioHelper* SoundManager::PlaySound(const std::string& clipName, bool loop, bool music) {
    SoundManager* api = Instance();
    if (!api) return nullptr;
    if (music) {
        // While a track is alive the requested clip name is ignored; changing tracks takes
        // StopMusic first.
        if (!api->m_music.Get()) {
            api->m_music = api->CreatePlayer(clipName, loop, api->m_musicOn ? 1.0f : 0.0f);
        }
        return api->m_music.Get();
    }
    const double now = api->engine().time().time;
    if (!loop) {
        auto interval = api->m_durationConfig.find(clipName);
        auto last = api->m_duration.find(clipName);
        // With archer_fire started at 10.00 s, a request at 10.05 s is refused, and one at 10.12 s
        // plays. A refusal returns before the start time is stored, so refused requests do not
        // push the next permitted start back.
        if (interval != api->m_durationConfig.end() && last != api->m_duration.end() &&
            now - last->second < interval->second) {
            return nullptr;
        }
    }
    api->m_duration[clipName] = now;
    AudioHelper* player = api->CreatePlayer(clipName, loop, api->m_soundOn ? 1.0f : 0.0f);
    if (!player) return nullptr;
    // Finished one-shots leave dead entries behind; sweep them now and then so a long battle does not pile
    // them up.
    if (api->m_sounds.size() >= 2 * api->liveSoundsAtLastSweep_ + 64) {
        api->DropDestroyedSounds();
        api->liveSoundsAtLastSweep_ = api->m_sounds.size();
    }
    api->m_sounds.emplace_back(player);
    return player;
}

void SoundManager::StopMusic() {
    SoundManager* api = Instance();
    if (!api) return;
    if (AudioHelper* music = api->m_music.Get()) api->engine().Destroy(&music->gameObject());
    // Cleared at once, so a music request right after this starts a new track instead of getting
    // back the player being destroyed.
    api->m_music = nullptr;
}

void SoundManager::StopSound(const std::string& clipName) {
    SoundManager* api = Instance();
    if (!api) return;
    // Searches the scene rather than m_sounds, so a music player with this clip name is silenced
    // too.
    for (AudioHelper* player : api->engine().ActiveScene().FindObjectsOfType<AudioHelper>()) {
        if (player->clipName() == clipName) player->SetVolume(0.0f);
    }
}

void SoundManager::MuteMusic(bool mute, bool save) {
    SoundManager* api = Instance();
    if (!api) return;
    if (save) {
        api->m_musicOn = !mute;
        api->SaveSettings();
    } else {
        // Unmuting without saving goes back to the stored choice, so music the user switched off
        // stays off after a temporary mute.
        api->m_musicOn = mute ? false : ReadSetting(PlayerPrefController::MUSIC_SETTING);
    }
    api->ApplyMusicVolume();
}

void SoundManager::MuteSound(bool mute, bool save) {
    SoundManager* api = Instance();
    if (!api) return;
    if (save) {
        api->m_soundOn = !mute;
        api->SaveSettings();
    } else {
        api->m_soundOn = mute ? false : ReadSetting(PlayerPrefController::SOUND_SETTING);
    }
    api->ApplySoundVolume();
}

void SoundManager::ApplyMusicVolume() {
    if (AudioHelper* music = m_music.Get()) music->SetVolume(m_musicOn ? 1.0f : 0.0f);
}

void SoundManager::DropDestroyedSounds() {
    std::erase_if(m_sounds, [](const bf::Ref<AudioHelper>& s) {
        const AudioHelper* player = s.Get();
        // A player already marked for destruction still resolves, so the pending flag is checked
        // as well as the reference.
        return !player || player->gameObject().IsDestroyPending();
    });
}

void SoundManager::ApplySoundVolume() {
    // The sweep has to come first: the loop below dereferences each entry without a null check.
    DropDestroyedSounds();
    for (const bf::Ref<AudioHelper>& s : m_sounds) s.Get()->SetVolume(m_soundOn ? 1.0f : 0.0f);
}

bool SoundManager::IsMusicOn() {
    SoundManager* api = Instance();
    return api ? api->m_musicOn : ReadSetting(PlayerPrefController::MUSIC_SETTING);
}

bool SoundManager::IsSoundOn() {
    SoundManager* api = Instance();
    return api ? api->m_soundOn : ReadSetting(PlayerPrefController::SOUND_SETTING);
}

const bf::AudioClip* SoundManager::GetClip(const std::string& clipName) {
    SoundManager* api = Instance();
    return api && api->audio ? api->audio->FindClip(clipName) : nullptr;
}
