#pragma once
// The little burst that marks a gain: a ring that grows from 0.6 to 1.8 times its size and fades out over
// 0.5 s of real time, then hides. Run it from the component that owns the ring (a child of it), so the
// routine ends with its owner.
#include "engine/core/Core.hpp"

class RewardBurst {
public:
    static constexpr float SECONDS = 0.5f;
    static bf::Routine Play(bf::Engine& engine, bf::GameObject* ring);
};
