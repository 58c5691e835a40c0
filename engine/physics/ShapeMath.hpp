#pragma once
// Internal to engine/physics: 2D affine maps between an object's local space, the world and a body's
// frame, and the few shape tests the colliders answer without Box2D.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics/LocalShape.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace bf::physics_detail {

// p -> ex * p.x + ey * p.y + t
struct Affine2D {
    Vec2 ex{1.0f, 0.0f};
    Vec2 ey{0.0f, 1.0f};
    Vec2 t{};

    Vec2 Apply(Vec2 p) const { return ex * p.x + ey * p.y + t; }
    // The factor a circle's radius is scaled by (the larger axis scale).
    float RadiusScale() const { return std::max(ex.Length(), ey.Length()); }
};

// Local space of t -> world (exact for any chain of position, rotation and scale).
inline Affine2D WorldFromLocal(const Transform& t) {
    const Vec2 o = t.TransformPoint({0.0f, 0.0f});
    return {t.TransformPoint({1.0f, 0.0f}) - o, t.TransformPoint({0.0f, 1.0f}) - o, o};
}

// Follows m with the inverse of a body pose (position, rotation in degrees): local -> body frame.
inline Affine2D IntoFrame(const Affine2D& m, Vec2 framePos, float frameDegrees) {
    return {m.ex.Rotated(-frameDegrees), m.ey.Rotated(-frameDegrees), (m.t - framePos).Rotated(-frameDegrees)};
}

inline Bounds ShapeBounds(const LocalShape& s, const Affine2D& m) {
    if (s.kind == LocalShape::Kind::Circle) {
        const Vec2 c = m.Apply(s.center);
        const float r = std::fabs(s.radius) * m.RadiusScale();
        return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    }
    Bounds b{m.Apply(s.vertices[0]), m.Apply(s.vertices[0])};
    for (int i = 1; i < s.count; ++i) {
        const Vec2 p = m.Apply(s.vertices[static_cast<std::size_t>(i)]);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const float r = std::fabs(s.radius) * m.RadiusScale();
    b.min -= Vec2{r, r};
    b.max += Vec2{r, r};
    return b;
}

// Point in the mapped shape (edges included). The polygon is convex; a mirroring map flips its winding.
inline bool ShapeContains(const LocalShape& s, const Affine2D& m, Vec2 p) {
    if (s.kind == LocalShape::Kind::Circle) {
        const float r = std::fabs(s.radius) * m.RadiusScale();
        return (p - m.Apply(s.center)).LengthSquared() <= r * r;
    }
    if (s.count < 3) return false;
    float sign = 0.0f;
    bool inside = true;
    const float r = std::fabs(s.radius) * m.RadiusScale();
    float nearest2 = 1e30f;  // squared distance to the outline, for the rounding
    for (int i = 0; i < s.count; ++i) {
        const Vec2 a = m.Apply(s.vertices[static_cast<std::size_t>(i)]);
        const Vec2 b = m.Apply(s.vertices[static_cast<std::size_t>((i + 1) % s.count)]);
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross != 0.0f) {
            if (sign == 0.0f) {
                sign = cross;
            } else if ((cross > 0.0f) != (sign > 0.0f)) {
                inside = false;
            }
        }
        if (r > 0.0f) {
            const Vec2 e = b - a;
            const float len2 = e.LengthSquared();
            const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
            nearest2 = std::min(nearest2, (a + e * t - p).LengthSquared());
        }
    }
    return inside || (r > 0.0f && nearest2 <= r * r);
}

}  // namespace bf::physics_detail
