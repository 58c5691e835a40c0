#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/render/RenderSystem.hpp"

namespace bf {

TextStyle Text::StyleFor(float size, float boxWidth, float scale) const {
    TextStyle s;
    s.size = size * scale;
    s.color = DrawColor();
    s.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    s.align = align;
    s.verticalAlign = verticalAlign;
    s.wrapWidth = wrap ? std::max(1.0f, boxWidth) : 0.0f;
    s.lineSpacing = lineSpacing;
    s.outlineWidth = outlineWidth * scale;
    s.outlineColor = outlineColor * Color(1, 1, 1, DrawColor().a);
    s.shadowOffset = shadowOffset * scale;
    s.shadowColor = shadowColor * Color(1, 1, 1, DrawColor().a);
    return s;
}

float Text::ResolvedSize(Renderer& renderer, const RectF& r, float scale) const {
    if (!bestFit) return fontSize;
    // The largest whole size whose block fits, by bisection (a block only grows with its size).
    int lo = static_cast<int>(std::floor(minSize)), hi = static_cast<int>(std::floor(maxSize));
    if (hi <= lo) return static_cast<float>(lo);
    auto fits = [&](int size) {
        const Vec2 m = renderer.MeasureText(text, StyleFor(static_cast<float>(size), r.w, scale));
        return m.x <= r.w + 0.5f && m.y <= r.h + 0.5f;
    };
    if (!fits(lo)) return static_cast<float>(lo);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(lo);
}

void Text::Draw(Renderer& renderer, const UiLayout& layout) {
    if (text.empty()) return;
    const RectF r = layout.ScreenRect();
    const float scale = layout.toScreen.ScaleFactor();
    renderer.DrawText(text, r, StyleFor(ResolvedSize(renderer, r, scale), r.w, scale));
}

Vec2 Text::PreferredSize() const {
    RenderSystem* rs = RenderSystem::Of(engine());
    if (!rs) return {};
    const UiLayout layout = ComputeLayout();
    const RectF r = layout.ScreenRect();
    const float scale = layout.valid ? layout.toScreen.ScaleFactor() : 1.0f;
    return rs->renderer().MeasureText(text, StyleFor(ResolvedSize(rs->renderer(), r, scale), r.w, scale));
}

}  // namespace bf
