/*
 * Simulates playback by bookkeeping alone. AddClip stores a clip's length by name, Play copies it
 * into the first free voice and returns an id built from slot and generation, and Update moves
 * elapsed time until one-shots run out. Calls taking an id go through Find, so an id whose voice
 * has ended or been reused has no effect.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>

namespace bf {

SilentAudioBackend::SilentAudioBackend(int voiceCount)
    : voices_(static_cast<std::size_t>(std::clamp(voiceCount, 1, 0xFFFE))) {}

void SilentAudioBackend::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // A voice keeps the length it copied in Play, so voices of a replaced clip are stopped, not
    // left on the old length.
    for (Voice& v : voices_) {
        if (v.active && v.clip == clip->name) v.active = false;
    }
    clipSeconds_[clip->name] = clip->Seconds();
}

bool SilentAudioBackend::HasClip(const std::string& name) const {
    return clipSeconds_.count(name) != 0;
}

VoiceId SilentAudioBackend::Play(const std::string& clipName, bool loop, float volume) {
    auto clip = clipSeconds_.find(clipName);
    // Update would divide by a zero length when looping. Play also fails when all voices are busy;
    // none is stolen.
    if (clip == clipSeconds_.end() || clip->second <= 0.0) return kInvalidVoice;
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        if (v.active) continue;
        // Makes ids from this slot's earlier uses fail in Find.
        v.generation += 1;
        v.active = true;
        v.loop = loop;
        v.length = clip->second;
        v.elapsed = 0.0;
        v.volume = ClampVolume(volume);
        v.clip = clipName;
        return MakeVoiceId(static_cast<std::uint32_t>(slot), v.generation);
    }
    return kInvalidVoice;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    const int slot = VoiceSlot(voice);
    if (slot < 0 || slot >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    if (!v.active || v.generation != VoiceGeneration(voice)) return nullptr;
    return &v;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->active = false;
}

void SilentAudioBackend::StopAll() {
    for (Voice& v : voices_) v.active = false;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void SilentAudioBackend::Update(float unscaledDt) {
    if (!(unscaledDt > 0.0f)) return;  // also ignores NaN
    for (Voice& v : voices_) {
        if (!v.active) continue;
        v.elapsed += unscaledDt;
        if (v.loop) {
            // Keeps the overshoot: 1.9 s into a 2 s loop, a step of 0.3 s leaves 0.2 s.
            v.elapsed = std::fmod(v.elapsed, v.length);
        } else if (v.elapsed >= v.length) {
            v.active = false;
        }
    }
}

}  // namespace bf
