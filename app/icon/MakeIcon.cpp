// Draws Bannerfall's desktop icon with the game's own headless renderer and writes it as a PNG:
//   bannerfall-icon OUT.png SIZE
// Two crossed banners, the player's blue on the left and the enemy's red on the right, over a hill at
// sunset, on a rounded square. The picture is drawn large and averaged down, so its edges are smooth at
// every size; the rounded corners are transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace {

using bf::Color;
using bf::Vec2;

constexpr float kUnits = 256.0f;  // the icon is designed on a 256 x 256 grid
constexpr float kInset = 8.0f;    // the rounded square's margin
constexpr float kCorner = 46.0f;  // and its corner radius

bool InsideRoundedSquare(float x, float y) {
    const float lo = kInset + kCorner, hi = kUnits - kInset - kCorner;
    const float dx = std::max({lo - x, 0.0f, x - hi});
    const float dy = std::max({lo - y, 0.0f, y - hi});
    if (x < kInset || y < kInset || x > kUnits - kInset || y > kUnits - kInset) return false;
    return dx * dx + dy * dy <= kCorner * kCorner;
}

Vec2 Along(Vec2 from, Vec2 to, float t) { return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}; }

// A pole from foot to top with a swallow-tailed banner hanging from its top, blowing to the side of `out`
// (-1 left, +1 right).
void DrawBanner(bf::Renderer& r, Vec2 foot, Vec2 top, float out, Color cloth, Color shade, Color trim) {
    const Color pole = Color::Hex(0x4a2f19);
    const Vec2 a = Along(top, foot, 0.04f), b = Along(top, foot, 0.40f);
    const float reach = 66.0f * out;
    const std::vector<Vec2> banner = {
        a, {a.x + reach, a.y + 10}, {b.x + reach * 0.78f, b.y + 4}, {b.x + reach * 1.02f, b.y + 26}, b};
    r.DrawPolygon(banner, 9.0f, trim);
    r.FillPolygon(banner, cloth);
    // A fold of shade along the pole, and the side's emblem: a light ring.
    const std::vector<Vec2> fold = {a, Along(a, {a.x + reach, a.y + 10}, 0.28f),
                                    Along(b, {b.x + reach, b.y + 20}, 0.25f), b};
    r.FillPolygon(fold, shade);
    const Vec2 mid = Along(Along(a, b, 0.5f), {a.x + reach * 0.6f, a.y + 40}, 0.55f);
    r.DrawRing(mid, 13.0f, 5.0f, trim);
    r.DrawLine(foot, top, 9.0f, pole);
    r.FillCircle(top, 8.0f, Color::Hex(0xf2c14e));
}

void DrawIcon(bf::Renderer& r) {
    r.FillGradientRect({0, 0, kUnits, 170}, Color::Hex(0x3d6fb6), Color::Hex(0xf4b867),
                       bf::GradientDirection::Vertical);
    r.FillGradientRect({0, 170, kUnits, kUnits - 170}, Color::Hex(0xf4b867), Color::Hex(0xf4b867),
                       bf::GradientDirection::Vertical);
    r.FillCircle({128, 150}, 40.0f, Color::Hex(0xffe3a1));
    // Two hills: the far one hazy, the near one green, with a path of earth across it.
    r.FillEllipse({60, 222}, {120, 52}, Color::Hex(0x6f8f5a));
    r.FillEllipse({200, 228}, {130, 50}, Color::Hex(0x6f8f5a));
    r.FillRect({0, 206, kUnits, 60}, Color::Hex(0x3f7a36));
    r.FillRect({0, 206, kUnits, 6}, Color::Hex(0x5a9a48));
    r.FillRect({0, 228, kUnits, 10}, Color::Hex(0x8a6a3f));
    DrawBanner(r, {188, 230}, {92, 40}, -1.0f, Color::Hex(0x2f62c9), Color::Hex(0x224a9a), Color::Hex(0xeaf0ff));
    DrawBanner(r, {68, 230}, {164, 40}, 1.0f, Color::Hex(0xc8322c), Color::Hex(0x97221e), Color::Hex(0xfff0e6));
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "usage: bannerfall-icon OUT.png SIZE (16 to 512)\n");
        return 2;
    }
    std::string error;
    auto renderer = bf::Renderer::CreateHeadless(&error);
    if (!renderer) {
        std::fprintf(stderr, "bannerfall-icon: cannot draw: %s\n", error.c_str());
        return 1;
    }
    // Draw at `factor` canvas pixels per icon pixel, as large as the canvas allows, then average down.
    const int factor = std::max(1, bf::Renderer::LogicalHeight / size);
    const float scale = static_cast<float>(size * factor) / kUnits;
    renderer->BeginFrame(Color::Black());
    renderer->SetTransform(bf::Affine2D::Scale({scale, scale}));
    DrawIcon(*renderer);

    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum[3] = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const int px = x * factor + sx, py = y * factor + sy;
                    if (!InsideRoundedSquare((px + 0.5f) / scale, (py + 0.5f) / scale)) continue;
                    const bf::Pixel p = renderer->ReadPixel(px, py);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    ++covered;
                }
            }
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = covered ? static_cast<unsigned char>(sum[c] / covered + 0.5f) : 0;
            out[3] = static_cast<unsigned char>(255.0f * covered / (factor * factor) + 0.5f);
        }
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, argv[1]) == 0;
    if (!saved) std::fprintf(stderr, "bannerfall-icon: cannot write %s: %s\n", argv[1], SDL_GetError());
    SDL_FreeSurface(surface);
    return saved ? 0 : 1;
}
