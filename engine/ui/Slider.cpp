/*
 * Maps between a value, its 0..1 fraction and a place on the track. Pointer input goes through
 * ValueAtScreenPoint to SetValue, which clamps, stores, moves the visuals and only then raises the
 * event, so listeners see the finished state.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

namespace bf {

float Slider::Clamped(float v) const {
    // Ordering the bounds lets minValue be the larger one: from 10 to 0, a value of 7.5 has the
    // fraction -2.5 / -10 = 0.25.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v, bool notify) {
    v = Clamped(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (math::Approximately(minValue, maxValue)) return 0.0f;
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(math::Lerp(minValue, maxValue, math::Clamp01(t)), notify);
}

float Slider::ValueAtScreenPoint(Vec2 screen) const {
    const GameObject* track = &gameObject();
    // Anchors are fractions of the parent's rectangle, so measuring the pointer there puts the
    // handle under it.
    if (RectTransform* h = handleRect.Get(); h && h->transform().parent()) {
        track = &h->transform().parent()->gameObject();
    } else if (RectTransform* f = fillRect.Get(); f && f->transform().parent()) {
        track = &f->transform().parent()->gameObject();
    }
    const UiLayout l = RectTransform::LayoutOf(*track);
    if (!l.valid) return value_;
    const Vec2 p = l.ScreenToLocal(screen);
    const RectF& r = l.rect;
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.w > 0 ? (p.x - r.x) / r.w : 0.0f;
            break;
        case SliderDirection::RightToLeft:
            // On a track from x -100 with width 200, a pointer at 50 is at 0.75 from the left, so
            // this direction gives 0.25. A track without width gives 0.
            t = r.w > 0 ? 1.0f - (p.x - r.x) / r.w : 0.0f;
            break;
        case SliderDirection::BottomToTop:
            t = r.h > 0 ? (p.y - r.y) / r.h : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = r.h > 0 ? 1.0f - (p.y - r.y) / r.h : 0.0f;
            break;
    }
    return Clamped(math::Lerp(minValue, maxValue, math::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    auto axis = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    if (RectTransform* f = fillRect.Get()) {
        // Right to left at t 0.25, the fill spans anchors 0.75 to 1 and the handle sits at 0.75.
        axis(f->anchorMin) = reversed ? 1.0f - t : 0.0f;
        axis(f->anchorMax) = reversed ? 1.0f : t;
    }
    if (RectTransform* h = handleRect.Get()) {
        axis(h->anchorMin) = axis(h->anchorMax) = reversed ? 1.0f - t : t;
    }
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnDrag(const PointerEventData& data) {
    // Asked again on each move, because the slider may be switched off in mid-drag.
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Limits set after construction may exclude the stored value; it is pulled into range here
    // without raising the event.
    value_ = Clamped(value_);
    UpdateVisuals();
}

}  // namespace bf
