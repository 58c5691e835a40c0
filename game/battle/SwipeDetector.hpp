#pragma once
// SwipeDetector: Swipe without the threshold and the sideways test: any movement of a held pointer sets
// swipeLeft or swipeRight by the sign of its x. It tracks the last pointer position, and DelayReset starts
// it over 0.2 s later. No battle rule reads it.
#include <optional>

#include "engine/core/Core.hpp"

class SwipeDetector : public bf::Component {
    BF_COMPONENT(SwipeDetector)
public:
    bool tab = false, swipeLeft = false, swipeRight = false, isDraging = false;
    bf::Vec2 startTouch{}, swipeDelta{}, lastTouch{};
    float dragTime = 0.0f;
    float speed = 0.0f;
    std::optional<bool> swipeDirection;

    bf::Vec2 SwipeDelta() const { return swipeDelta; }
    bool Tab() const { return tab; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }

    void Step(bool pressed, bool released, bool held, bf::Vec2 pointer, float dt);
    void Reset();
    void DelayReset();
    void Update() override;

private:
    bf::Routine ResetLater();
};
