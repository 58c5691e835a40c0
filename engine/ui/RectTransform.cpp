/*
 * Turns anchors, pivots and offsets into screen rectangles. LayoutOf climbs the parents until it
 * meets a root canvas, then LayoutIn places each element inside the layout handed back from above.
 * Nothing is cached, so every query repeats the walk and reflects the current field values. If the
 * climb ends without a root canvas, the invalid layout is passed back down unchanged.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/ui/Canvas.hpp"

namespace bf {

// All four corners are mapped because the transform may flip or rotate; the result is their
// bounding box, which is larger than a tilted element itself.
RectF UiLayout::ScreenRect() const {
    const Vec2 a = toScreen.Apply({rect.x, rect.y});
    const Vec2 b = toScreen.Apply({rect.x + rect.w, rect.y + rect.h});
    const Vec2 c = toScreen.Apply({rect.x, rect.y + rect.h});
    const Vec2 d = toScreen.Apply({rect.x + rect.w, rect.y});
    const float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::ScreenCenter() const {
    const RectF r = ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const UiLayout l = ComputeLayout();
    return l.valid && l.ScreenRect().Contains(screen);
}

UiLayout RectTransform::ComputeLayout() const { return LayoutOf(gameObject()); }

UiLayout RectTransform::LayoutOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        return canvas->RootLayout();
    }
    const Transform* parent = object.transform().parent();
    if (!parent) return {};
    const UiLayout p = LayoutOf(parent->gameObject());
    if (!p.valid) return p;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->LayoutIn(p);
    return p;
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent) const {
    const RectF& pr = parent.rect;
    const Vec2 aMin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    const Vec2 aMax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    const Vec2 span = aMax - aMin;
    const Vec2 size = span + sizeDelta;
    const Vec2 reference{aMin.x + span.x * pivot.x, aMin.y + span.y * pivot.y};
    const Vec2 position = reference + anchoredPosition;

    UiLayout out;
    out.valid = parent.valid;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Applied right to left: scale about the pivot, move the pivot into the parent's space, then
    // map to the screen. Scaling after the move would stretch the offset as well.
    out.toScreen = parent.toScreen * Affine2D::Translation(position) * Affine2D::Scale(transform().localScale);
    return out;
}

// Uses the current pivot, so set that first. With pivot 0.5, left 10 and right 30, sizeDelta.x is
// -40 and anchoredPosition.x is 10 - 20 = -10; in a parent 200 wide the element spans 10 to 170.
void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The rectangle's minimum corner sits at the parent's minimum + (left, bottom).
    anchoredPosition = {left + pivot.x * sizeDelta.x, bottom + pivot.y * sizeDelta.y};
}

void RectTransform::SetPoint(Vec2 anchor, Vec2 position, Vec2 size_, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size_;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

}  // namespace bf
