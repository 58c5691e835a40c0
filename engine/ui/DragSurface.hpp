#pragma once
// Hears the pointer the UI does not take: the battlefield's drag area.
//   onTouch    the pointer went down on it (or a press that began on the UI turned into a drag of it)
//   onDrag     each step of a drag; data.delta is the step in screen pixels (+x right, +y down)
//   onEndDrag  the pointer came up after a drag; data.delta is the last step
// Two kinds, by where it sits: a world surface (not inside a canvas) hears every press that no UI element
// catches; a UI surface (inside a canvas, with a raycast-target graphic on its object) catches presses in
// its rectangle like any UI element and takes the drags that begin on the UI elements above it. A tap
// (down and up without a drag) only touches; see the Input service for taps on colliders.
#include "engine/core/Core.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

class DragSurface : public Component {
    BF_COMPONENT(DragSurface)
public:
    UiEvent<const PointerEventData&> onTouch;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    // Inside no canvas.
    bool IsWorldSurface() const;

    // Called by the Input service (only while the surface is enabled on an active object).
    void Touch(const PointerEventData& data);
    void Drag(const PointerEventData& data);
    void EndDrag(const PointerEventData& data);
};

}  // namespace bf
