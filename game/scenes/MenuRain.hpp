#pragma once
// MenuRain: night rain over a menu panel. Thin streaks, slanted by the wind, fall along their slant across
// the panel's rectangle and start again at the top; they never catch the pointer. Started and stopped by
// switching its object on and off. Drawn by the component itself, so each streak is a slanted line (a UI
// rectangle cannot be turned).
#include <vector>

#include "engine/ui/Graphic.hpp"

class MenuRain : public bf::Graphic {
    BF_COMPONENT(MenuRain)
public:
    // One streak, in the panel's layout space (pixels from its centre, +y up).
    struct Drop {
        bf::Vec2 at;  // the lower end
        float length = 60.0f;
        float alpha = 0.3f;
    };

    int drops = 70;
    float speed = 1500.0f;  // canvas pixels a second, along the slant
    float slant = 12.0f;    // degrees from the vertical; the drops drift to the left as they fall
    float width = 3.0f;     // canvas pixels

    MenuRain() {
        color = bf::Color(0.7f, 0.78f, 0.9f, 1.0f);
        raycastTarget = false;
    }

    void Start() override;
    void Update() override;
    void Draw(bf::Renderer& renderer, const bf::UiLayout& layout) override;
    bool HitTest(bf::Vec2, const bf::UiLayout&) const override { return false; }

    // Where a drop falls: a unit vector pointing down and to the left.
    bf::Vec2 Fall() const;
    const std::vector<Drop>& Drops() const { return drops_; }

private:
    std::vector<Drop> drops_;
};
