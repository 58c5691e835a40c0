/*
 * Feeds one touch rule from two sources: Update polls the pointer, and the drag handlers pass on
 * drag events. Both go through TouchBegan, Follow and TouchEnded and share the same reference
 * point, times and flags. Times come from the unscaled clock, in milliseconds.
 */
#include "game/battle/SwipeControl.hpp"

#include <cmath>

#include "engine/app/Input.hpp"

double SwipeControl::NowMs() const { return static_cast<double>(engine().time().unscaledTime) * 1000.0; }

void SwipeControl::TouchBegan(bf::Vec2 p) {
    startTouch = lastTouchPos = p;
    isDraging = true;
    deltaX = 0.0f;
    startTime = NowMs();
}

// With the reference at 100, a move to 160 gives swipeRight and deltaX 60. Going back to 150 moves
// the reference to 150 and deltaX to 0, with swipeRight still set; at 140 swipeLeft takes over
// with deltaX -10.
void SwipeControl::Follow(bf::Vec2 p) {
    swipeLeft = swipeRight = false;
    if (p.x > startTouch.x) {
        swipeRight = true;
        if (p.x < lastTouchPos.x) {
            startTouch = p;
            startTime = NowMs();
        }
    } else if (p.x < startTouch.x) {
        swipeLeft = true;
        if (p.x > lastTouchPos.x) {
            startTouch = p;
            startTime = NowMs();
        }
    }
    deltaX = p.x - startTouch.x;
    swipeDelta = p - startTouch;
    lastTouchPos = p;
}

void SwipeControl::TouchMoved(bf::Vec2 p) {
    if (isDraging) Follow(p);
}

void SwipeControl::TouchStationary() { swipeLeft = swipeRight = false; }

void SwipeControl::TouchEnded() {
    isDraging = false;
    tab = swipeLeft = swipeRight = false;
    endTime = NowMs();
}

void SwipeControl::OnBeginDrag(const bf::PointerEventData& data) { TouchBegan(data.pressPosition); }

void SwipeControl::OnDrag(const bf::PointerEventData& data) {
    Follow(data.position);
    // Just after a turn the elapsed time can be 0, which must not be divided by.
    const double ms = NowMs() - startTime;
    speed = ms > 0.0 ? static_cast<float>(std::fabs(deltaX) / ms) : 0.0f;
}

void SwipeControl::OnEndDrag(const bf::PointerEventData&) {
    TouchEnded();
    speed = 0.0f;
    deltaX = 0.0f;
}

void SwipeControl::Update() {
    const auto* input = engine().GetService<bf::Input>();
    if (!input) return;
    const bf::Vec2 p = input->pointerPosition();
    if (input->GetPointerDown()) {
        TouchBegan(p);
    } else if (input->GetPointerUp()) {
        TouchEnded();
    } else if (input->pointerHeld()) {
        if (p.x != lastTouchPos.x || p.y != lastTouchPos.y) {
            TouchMoved(p);
        } else {
            TouchStationary();
        }
    }
}
