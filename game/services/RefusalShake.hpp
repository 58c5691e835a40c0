#pragma once
// The short sideways shake of a control that refused a press (Refusal::Tell adds it on first use). It runs
// on real time, so it also plays over a frozen battle, and always ends where the control stood; a second
// refusal while it shakes starts it over from the same place.
#include "engine/core/Core.hpp"

class RefusalShake : public bf::Component {
    BF_COMPONENT(RefusalShake)
public:
    static constexpr float SECONDS = 0.35f;
    static constexpr float AMPLITUDE = 14.0f;  // canvas pixels
    static constexpr float SWINGS = 3.0f;      // back-and-forth movements in SECONDS

    void Shake();
    bool IsShaking() const { return left_ > 0.0f; }

    void Update() override;
    void OnDisable() override;

private:
    void Settle();
    float left_ = 0.0f;
    float restX_ = 0.0f;
};
