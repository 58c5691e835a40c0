#include "game/scenes/MenuRain.hpp"

#include <cmath>

void MenuRain::Start() {
    bf::Random& random = engine().random();
    const bf::RectF area = bf::RectTransform::Of(gameObject()).rect();
    drops_.clear();
    for (int i = 0; i < drops; ++i) {
        drops_.push_back({{random.Range(-area.w * 0.5f, area.w * 0.5f), random.Range(-area.h * 0.5f, area.h * 0.5f)},
                          random.Range(40.0f, 90.0f),
                          random.Range(0.18f, 0.4f)});
    }
}

bf::Vec2 MenuRain::Fall() const {
    const float radians = slant * 3.14159265f / 180.0f;
    return {-std::sin(radians), -std::cos(radians)};
}

void MenuRain::Update() {
    const bf::RectF area = bf::RectTransform::Of(gameObject()).rect();
    const bf::Vec2 step = Fall() * (speed * engine().time().unscaledDeltaTime);
    // A drop that leaves at the bottom comes back at the top, anywhere across (a little further right, as
    // the wind carries the drops left on their way down).
    for (Drop& d : drops_) {
        d.at += step;
        if (d.at.y < -area.h * 0.5f) {
            d.at.y += area.h;
            d.at.x = engine().random().Range(-area.w * 0.5f, area.w * 0.6f);
        }
    }
}

void MenuRain::Draw(bf::Renderer& renderer, const bf::UiLayout& layout) {
    // Layout space is relative to the pivot; the drops are kept relative to the rectangle's centre.
    const bf::Vec2 centre{layout.rect.x + layout.rect.w * 0.5f, layout.rect.y + layout.rect.h * 0.5f};
    const bf::Vec2 up = Fall() * -1.0f;
    const float thickness = width * layout.toScreen.ScaleFactor();
    const bf::Color base = DrawColor();
    for (const Drop& d : drops_) {
        const bf::Vec2 low = centre + d.at;
        const bf::Vec2 high = low + up * d.length;
        renderer.DrawLine(layout.toScreen.Apply(low), layout.toScreen.Apply(high), thickness,
                          base.WithAlpha(base.a * d.alpha), false);
    }
}
