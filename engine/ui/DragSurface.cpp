/*
 * Relays pointer events to listeners, dropping each one that arrives while the surface is disabled
 * or its object inactive, so a drag can end without onEndDrag.
 */
#include "engine/ui/DragSurface.hpp"

#include "engine/ui/Canvas.hpp"

namespace bf {

bool DragSurface::IsWorldSurface() const { return gameObject().GetComponentInParent<Canvas>() == nullptr; }

void DragSurface::Touch(const PointerEventData& data) {
    if (isActiveAndEnabled()) onTouch.Invoke(data);
}

void DragSurface::Drag(const PointerEventData& data) {
    if (isActiveAndEnabled()) onDrag.Invoke(data);
}

void DragSurface::EndDrag(const PointerEventData& data) {
    if (isActiveAndEnabled()) onEndDrag.Invoke(data);
}

}  // namespace bf
