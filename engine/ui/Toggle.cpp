/*
 * Keeps isOn_ and shows it by enabling or disabling the graphic, while clicks pass through
 * SetIsOn.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/ToggleGroup.hpp"

namespace bf {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    // Stored before the group and listeners are told, so a nested call with the same value ends at
    // the check above.
    isOn_ = on;
    ShowGraphic();
    if (on) {
        if (ToggleGroup* g = group.Get()) g->NotifyToggleOn(*this);
    }
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isOn_) {
        // The group's last word: a lit toggle stays on when clicked.
        if (ToggleGroup* g = group.Get(); g && !g->allowSwitchOff) return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();  // also catches a graphic assigned after the toggle was set up
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace bf
