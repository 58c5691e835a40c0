#pragma once
// Plain records shared by the renderer and everything that draws through it. All positions are in logical
// screen pixels of the 1920x1080 canvas (origin top-left, +y down) unless a comment says otherwise.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace bf {

// An axis-aligned rectangle: top-left corner and size.
struct RectF {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr bool operator==(const RectF&) const = default;
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The overlap of two rectangles (zero size when they do not overlap).
    static constexpr RectF Intersect(const RectF& a, const RectF& b) {
        const float l = a.x > b.x ? a.x : b.x, t = a.y > b.y ? a.y : b.y;
        const float r = a.Right() < b.Right() ? a.Right() : b.Right();
        const float btm = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
        return {l, t, r > l ? r - l : 0.0f, btm > t ? btm - t : 0.0f};
    }
};

// One pixel as stored, 8 bits a channel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

// A coloured vertex of a triangle list.
struct Vertex {
    Vec2 position;
    Color color;
};

// A 2D affine map p' = (a*x + c*y + tx, b*x + d*y + ty). The renderer applies its current transform to every
// vertex it draws, which is how world-space drawables reach the screen (see Camera::WorldToScreenMatrix).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o): first o, then this.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The average length a unit is scaled to (used to pick tessellation detail and stroke widths).
    float ScaleFactor() const { return std::sqrt(std::fabs(Determinant())); }
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * math::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate * Rotate * Scale, the usual local-to-parent map.
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s) { return Translation(t) * Rotation(degrees) * Scale(s); }
};

enum class GradientDirection { Vertical, Horizontal };  // Vertical: `from` at the top; Horizontal: at the left

enum class FontWeight { Regular, Bold };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is laid out and painted. Sizes are in pixels (the font's em size).
struct TextStyle {
    float size = 32.0f;
    Color color = Color::White();
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float wrapWidth = 0.0f;     // > 0: break lines at spaces (or inside long words) to fit this width
    float lineSpacing = 1.0f;   // multiplies the font's line height
    float outlineWidth = 0.0f;  // pixels; 0 = none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{};        // pixels; (0, 0) = no shadow
    Color shadowColor = Color(0, 0, 0, 0.5f);
};

// Counters of the current frame (reset by BeginFrame), for tests and benchmarks.
struct RenderStats {
    int batches = 0;           // batches of queued triangles handed to the backend
    int triangles = 0;
    int shapes = 0;            // discs, ellipses and limbs filled straight from their geometry (no triangles)
    int textsDrawn = 0;
    int glyphsRendered = 0;    // glyphs rasterised into the cache this frame (0 with a warm cache)
};

}  // namespace bf
