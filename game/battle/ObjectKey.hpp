#pragma once
// ObjectKey: a treasure key an enemy dropped, shown on the HUD. Told where the key counter's free slot is,
// it waits a second, flies there in half a second and credits the key when it lands, then goes. Both run on
// real time, so a key dropped while the battle is paused still arrives.
#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"

class ObjectKey : public bf::Component {
    BF_COMPONENT(ObjectKey)
public:
    static constexpr float WAIT_TIME = 1.0f;  // seconds on show before the flight
    static constexpr float FLY_TIME = 0.5f;

    bf::Ease ease = bf::Ease::InOutQuad;
    bool landed = false;  // credited; the object goes at the end of the frame

    // destination: the slot's place on the HUD, in the canvas's units from its centre (+y up).
    void Move(bf::Vec2 destination);

private:
    bf::Routine Fly(bf::Vec2 destination);
    bool moving_ = false;
};
