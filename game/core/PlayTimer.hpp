#pragma once
// The play-time counter: from boot until the process ends it adds one minute of play to the "online" daily
// quest counter and the "online hour" achievement counter every 60 seconds of game time (a paused game,
// time scale 0, does not count). Lives on a kept-alive object of the boot scene.
#include "engine/core/Core.hpp"

class PlayTimer : public bf::Component {
    BF_COMPONENT(PlayTimer)
public:
    static constexpr float COUNT_INTERVAL = 60.0f;  // seconds of game time per counted minute

    // Called once at boot: on a new calendar day the daily counters are zeroed first; then the first minute
    // is counted on the next frame and one more every COUNT_INTERVAL. A second call restarts the timer
    // rather than running two.
    void Count();
    void Count1Minute();

private:
    bf::Routine CountEveryMinute();
    bf::RoutineId timer_ = 0;
};
