#pragma once
// The moves the reward screens make on real time (so they play over a paused battle too): a panel popping in
// from nothing and shrinking away, and a panel sliding across. Each runs its follow-up when the move ends;
// without a tween service (a bare engine in a test) the end value is set and the follow-up runs at once.
#include <functional>

#include "engine/core/Core.hpp"
#include "engine/tween/Tween.hpp"

namespace bf {
class RectTransform;
}

class PanelTween {
public:
    // Scales from 0 to endScale with a small overshoot (back-out).
    static void PopIn(bf::GameObject& panel, float seconds, float endScale = 1.0f, std::function<void()> then = {});
    // Scales from its current size to 0, pulling back first (back-in).
    static void PopOut(bf::GameObject& panel, float seconds, std::function<void()> then = {});
    // Moves its anchored x from `from` to `to`.
    static void SlideX(bf::GameObject& panel, float from, float to, float seconds, bf::Ease ease,
                       std::function<void()> then = {});
};
