#pragma once
// DragHint: the one-time note that the battlefield is wider than the screen. Until the player's first drag
// of the view (stored as "first_drag"), a battle without a running lesson shows "Drag the field to look
// around" (with the wheel and the arrow keys) for SHOW_SECONDS after DELAY_SECONDS; the first drag, wheel
// turn or arrow key ends it at once and for good.
#include "engine/core/Core.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class DragHint : public bf::Component {
    BF_COMPONENT(DragHint)
public:
    static constexpr float DELAY_SECONDS = 2.0f;
    static constexpr float SHOW_SECONDS = 8.0f;
    static constexpr const char* TEXT = "Drag the field to look around  (mouse wheel or \u2190 \u2192 keys too)";

    bf::Ref<bf::GameObject> note;  // the plate with the text, hidden until shown

    // Whether this battle may show it: the view was never dragged and no lesson runs.
    static bool Wanted();

    void Start() override;
    void OnDestroy() override;

private:
    bf::Routine Show();
    void Hide();
    OwnedSubscriptions subs_;
};
