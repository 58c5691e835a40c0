/*
 * Routes a click to onClick, onRefused or neither.
 */
#include "engine/ui/Button.hpp"

namespace bf {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    } else if (isActiveAndEnabled()) {
        // Only interactable can be false here; disabled buttons stay silent.
        onRefused.Invoke();
    }
}

}  // namespace bf
