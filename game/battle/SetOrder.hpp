#pragma once
// SetOrder: a draw-order area. A unit walking through it is drawn behind (refOrder - 2) when it heads
// above the area's line, in front (refOrder + 2) otherwise, and back at 100 when it leaves.
#include "engine/core/Core.hpp"

class SetOrder : public bf::Component {
    BF_COMPONENT(SetOrder)
public:
    int refOrder = 100;
    float a = 0.5f;
    void OnTriggerEnter2D(bf::Collider2D& other) override;
    void OnTriggerExit2D(bf::Collider2D& other) override;
};
