/*
 * Derives the state from the interactable flag and pressed_ on demand, and writes the matching
 * colour into the graphic's tint. Pointer and enable events refresh it at once, while LateUpdate
 * repeats it to catch changes made directly to the fields.
 */
#include "engine/ui/Selectable.hpp"

namespace bf {

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::ResolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = ResolvedTargetGraphic();
    if (!g) return;
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    const float m = colors.colorMultiplier;
    // Alpha is multiplied too, and each channel stops at 1: 0.78 with a multiplier of 1.5 would be
    // 1.17 and becomes 1.
    g->tint = {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared without asking IsInteractable, so a control switched off during a press does not
    // stay pressed.
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::LateUpdate() { RefreshTint(); }

}  // namespace bf
