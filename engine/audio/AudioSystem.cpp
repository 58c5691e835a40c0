#include "engine/audio/AudioSystem.hpp"

#include <iostream>
#include <string_view>

#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/audio/Synth.hpp"

namespace bf {

namespace {

constexpr const char* kAudioFolder = "audio";

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(const Content& content, bool allowDevice, ContentError* error) {
    ContentError localError;
    ContentError& err = error ? *error : localError;
    std::unique_ptr<AudioSystem> system;
    try {
        system = std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
        if (!system->LoadClips(content, err)) {
            if (!error) std::cerr << "audio: " << err.What() << "\n";
            return nullptr;
        }
    } catch (const std::exception& e) {
        err = ContentError{kAudioFolder, "", std::string("cannot build the clips: ") + e.what()};
        if (!error) std::cerr << "audio: " << err.What() << "\n";
        return nullptr;
    }
    if (!allowDevice) return system;

    try {
        std::string whyNot;
        std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::Open(&whyNot);
        if (!mixer) {
            std::cerr << "audio: no sound device (" << whyNot << "); playing silently\n";
            return system;
        }
        for (const auto& entry : system->clips_) mixer->AddClip(entry.second);
        system->backend_ = std::move(mixer);
    } catch (const std::exception& e) {
        std::cerr << "audio: the sound device failed (" << e.what() << "); playing silently\n";
        auto silent = std::make_unique<SilentAudioBackend>();
        for (const auto& entry : system->clips_) silent->AddClip(entry.second);
        system->backend_ = std::move(silent);
    }
    return system;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

bool AudioSystem::LoadClips(const Content& content, ContentError& error) {
    auto records = content.LoadFolder(kAudioFolder, &error);
    if (!records) return false;
    std::vector<AudioClip> built;
    std::map<std::string, std::string> definedIn;  // clip name -> file
    for (const ContentRecord& record : *records) {
        const std::string file = std::string(kAudioFolder) + "/" + record.name + ".json";
        ContentReader r(error, file);
        if (!record.value.is_object()) {
            r.Fail("", "expected an object mapping clip names to recipes");
            return false;
        }
        for (auto it = record.value.begin(); it != record.value.end(); ++it) {
            const std::string& name = it.key();
            if (name.empty()) {
                r.Fail("\"\"", "a clip needs a name");
                return false;
            }
            auto [where, fresh] = definedIn.emplace(name, file);
            if (!fresh) {
                r.Fail(name, "clip already defined in content/" + where->second);
                return false;
            }
            auto clip = Synth::Build(name, it.value(), file, error);
            if (!clip) return false;
            built.push_back(std::move(*clip));
        }
    }
    for (AudioClip& clip : built) AddClip(std::move(clip));
    return true;
}

void AudioSystem::AddClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    reportedUnknown_.erase(shared->name);
    backend_->AddClip(shared);
    clips_[shared->name] = std::move(shared);
}

VoiceId AudioSystem::Play(const std::string& clipName, bool loop, float volume) {
    if (clips_.count(clipName) == 0) {
        if (reportedUnknown_.insert(clipName).second) {
            std::cerr << "audio: unknown clip '" << clipName << "'; it plays nothing\n";
        }
        return kInvalidVoice;
    }
    return backend_->Play(clipName, loop, volume);
}

void AudioSystem::Stop(VoiceId voice) { backend_->Stop(voice); }
void AudioSystem::StopAll() { backend_->StopAll(); }
bool AudioSystem::IsPlaying(VoiceId voice) const { return backend_->IsPlaying(voice); }
void AudioSystem::SetVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }
void AudioSystem::SetMuted(bool muted) { backend_->SetMuted(muted); }
bool AudioSystem::Muted() const { return backend_->Muted(); }
void AudioSystem::Update(float unscaledDt) { backend_->Update(unscaledDt); }

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& entry : clips_) names.push_back(entry.first);
    return names;
}

bool AudioSystem::HasDevice() const {
    return std::string_view(backend_->Name()) == "mixer";
}

}  // namespace bf
