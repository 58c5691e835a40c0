#pragma once
// Music and sounds off while an ad plays, without touching the player's stored settings; switching back reads
// those settings again (SoundManager's temporary mute). Each ad service holds one; the game stays silent
// until the last of them lets go, so an ad ending while another one plays does not bring the sound back.
// Repeating a state does nothing.
#include "game/services/SoundManager.hpp"

class AdAudioMute {
public:
    AdAudioMute() = default;
    AdAudioMute(const AdAudioMute&) {}  // a copy holds nothing
    AdAudioMute& operator=(const AdAudioMute&) = delete;
    ~AdAudioMute() { Set(false); }

    void Set(bool mute) {
        if (mute == muted_) return;
        muted_ = mute;
        holders_ += mute ? 1 : -1;
        if (mute && holders_ == 1) Apply(true);
        if (!mute && holders_ == 0) Apply(false);
    }
    bool muted() const { return muted_; }

private:
    static void Apply(bool mute) {
        SoundManager::MuteMusic(mute, false);
        SoundManager::MuteSound(mute, false);
    }

    static inline int holders_ = 0;  // how many ad services hold the game silent now
    bool muted_ = false;
};
