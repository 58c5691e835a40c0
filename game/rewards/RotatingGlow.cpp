#include "game/rewards/RotatingGlow.hpp"

#include <array>
#include <cmath>
#include <numbers>

void RotatingGlow::Draw(bf::Renderer& renderer, const bf::UiLayout& layout) {
    const bf::RectF r = layout.ScreenRect();
    const bf::Vec2 c{r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    const float radius = std::min(r.w, r.h) / 2.0f;
    if (radius <= 0.0f || rays <= 0) return;
    const bf::Color k = DrawColor();
    // A faint disc under the rays, then each ray as a narrow wedge from near the centre to the rim.
    renderer.FillCircle(c, radius * 0.45f, k.WithAlpha(k.a * 0.5f));
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    auto at = [&](float degrees, float dist) {
        const float a = degrees * toRad;  // 0 = up, clockwise on screen (+y down)
        return bf::Vec2{c.x + std::sin(a) * dist, c.y - std::cos(a) * dist};
    };
    const float step = 360.0f / static_cast<float>(rays);
    for (int i = 0; i < rays; ++i) {
        const float mid = angle + step * static_cast<float>(i);
        const std::array<bf::Vec2, 3> wedge{at(mid, radius * innerRadius), at(mid - rayWidthDegrees / 2.0f, radius),
                                            at(mid + rayWidthDegrees / 2.0f, radius)};
        renderer.FillPolygon(wedge, k);
    }
}
