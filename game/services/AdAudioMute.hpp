#pragma once
// Music and sounds off while an ad plays, without touching the player's stored settings; switching back reads
// those settings again (SoundManager's temporary mute). Idempotent: repeating a state does nothing.
#include "game/services/SoundManager.hpp"

class AdAudioMute {
public:
    void Set(bool mute) {
        if (mute == muted_) return;
        muted_ = mute;
        SoundManager::MuteMusic(mute, false);
        SoundManager::MuteSound(mute, false);
    }
    bool muted() const { return muted_; }

private:
    bool muted_ = false;
};
