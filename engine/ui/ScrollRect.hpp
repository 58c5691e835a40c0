#pragma once
// A scroll view: the content rectangle (usually a child of the viewport) is dragged by the pointer along the
// enabled axes and kept inside the viewport: content larger than the viewport never shows a gap at either
// edge, content smaller than it is held at the viewport's left / top edge. There is no elastic overshoot and
// no glide after release.
//
// normalizedPosition: x 0 shows the content's left edge, 1 its right edge; y 0 shows its bottom, 1 its top.
// onValueChanged(normalizedPosition) runs in LateUpdate when the position changed since the last time
// (after drags, SetNormalizedPosition, or content that grew or shrank).
#include "engine/core/Core.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

class ScrollRect : public Component, public PointerDragHandler {
    BF_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    // Moves the content back inside the viewport along the enabled axes.
    void Clamp();
    // The viewport's and the content's screen rectangles.
    RectF ViewportScreenRect() const;
    RectF ContentScreenRect() const;

    bool AcceptsDrag() const override { return isActiveAndEnabled() && content.Get() != nullptr; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void LateUpdate() override;

private:
    // Moves the content by a step given in screen pixels.
    void MoveContentByScreen(Vec2 screenStep);
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 lastReported_{-1.0f, -1.0f};
};

}  // namespace bf
