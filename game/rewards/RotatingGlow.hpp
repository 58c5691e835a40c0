#pragma once
// The turning glow behind a reward: soft rays around the centre of its rectangle, drawn at `angle` degrees
// (clockwise on screen). Whoever owns the glow turns it by changing the angle; the glow itself holds no time.
#include "engine/ui/Graphic.hpp"

class RotatingGlow : public bf::Graphic {
    BF_COMPONENT(RotatingGlow)
public:
    int rays = 12;
    float angle = 0.0f;
    float rayWidthDegrees = 14.0f;  // each ray's spread at the rim
    float innerRadius = 0.18f;      // as a fraction of the radius, where the rays start

    void Draw(bf::Renderer& renderer, const bf::UiLayout& layout) override;
};
