/*
 * Reports the sideways movement of a held pointer step by step. Update passes the input to Step,
 * which compares the pointer with its last position for the flags and with the press position for
 * swipeDelta and speed.
 */
#include "game/battle/SwipeDetector.hpp"

#include "engine/app/Input.hpp"

void SwipeDetector::Reset() {
    startTouch = swipeDelta = {};
    isDraging = false;
    dragTime = 0.0f;
    swipeDirection.reset();
}

void SwipeDetector::Step(bool pressed, bool released, bool held, bf::Vec2 pointer, float dt) {
    tab = swipeLeft = swipeRight = false;
    if (pressed) {
        tab = true;
        isDraging = true;
        startTouch = lastTouch = pointer;
        dragTime = 0.0f;
    } else if (released) {
        Reset();
    }
    swipeDelta = {};
    if (isDraging && held) {
        swipeDelta = pointer - startTouch;
        dragTime += dt;
        speed = dragTime > 0.0f ? swipeDelta.Length() / dragTime : 0.0f;
        const float step = pointer.x - lastTouch.x;
        // The flags last one step, while swipeDirection (false for left, true for right) keeps the
        // last direction through a pause, until Reset empties it.
        if (step < 0.0f) {
            swipeLeft = true;
            swipeDirection = false;
        } else if (step > 0.0f) {
            swipeRight = true;
            swipeDirection = true;
        }
        lastTouch = pointer;
    }
}

void SwipeDetector::DelayReset() { StartRoutine(ResetLater()); }

bf::Routine SwipeDetector::ResetLater() {
    co_await bf::WaitRealSeconds(0.2f);
    Reset();
}

void SwipeDetector::Update() {
    const auto* input = engine().GetService<bf::Input>();
    if (!input) return;
    Step(input->GetPointerDown(), input->GetPointerUp(), input->pointerHeld(), input->pointerPosition(),
         engine().time().unscaledDeltaTime);
}
