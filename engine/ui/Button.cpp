/*
 * Passes a click on to onClick listeners only while the button is interactable.
 */
#include "engine/ui/Button.hpp"

namespace bf {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace bf
