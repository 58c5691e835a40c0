#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle with anchors, like every canvas
// layout model: a component that sits beside the object's Transform.
//
// Layout space is the canvas's pixel space with +y UP (a canvas's anchor (0, 0) is its bottom-left corner,
// (1, 1) its top-right), as UI layouts are usually authored. Each element's rectangle is expressed in its own
// local space, relative to its pivot. Screen space (ScreenRect and the renderer) is logical pixels with the
// origin top-left and +y down; the conversion is done here.
//
//   anchorMin / anchorMax  fractions of the parent's rectangle; equal anchors pin a point, different anchors
//                          stretch the rectangle between them
//   sizeDelta              the size added to the anchors' span (the plain size when the anchors meet)
//   pivot                  the point (fractions of the own rectangle) that sits at anchoredPosition and that
//                          the scale grows from
//   anchoredPosition       the pivot's offset from the anchors' reference point (the anchors' span at the
//                          pivot's fractions)
//
// The Transform's localScale scales the element and its children about the pivot; the Transform's
// localPosition and rotation are not used by the UI. An object inside a canvas without a RectTransform takes
// its parent's rectangle unchanged. The root RectTransform of a Canvas is set by the canvas (see Canvas).
#include "engine/core/Core.hpp"
#include "engine/render/RenderTypes.hpp"

namespace bf {

class Canvas;

// Where an element is: its rectangle in its own local space and the map from that space to the screen.
struct UiLayout {
    RectF rect;          // local space, relative to the pivot: x, y = the minimum corner (bottom-left, +y up)
    Affine2D toScreen;   // local space to logical screen pixels
    bool valid = false;  // false when the element is not inside a canvas

    // The rectangle in logical screen pixels (top-left origin, +y down).
    RectF ScreenRect() const;
    // A screen point in local space.
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen.Inverse().Apply(screen); }
};

class RectTransform : public Component {
    BF_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in local space (relative to the pivot), computed from the parents now.
    RectF rect() const { return ComputeLayout().rect; }
    // The rectangle in logical screen pixels (top-left origin, +y down).
    RectF ScreenRect() const { return ComputeLayout().ScreenRect(); }
    Vec2 ScreenCenter() const;
    // Whether a screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;

    // Walks up to the canvas and lays out every element on the way.
    UiLayout ComputeLayout() const;
    // Lays this element out inside an already computed parent layout (what the canvas traversals use).
    UiLayout LayoutIn(const UiLayout& parent) const;
    // The layout of any UI object (with or without a RectTransform of its own).
    static UiLayout LayoutOf(const GameObject& object);

    // Shortcuts for the usual settings.
    // Stretches over the parent with the given insets (left, bottom, right, top), pixels.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pins the pivot to one anchor point of the parent at an offset, with a plain size.
    void SetPoint(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    // Size along each axis (the anchors' span in the parent plus sizeDelta), from the current layout.
    Vec2 size() const {
        const RectF r = rect();
        return {r.w, r.h};
    }

    // The RectTransform of an object, added if missing.
    static RectTransform& Of(GameObject& object);
};

}  // namespace bf
