#pragma once
// An on/off control. A click flips it (while interactable) and raises onValueChanged(isOn); `graphic`
// (a check mark, say) is enabled exactly while it is on. With a group, turning one on turns the others of
// the group off, and a click on the one that is on does nothing unless the group allows switching off.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

class ToggleGroup;

class Toggle : public Selectable {
    BF_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; raises onValueChanged when it changed (and notify is set).
    void SetIsOn(bool on, bool notify = true);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace bf
