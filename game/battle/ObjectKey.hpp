#pragma once
// ObjectKey: a treasure key an enemy dropped, shown on the HUD. Told where the key counter's free slot is,
// it waits a second, flies there in half a second and credits the key when it lands, then goes. Both run on
// real time, so a key dropped while the battle is paused still arrives.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"

namespace bf {
class Content;
}

class ObjectKey : public bf::Component {
    BF_COMPONENT(ObjectKey)
public:
    static constexpr float WAIT_TIME = 1.0f;  // seconds on show before the flight
    static constexpr float FLY_TIME = 0.5f;

    static constexpr bf::Ease DEFAULT_EASE = bf::Ease::InOutQuad;

    bf::Ease ease = DEFAULT_EASE;  // the flight's curve, from the battle layout's "keyTreasure" section
    bool landed = false;           // credited; the object goes at the end of the frame

    // destination: the slot's place on the HUD, in the canvas's units from its centre (+y up).
    void Move(bf::Vec2 destination);

    // The layout's optional "keyTreasure": {"ease": N}; false (with the reason) when N names no curve, leaving
    // `ease` as it was.
    static bool ReadEase(const nlohmann::json& layout, bf::Ease& ease, bf::ContentError& fault);
    // The flight curve from the shipped battle layout; a broken one is reported and the default kept.
    static bf::Ease LoadEase(const bf::Content& content);

private:
    bf::Routine Fly(bf::Vec2 destination);
    bool moving_ = false;
};
