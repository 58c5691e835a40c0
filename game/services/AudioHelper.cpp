/*
 * Plays one clip on one voice, held in m_source, which is kInvalidVoice whenever there is nothing
 * to stop or query. Play replaces the running voice, and the volume is remembered for the next
 * one.
 */
#include "game/services/AudioHelper.hpp"

void AudioHelper::Play(const bf::AudioClip* clip, bool loop) {
    if (audio && m_source != bf::kInvalidVoice) audio->Stop(m_source);
    m_source = bf::kInvalidVoice;
    clipName_ = clip ? clip->name : std::string();
    loop_ = loop;
    if (audio && clip) m_source = audio->Play(clip->name, loop, volume_);
    // With no clip or no audio system IsPlaying is false, so the wait ends without any sound.
    if (!loop) StartRoutine(RemoveWhenDone());
}

void AudioHelper::SetVolume(float volume) {
    volume_ = volume;
    if (audio && m_source != bf::kInvalidVoice) audio->SetVolume(m_source, volume);
}

bool AudioHelper::IsPlaying() const { return audio && m_source != bf::kInvalidVoice && audio->IsPlaying(m_source); }

bf::Routine AudioHelper::RemoveWhenDone() {
    co_await bf::WaitUntil([this] { return !IsPlaying(); });
    engine().Destroy(&gameObject());
}

void AudioHelper::OnDestroy() {
    if (audio && m_source != bf::kInvalidVoice) audio->Stop(m_source);
    m_source = bf::kInvalidVoice;
}
