#pragma once
// The base of everything a canvas draws (Image, Text). A graphic draws inside its object's rectangle and,
// when raycastTarget is set, catches the pointer there (it then covers whatever lies below it, even when it
// is fully transparent). A disabled graphic, or one on an inactive object, is neither drawn nor hit.
#include "engine/core/Core.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bf {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into color when drawing; set by a Selectable's colour transition (white otherwise).
    Color tint = Color::White();

    Color DrawColor() const { return color * tint; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // Draws in logical screen pixels (the renderer's transform is the identity).
    virtual void Draw(Renderer& renderer, const UiLayout& layout) = 0;
    // Whether a screen point hits this graphic; by default, inside its screen rectangle.
    virtual bool HitTest(Vec2 screen, const UiLayout& layout) const { return layout.ScreenRect().Contains(screen); }

    UiLayout ComputeLayout() const { return RectTransform::LayoutOf(gameObject()); }
};

}  // namespace bf
