/*
 * Turns the pointer's state into one-step tab and swipe flags. Update only gathers the input; Step
 * holds the whole rule and can be fed directly.
 */
#include "game/battle/Swipe.hpp"

#include <cmath>

#include "engine/app/Input.hpp"

void Swipe::Reset() {
    startTouch = swipeDelta = {};
    isDraging = false;
    dragTime = 0.0f;
}

void Swipe::Step(bool pressed, bool released, bool held, bf::Vec2 pointer, float dt) {
    tab = swipeLeft = swipeRight = false;
    if (pressed) {
        tab = true;
        isDraging = true;
        startTouch = pointer;
        dragTime = 0.0f;
    } else if (released) {
        Reset();
    }
    swipeDelta = {};
    if (isDraging && held) {
        swipeDelta = pointer - startTouch;
        dragTime += dt;
        speed = dragTime > 0.0f ? swipeDelta.Length() / dragTime : 0.0f;
    }
    // From (100, 100) to (240, 130) the way is (140, 30), about 143 long, so it is a right swipe.
    // Reset ends the drag, so the next swipe needs a new press.
    if (swipeDelta.Length() > THRESHOLD && std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
        if (swipeDelta.x < 0.0f) {
            swipeLeft = true;
        } else {
            swipeRight = true;
        }
        Reset();
    }
}

void Swipe::Update() {
    const auto* input = engine().GetService<bf::Input>();
    if (!input) return;
    Step(input->GetPointerDown(), input->GetPointerUp(), input->pointerHeld(), input->pointerPosition(),
         engine().time().unscaledDeltaTime);
}
