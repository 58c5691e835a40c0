#pragma once
// A pressable control: onClick runs when the pointer goes down and comes up inside it (with no drag
// between) while it is interactable.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace bf {

class Button : public Selectable {
    BF_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace bf
