/*
 * Paints a sprite into its on-screen rectangle, whole or in part, then strokes its outline. Draw
 * works in screen pixels and takes one of three routes: the plain shape, the same shape under a
 * clip rectangle for horizontal and vertical fills, or a triangle fan for radial ones. The fan
 * bypasses DrawShape, so it colours each vertex itself through ColorAt. The outline is independent
 * of the fill amount and appears even at zero.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace bf {

namespace {

// Screen directions are measured in degrees clockwise from up (12 o'clock), as the renderer's pies are.
Vec2 Direction(float degrees) {
    const float r = degrees * math::Deg2Rad;
    return {std::sin(r), -std::cos(r)};
}

// The double modulo keeps negative origins inside the table: -1 becomes (-1 + 4) % 4 = 3, the left
// side.
float OriginDegrees(int origin) {
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    return kStart[((origin % 4) + 4) % 4];
}

Color ColorAt(const UiSprite& sprite, const RectF& r, Vec2 p, Color base) {
    if (sprite.shape != SpriteShape::Gradient) return base;
    const float t = sprite.gradientDirection == GradientDirection::Vertical ? (r.h > 0 ? (p.y - r.y) / r.h : 0.0f)
                                                                            : (r.w > 0 ? (p.x - r.x) / r.w : 0.0f);
    return Color::Lerp(sprite.gradientFrom, sprite.gradientTo, math::Clamp01(t)) * base;
}

void DrawShape(Renderer& renderer, const UiSprite& sprite, const RectF& r, Color c, float scale) {
    switch (sprite.shape) {
        case SpriteShape::Rect:
            renderer.FillRect(r, c);
            break;
        case SpriteShape::RoundedRect:
            // The radius stops at half the shorter side: 12 at scale 2 on a 100x30 rectangle gives
            // min(24, 15) = 15.
            renderer.FillRoundedRect(r, std::min(sprite.cornerRadius * scale, std::min(r.w, r.h) * 0.5f), c);
            break;
        case SpriteShape::Circle:
            renderer.FillEllipse({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, c);
            break;
        case SpriteShape::Gradient:
            renderer.FillGradientRect(r, sprite.gradientFrom * c, sprite.gradientTo * c, sprite.gradientDirection);
            break;
    }
}

void DrawOutline(Renderer& renderer, const UiSprite& sprite, const RectF& r, Color tint, float scale) {
    if (sprite.outlineWidth <= 0.0f) return;
    const float width = sprite.outlineWidth * scale;
    const Color c = sprite.outlineColor * tint;
    switch (sprite.shape) {
        case SpriteShape::RoundedRect:
            renderer.DrawRoundedRect(r, std::min(sprite.cornerRadius * scale, std::min(r.w, r.h) * 0.5f), c, width);
            break;
        case SpriteShape::Circle: {
            std::vector<Vec2> pts;
            const Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            // Pulls the path in by half the stroke, so a line centred on it stays within the
            // rectangle.
            const Vec2 radii{(r.w - width) * 0.5f, (r.h - width) * 0.5f};
            for (int i = 0; i < 72; ++i) {
                const Vec2 d = Direction(i * 5.0f);
                pts.push_back({center.x + d.x * radii.x, center.y + d.y * radii.y});
            }
            renderer.DrawPolyline(pts, width, c, true);
            break;
        }
        default:
            renderer.DrawRect(r, c, width);
            break;
    }
}

}  // namespace

std::vector<Vec2> Image::RadialFillPolygon(const RectF& rect, float amount, int origin, bool clockwise) {
    std::vector<Vec2> out;
    const float a = math::Clamp01(amount);
    if (a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return out;
    const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    const float start = OriginDegrees(origin);
    const float sign = clockwise ? 1.0f : -1.0f;
    const float sweep = a * 360.0f;

    // Where a ray from the centre leaves the rectangle.
    auto edgePoint = [&](float degrees) {
        // The ray stops at whichever side it reaches first. An axis-parallel ray never meets one
        // pair of sides, so that distance becomes huge instead of dividing by zero: at 90 degrees
        // with hw = 50, tx = 50 wins.
        const Vec2 d = Direction(degrees);
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };

    // Progress (degrees from the origin along the fill) of every vertex of the outline.
    std::vector<float> steps{0.0f, sweep};
    const Vec2 corners[4] = {{hw, hh}, {hw, -hh}, {-hw, hh}, {-hw, -hh}};
    for (const Vec2& k : corners) {
        const float deg = std::atan2(k.x, -k.y) * math::Rad2Deg;
        // Adding 720 keeps the fmod argument positive, since the signed difference is never below
        // -450. On a square with origin bottom (180), the top-right corner at 45 degrees gives 225
        // clockwise and 135 counter-clockwise.
        const float s = std::fmod((deg - start) * sign + 720.0f, 360.0f);
        // Corners at either end of the sweep are left out, because 0 and sweep are already in the
        // list and would give duplicate points.
        if (s > 1e-3f && s < sweep - 1e-3f) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    out.push_back(c);
    for (float s : steps) out.push_back(edgePoint(start + sign * s));
    return out;
}

// Any origin other than 1 counts as 0. A vertical fill of 0.25 on y = 100, h = 200 yields y = 250,
// h = 50, the bottom quarter.
RectF Image::LinearFillRect(const RectF& r, float amount, FillMethod method, int origin) {
    const float a = math::Clamp01(amount);
    if (method == FillMethod::Vertical) {
        // Origin 0 fills from the bottom (the larger screen y).
        return origin == 1 ? RectF{r.x, r.y, r.w, r.h * a} : RectF{r.x, r.y + r.h * (1.0f - a), r.w, r.h * a};
    }
    return origin == 1 ? RectF{r.x + r.w * (1.0f - a), r.y, r.w * a, r.h} : RectF{r.x, r.y, r.w * a, r.h};
}

void Image::Draw(Renderer& renderer, const UiLayout& layout) {
    const RectF r = layout.ScreenRect();
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    const Color c = DrawColor() * sprite.fillColor;
    const float amount = math::Clamp01(fillAmount);
    const float scale = layout.toScreen.ScaleFactor();  // radii and outlines are in canvas pixels

    // A full fill takes the plain route, which also keeps the corners of a rounded rectangle that
    // the radial polygon would square off.
    if (type == ImageType::Simple || amount >= 1.0f) {
        DrawShape(renderer, sprite, r, c, scale);
    } else if (amount > 0.0f && fillMethod != FillMethod::Radial360) {
        // Clipping rather than shrinking the rectangle keeps corners and gradient in place as the
        // amount changes.
        renderer.PushClip(LinearFillRect(r, amount, fillMethod, fillOrigin));
        DrawShape(renderer, sprite, r, c, scale);
        renderer.PopClip();
    } else if (amount > 0.0f) {
        std::vector<Vec2> outline;
        if (sprite.shape == SpriteShape::Circle) {
            const Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            const float start = OriginDegrees(fillOrigin), sign = fillClockwise ? 1.0f : -1.0f;
            const float sweep = amount * 360.0f;
            // Steps are at most 4 degrees: a sweep of 90 gives ceil(22.5) + 1 = 24 points. The
            // minimum of 2 keeps n - 1 from being zero below.
            const int n = std::max(2, static_cast<int>(std::ceil(sweep / 4.0f)) + 1);
            outline.push_back(center);
            for (int i = 0; i < n; ++i) {
                const Vec2 d = Direction(start + sign * sweep * static_cast<float>(i) / static_cast<float>(n - 1));
                outline.push_back({center.x + d.x * r.w * 0.5f, center.y + d.y * r.h * 0.5f});
            }
        } else {
            outline = RadialFillPolygon(r, amount, fillOrigin, fillClockwise);
        }
        // The outline is star-shaped around the centre, so a fan from the centre covers it exactly.
        std::vector<Vertex> tris;
        // The outline is not empty here, as amount and both sides are above zero, so size() - 1
        // cannot wrap around.
        tris.reserve((outline.size() - 1) * 3);
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            for (const Vec2& p : {outline[0], outline[i], outline[i + 1]}) {
                tris.push_back({p, ColorAt(sprite, r, p, c)});
            }
        }
        renderer.DrawTriangles(tris);
    }
    // Only the alpha of color reaches the outline: fading the image fades it too, while
    // recolouring leaves its hue alone.
    DrawOutline(renderer, sprite, r, tint * Color(1, 1, 1, color.a), scale);
}

}  // namespace bf
