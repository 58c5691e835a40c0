#pragma once
// A value between minValue and maxValue picked with the pointer: a press on the slider sets the value under
// the pointer at once, and the drag that follows keeps setting it (no drag threshold). The track is the
// handle's parent rectangle (else the fill's parent, else the slider's own). The fill rectangle is
// stretched to the value along the slider's direction and the handle's anchors are put at the value.
// onValueChanged(value) runs on every change made by the pointer or by SetValue.
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerDragHandler {
    BF_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers), updates fill and handle, raises onValueChanged on a change.
    void SetValue(float v, bool notify = true);
    void SetValueWithoutNotify(float v) { SetValue(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    // The value a pointer at this screen point picks.
    float ValueAtScreenPoint(Vec2 screen) const;
    // Puts fill and handle at the current value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& data) override;
    bool AcceptsDrag() const override { return IsInteractable(); }
    bool DragsWithoutThreshold() const override { return true; }
    void OnDrag(const PointerEventData& data) override;
    void OnEnable() override;

private:
    float Clamped(float v) const;
    float value_ = 0.0f;
};

}  // namespace bf
