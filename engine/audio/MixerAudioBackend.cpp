#include "engine/audio/MixerAudioBackend.hpp"

#include "engine/core/SharedLibrary.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace bf {

namespace {

// SDL's audio device and SDL_mixer's channel table are process-wide, so one backend owns them at a time.
std::atomic<bool> deviceTaken{false};

// SDL_mixer is loaded when a device is first opened, not linked: runs that never open one (headless, the
// tests, the tools) do not load it and the score of libraries it brings at every start.
struct MixerApi {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    bool loaded = false;
    std::string whyNot;
};

// Loaded once and kept for the rest of the process.
const MixerApi& Mixer() {
    static const MixerApi api = [] {
        MixerApi a;
        void* library = bf::OpenFirstLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (!library) {
            a.whyNot = "SDL_mixer is not installed (" + bf::LastLibraryError() + ")";
            return a;
        }
        a.loaded = bf::BindSymbol(library, "Mix_OpenAudioDevice", a.OpenAudioDevice) &&
                   bf::BindSymbol(library, "Mix_AllocateChannels", a.AllocateChannels) && bf::BindSymbol(library, "Mix_Volume", a.Volume) &&
                   bf::BindSymbol(library, "Mix_CloseAudio", a.CloseAudio) && bf::BindSymbol(library, "Mix_HaltChannel", a.HaltChannel) &&
                   bf::BindSymbol(library, "Mix_FreeChunk", a.FreeChunk) && bf::BindSymbol(library, "Mix_QuickLoad_RAW", a.QuickLoadRaw) &&
                   bf::BindSymbol(library, "Mix_PlayChannelTimed", a.PlayChannelTimed) && bf::BindSymbol(library, "Mix_Playing", a.Playing);
        if (!a.loaded) a.whyNot = "SDL_mixer lacks a function the game uses";
        return a;
    }();
    return api;
}

// volume is already clamped to 0..1.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioBackend::Chunk {
    std::vector<std::int16_t> stereo;  // interleaved left/right frames at kSampleRate
    Mix_Chunk* chunk = nullptr;        // points into `stereo`; does not own it

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        if (chunk) Mixer().FreeChunk(chunk);  // halts any channel still playing it
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* whyNot) {
    auto fail = [whyNot](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return std::unique_ptr<MixerAudioBackend>();
    };
    if (!Mixer().loaded) return fail(Mixer().whyNot);
    if (deviceTaken.exchange(true)) return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string reason = std::string("SDL audio: ") + SDL_GetError();
        deviceTaken = false;
        return fail(reason);
    }
    // No format changes allowed: SDL converts to the device's format, so our chunks are always
    // 44100 Hz stereo S16.
    if (Mixer().OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::string reason = std::string("SDL_mixer: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
        return fail(reason);
    }
    if (Mixer().AllocateChannels(kChannels) < kChannels) {
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceTaken = false;
        return fail("SDL_mixer: could not allocate mixing channels");
    }
    Mixer().Volume(-1, MIX_MAX_VOLUME);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() : channels_(kChannels) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mixer().HaltChannel(-1);
    chunks_.clear();
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

void MixerAudioBackend::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    auto chunk = std::make_unique<Chunk>();
    const std::vector<std::int16_t>& in = clip->samples;
    // Mono to stereo, resampling linearly if the clip was made at another rate.
    std::size_t frames = in.size();
    if (clip->sampleRate > 0 && clip->sampleRate != kSampleRate) {
        frames = static_cast<std::size_t>(std::llround(clip->Seconds() * kSampleRate));
    }
    chunk->stereo.resize(frames * 2);
    const double step = frames > 0 && !in.empty() ? static_cast<double>(in.size()) / frames : 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t s = 0;
        if (frames == in.size()) {
            s = in[i];
        } else {
            const double pos = i * step;
            const std::size_t a = std::min(static_cast<std::size_t>(pos), in.size() - 1);
            const std::size_t b = std::min(a + 1, in.size() - 1);
            const double t = pos - static_cast<double>(a);
            s = static_cast<std::int16_t>(std::lround(in[a] * (1.0 - t) + in[b] * t));
        }
        chunk->stereo[2 * i] = s;
        chunk->stereo[2 * i + 1] = s;
    }
    if (frames > 0) {
        chunk->chunk = Mixer().QuickLoadRaw(reinterpret_cast<Uint8*>(chunk->stereo.data()),
                                         static_cast<Uint32>(chunk->stereo.size() * sizeof(std::int16_t)));
    }
    auto old = chunks_.find(clip->name);
    if (old != chunks_.end()) {
        for (Channel& c : channels_) {
            if (c.chunk == old->second.get()) c.chunk = nullptr;
        }
        old->second = std::move(chunk);  // frees the old chunk, halting its voices
    } else {
        chunks_.emplace(clip->name, std::move(chunk));
    }
}

bool MixerAudioBackend::HasClip(const std::string& name) const {
    return chunks_.count(name) != 0;
}

VoiceId MixerAudioBackend::Play(const std::string& clipName, bool loop, float volume) {
    auto it = chunks_.find(clipName);
    if (it == chunks_.end() || !it->second->chunk) return kInvalidVoice;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mixer().Playing(ch)) continue;
        Channel& c = channels_[static_cast<std::size_t>(ch)];
        c.generation += 1;
        c.chunk = it->second.get();
        c.volume = ClampVolume(volume);
        ApplyVolume(ch);  // before starting, so no sample goes out at the channel's old volume
        if (Mixer().PlayChannelTimed(ch, it->second->chunk, loop ? -1 : 0, -1) < 0) return kInvalidVoice;
        return MakeVoiceId(static_cast<std::uint32_t>(ch), c.generation);
    }
    return kInvalidVoice;
}

bool MixerAudioBackend::Owns(VoiceId voice, int* channel) const {
    const int ch = VoiceSlot(voice);
    if (ch < 0 || ch >= kChannels) return false;
    if (channels_[static_cast<std::size_t>(ch)].generation != VoiceGeneration(voice)) return false;
    *channel = ch;
    return true;
}

void MixerAudioBackend::ApplyVolume(int channel) const {
    const float v = muted_ ? 0.0f : channels_[static_cast<std::size_t>(channel)].volume;
    Mixer().Volume(channel, MixVolume(v));
}

void MixerAudioBackend::Stop(VoiceId voice) {
    int ch = 0;
    if (Owns(voice, &ch) && Mixer().Playing(ch)) Mixer().HaltChannel(ch);
}

void MixerAudioBackend::StopAll() {
    Mixer().HaltChannel(-1);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    int ch = 0;
    return Owns(voice, &ch) && Mixer().Playing(ch) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    int ch = 0;
    if (!Owns(voice, &ch) || !Mixer().Playing(ch)) return;
    channels_[static_cast<std::size_t>(ch)].volume = ClampVolume(volume);
    ApplyVolume(ch);
}

void MixerAudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    for (int ch = 0; ch < kChannels; ++ch) ApplyVolume(ch);
}

void MixerAudioBackend::Update(float /*unscaledDt*/) {
    // SDL_mixer mixes on its own thread; finished channels are simply free for the next Play.
}

}  // namespace bf
