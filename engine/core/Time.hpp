#pragma once
// Frame time as the game sees it. Game time is scaled by timeScale (0 freezes it, 2 doubles it); unscaled
// time always follows the real frame time. Inside FixedUpdate, deltaTime is the fixed step.
#include <cstdint>

namespace bf {

struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame, capped at maximumDeltaTime
    float timeScale = 1.0f;          // >= 0
    float fixedDeltaTime = 0.02f;    // physics step in scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    double fixedTime = 0.0;          // scaled time of the last fixed step
    std::int64_t frameCount = 0;     // frames begun so far (1 during the first frame)
    bool inFixedStep = false;
};

}  // namespace bf
