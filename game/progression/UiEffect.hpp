#pragma once
// A short burst drawn in the UI (an upgrade's flash, the mega upgrade's glow): Play shows the object, grows
// it from startScale to endScale while its graphics fade out over `duration` seconds of real time, then hides
// it again. A second Play restarts the burst.
#include "engine/core/Core.hpp"

class UiEffect : public bf::Component {
    BF_COMPONENT(UiEffect)
public:
    float duration = 0.8f;
    float startScale = 0.6f;
    float endScale = 1.4f;

    void Play();
    bool isPlaying() const { return playing_; }

private:
    bf::Routine Run();
    bf::RoutineId routine_ = 0;
    bool playing_ = false;
};
