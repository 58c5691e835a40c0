#pragma once
// GoldTextPopup: the floating "+N" of gold paid to the player (passive income over the statue, a miner's
// delivery at the border): a world canvas shown with a yellow text at its centre, faded out and hidden.
#include "engine/core/Core.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

class GoldTextPopup {
public:
    // Shows the canvas with "+amount" at anchored (0, 0) in the gold colour; the text's rectangle, or null
    // when it has none.
    static bf::RectTransform* Show(bf::GameObject& canvas, bf::Text& text, int amount);
    // Fades the text out over seconds, then hides the canvas.
    static void FadeAndHide(bf::TweenManager& tweens, bf::GameObject& canvas, bf::Text& text, float seconds);
};
