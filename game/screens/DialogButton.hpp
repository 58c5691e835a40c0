#pragma once
// DialogButton: marks a pop-up's button for the keyboard. Return and Space press the default button of the
// dialog on top, Escape its cancel button (a pop-up with one button may make it both). "On top" is what a
// click at the button's centre would reach: a button under another pop-up's backdrop, hidden or unusable is
// never pressed, so a key does exactly what the player's click on the visible dialog would do.
#include "engine/core/Core.hpp"

namespace bf {
class Button;
class Scene;
}  // namespace bf

class DialogButton : public bf::Component {
    BF_COMPONENT(DialogButton)
public:
    bool isDefault = false;
    bool isCancel = false;

    // Marks the button (adds the component once); returns the button.
    static bf::Button* Mark(bf::Button* button, bool isDefault, bool isCancel);
    // Presses the default (or cancel) button of the dialog on top; false when no such button is reachable.
    static bool PressTop(const bf::Scene& scene, bool cancel);
};
