#pragma once
// SwipeControl: follows one touch (or a drag of the object it sits on) and tells which way it swipes now:
// swipeRight while the pointer is right of the drag's reference point, swipeLeft while left of it. A turn
// of direction moves the reference point to the pointer, so every change of direction starts a new swipe.
// deltaX is the distance from the reference point; speed (drag handlers only) is pixels per millisecond
// since the reference point was set. CameraMovement reads it.
#include "engine/core/Core.hpp"
#include "engine/ui/PointerHandlers.hpp"

class SwipeControl : public bf::Component, public bf::PointerDragHandler {
    BF_COMPONENT(SwipeControl)
public:
    bool tab = false, swipeLeft = false, swipeRight = false, swipeDirection = false;
    float speed = 0.0f;
    float deltaX = 0.0f;
    bool isDraging = false;
    bf::Vec2 startTouch{}, swipeDelta{}, lastTouchPos{};
    double startTime = 0.0, endTime = 0.0;

    // One step of the touch rule, for a pointer that went down, moved or came up this frame.
    void TouchBegan(bf::Vec2 p);
    void TouchMoved(bf::Vec2 p);
    void TouchStationary();
    void TouchEnded();

    void OnBeginDrag(const bf::PointerEventData& data) override;
    void OnDrag(const bf::PointerEventData& data) override;
    void OnEndDrag(const bf::PointerEventData& data) override;

    void Update() override;

private:
    void Follow(bf::Vec2 p);
    double NowMs() const;
};
