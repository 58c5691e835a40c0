#pragma once
// What the Input service tells UI components about the pointer, and the two interfaces through which it
// does. A component takes part in the routing by deriving from one or both:
//   PointerPressHandler  presses: down, up (always after a down, also when the press turned into a drag)
//                        and click (up inside the same element after a down there, with no drag between)
//   PointerDragHandler   drags: begin, steps, end; the nearest one above the pressed element takes a drag
// Positions are logical screen pixels (origin top-left, +y down).
#include "engine/core/Math.hpp"

namespace bf {

struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // the step since the previous event of this press (a drag's first step: since the press)
    bool dragging = false;
};

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    // Whether it takes a drag now (a non-interactable slider does not).
    virtual bool AcceptsDrag() const { return true; }
    // True: the drag starts with the press, without waiting for the pointer to move a few pixels (sliders).
    virtual bool DragsWithoutThreshold() const { return false; }
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace bf
