/*
 * Plain value arithmetic with no shared state: Vec2's compound assignments change their object,
 * and the other operators return new values. Normalized, Distance and the vector MoveTowards all
 * go through Length, so they share its square root and rounding. None of the Lerp functions limits
 * t, so a t outside 0..1 extrapolates; pass it through Clamp01 first where that is unwanted.
 * Colour arithmetic is likewise unclamped.
 */
#pragma once
// Small value types shared by every module: 2D vectors (world units; +x right, +y up), colours (0..1 floats)
// and the handful of scalar helpers the game uses everywhere.
#include <algorithm>
#include <cmath>

namespace bf {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both floats, with no tolerance; computed positions that should match may
    // still differ in the last bits.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    // A length of 1e-6 or less gives (0, 0) rather than a division by almost nothing, so callers
    // must accept a zero direction. (3, 4) gives (0.6, 0.8).
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Moves a towards b by at most maxStep, never overshooting.
    static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxStep) {
        Vec2 d = b - a;
        float l = d.Length();
        // Returning b itself makes arrival exact, so a caller may test for it with ==. Otherwise
        // the step runs along the unit direction: from (0, 0) towards (3, 4) with maxStep 2, l is
        // 5 and the result (1.2, 1.6).
        if (l <= maxStep || l < 1e-6f) return b;
        return a + d / l * maxStep;
    }
    // Rotates by degrees counter-clockwise.
    Vec2 Rotated(float degrees) const {
        float r = degrees * 3.14159265358979f / 180.0f;
        // No turn (most objects): cos(±0) is 1 and sin(±0) is ±0 exactly, so the same sums without the calls.
        float c = r == 0.0f ? 1.0f : std::cos(r), s = r == 0.0f ? r : std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB (alpha 1) or components 0..255.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // The masks drop bits above the low 24, so alpha comes only from the parameter. 0xFF8000
        // gives r 1, g 128/255 (about 0.502) and b 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included; White() leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

namespace math {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float a, float b, float maxStep) {
    if (std::fabs(b - a) <= maxStep) return b;
    return a + (b > a ? maxStep : -maxStep);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance is absolute (1e-5) for magnitudes up to 1 and grows with the larger one beyond
// that: around 1000 it is about 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
}  // namespace math

}  // namespace bf
