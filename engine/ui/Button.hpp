#pragma once
// A pressable control: onClick runs when the pointer goes down and comes up inside it (with no drag
// between) while it is interactable. The same press on a button that is shown but not interactable runs
// onRefused instead, so a control that says no can say why.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

class Button : public Selectable {
    BF_COMPONENT(Button)
public:
    UiEvent<> onClick;
    UiEvent<> onRefused;

    bool HearsRefusedPress() const override { return onRefused.ListenerCount() > 0; }

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace bf
