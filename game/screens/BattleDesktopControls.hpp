#pragma once
// BattleDesktopControls: the keyboard and the mouse wheel beside the pointer in a battle. Keys 1 to 6 buy
// troop types 0 to 5 (with shift: refund one); D, A and B give the Defence, Attack and Back orders (only
// while that order's button is offered); Space pauses and resumes; Tab toggles double speed; the arrow
// keys and the wheel scroll the battlefield like a drag; Escape closes the pop-up on top, else opens or
// closes the pause panel; N, once the battle is over, presses the end panel's next or retry button.
// Every key goes through the same operation as the button it stands for; a key whose button is held by a
// running lesson says "Finish the lesson first", and one whose button refuses says why, as a press would.
#include "engine/core/Core.hpp"

namespace bf {
class Button;
}
class InGameCanvas;
class InputController;
class PlayerController;
class GameController;

class BattleDesktopControls : public bf::Component {
    BF_COMPONENT(BattleDesktopControls)
public:
    bf::Ref<InGameCanvas> hud;
    bf::Ref<InputController> inputController;
    bf::Ref<PlayerController> player;
    bf::Ref<GameController> gameController;
    float arrowPixelsPerSecond = 1400.0f;  // an arrow key held scrolls like a drag this fast
    float wheelPixelsPerNotch = 90.0f;

    void Update() override;

private:
    void PauseOrResume();
    void Press(const char* path);
    // A running lesson waits on its own step (its mask or welcome is up) and this button is not the one it
    // teaches.
    bool HeldByLesson(const bf::Button& button) const;
};
