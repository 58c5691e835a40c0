#pragma once
// UiFigure: draws the animated figure of the SkeletonAnimation on its own object inside its UI rectangle,
// feet at the bottom centre, figureHeight world units filling the rectangle's height. Panels shown while
// the game is frozen set the figure's animation to real time (SkeletonAnimation::unscaledTime).
#include "engine/ui/Graphic.hpp"

class UiFigure : public bf::Graphic {
    BF_COMPONENT(UiFigure)
public:
    UiFigure() { raycastTarget = false; }
    float figureHeight = 2.0f;
    void Draw(bf::Renderer& renderer, const bf::UiLayout& layout) override;
};
