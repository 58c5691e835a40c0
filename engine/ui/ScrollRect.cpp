/*
 * Compares viewport and content as screen rectangles, where y grows downwards, and works out every
 * correction as a screen step. MoveContentByScreen turns such a step into the parent's local space
 * and adds it to anchoredPosition. Drags, SetNormalizedPosition and LateUpdate all finish their
 * move through Clamp, and LateUpdate then compares the position with lastReported_ to decide on
 * the event.
 */
#include "engine/ui/ScrollRect.hpp"

namespace bf {

namespace {
// The layout of the space the content's anchoredPosition lives in.
UiLayout ContentParentLayout(const RectTransform& content) {
    const Transform* parent = content.transform().parent();
    return parent ? RectTransform::LayoutOf(parent->gameObject()) : UiLayout{};
}
}  // namespace

RectF ScrollRect::ViewportScreenRect() const {
    if (const RectTransform* v = viewport.Get()) return v->ScreenRect();
    return RectTransform::LayoutOf(gameObject()).ScreenRect();
}

RectF ScrollRect::ContentScreenRect() const {
    const RectTransform* c = content.Get();
    return c ? c->ScreenRect() : RectF{};
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content.Get()) return {0.0f, 1.0f};
    const RectF v = ViewportScreenRect(), c = ContentScreenRect();
    Vec2 n{0.0f, 1.0f};
    // With a viewport at x 0, width 100, and content at x -50, width 300, this gives 50 / 200 =
    // 0.25. Content that barely exceeds the viewport keeps the default, which avoids dividing by
    // almost zero.
    if (c.w > v.w + 1e-3f) n.x = math::Clamp01((v.x - c.x) / (c.w - v.w));
    if (c.h > v.h + 1e-3f) n.y = math::Clamp01((c.Bottom() - v.Bottom()) / (c.h - v.h));
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content.Get()) return;
    const RectF v = ViewportScreenRect(), c = ContentScreenRect();
    Vec2 step{};
    if (horizontal && c.w > v.w) step.x = (v.x - math::Clamp01(n.x) * (c.w - v.w)) - c.x;
    if (vertical && c.h > v.h) step.y = (v.Bottom() + math::Clamp01(n.y) * (c.h - v.h)) - c.Bottom();
    MoveContentByScreen(step);
    Clamp();
}

void ScrollRect::Clamp() {
    if (!content.Get()) return;
    const RectF v = ViewportScreenRect(), c = ContentScreenRect();
    Vec2 step{};
    if (horizontal) {
        if (c.w <= v.w) {
            // Content that fits is pinned to the left edge; the two branches below close a gap on
            // the left or the right of larger content.
            step.x = v.x - c.x;
        } else if (c.x > v.x) {
            step.x = v.x - c.x;
        } else if (c.Right() < v.Right()) {
            step.x = v.Right() - c.Right();
        }
    }
    if (vertical) {
        if (c.h <= v.h) {
            step.y = v.y - c.y;
        } else if (c.y > v.y) {
            step.y = v.y - c.y;
        } else if (c.Bottom() < v.Bottom()) {
            step.y = v.Bottom() - c.Bottom();
        }
    }
    if (step.x != 0.0f || step.y != 0.0f) MoveContentByScreen(step);
}

void ScrollRect::MoveContentByScreen(Vec2 screenStep) {
    RectTransform* c = content.Get();
    if (!c) return;
    const UiLayout parent = ContentParentLayout(*c);
    if (!parent.valid) return;
    const Vec2 local = parent.toScreen.Inverse().ApplyVector(screenStep);
    c->anchoredPosition += local;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The content follows the pointer from where it went down.
    pointerStart_ = data.pressPosition;
    contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    const UiLayout parent = ContentParentLayout(*c);
    if (!parent.valid) return;
    // The target is rebuilt from the drag's start each time, so Clamp's corrections don't add up:
    // a pointer dragged past the edge must come back before the content moves again.
    const Vec2 moved = parent.toScreen.Inverse().ApplyVector(data.position - pointerStart_);
    Vec2 target = contentStart_;
    if (horizontal) target.x += moved.x;
    if (vertical) target.y += moved.y;
    c->anchoredPosition = target;
    Clamp();
}

void ScrollRect::LateUpdate() {
    if (!content.Get()) return;
    Clamp();
    const Vec2 n = normalizedPosition();
    if (n != lastReported_) {
        // Real positions lie in 0..1, so the initial -1 marks that nothing was recorded yet; that
        // first position is stored without raising the event.
        const bool first = lastReported_.x < 0.0f;
        lastReported_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace bf
