#pragma once
// Swipe: a gesture recogniser. A press sets tab and remembers where it began; while the pointer is held,
// swipeDelta is the way from there. A swipe is recognised once the pointer is more than 125 pixels away
// and moved mostly sideways: swipeLeft or swipeRight for the frame, then it starts over. No battle rule
// reads it; scenes may.
#include "engine/core/Core.hpp"

class Swipe : public bf::Component {
    BF_COMPONENT(Swipe)
public:
    static constexpr float THRESHOLD = 125.0f;
    bool tab = false, swipeLeft = false, swipeRight = false, isDraging = false;
    bf::Vec2 startTouch{}, swipeDelta{};
    float dragTime = 0.0f;
    float speed = 0.0f;

    bf::Vec2 SwipeDelta() const { return swipeDelta; }
    bool Tab() const { return tab; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }

    // One frame of the rule with the pointer's state (what Update reads from the Input service).
    void Step(bool pressed, bool released, bool held, bf::Vec2 pointer, float dt);
    void Reset();
    void Update() override;
};
