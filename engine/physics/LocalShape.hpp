#pragma once
// The outline of a collider in its own object's local space (before the Transform's position, rotation
// and scale apply): a circle, or a convex polygon of up to 8 vertices, optionally rounded by `radius`
// (every point within radius of the polygon belongs to the shape). A collider is made of one or a few
// of these; the world maps them into its body's frame when it builds the Box2D fixtures.
#include <array>
#include <vector>

#include "engine/core/Math.hpp"

namespace bf {

struct LocalShape {
    enum class Kind { Circle, Polygon };
    static constexpr int MaxVertices = 8;

    Kind kind = Kind::Circle;
    Vec2 center{};   // circle centre
    float radius = 0.0f;  // circle radius, or polygon rounding
    std::array<Vec2, MaxVertices> vertices{};  // polygon, counter-clockwise
    int count = 0;

    static LocalShape Circle(Vec2 c, float r) {
        LocalShape s;
        s.kind = Kind::Circle;
        s.center = c;
        s.radius = r;
        return s;
    }
    // An axis-aligned box of the given full size around c.
    static LocalShape Box(Vec2 c, Vec2 size) {
        LocalShape s;
        s.kind = Kind::Polygon;
        const Vec2 h = size * 0.5f;
        s.vertices[0] = {c.x - h.x, c.y - h.y};
        s.vertices[1] = {c.x + h.x, c.y - h.y};
        s.vertices[2] = {c.x + h.x, c.y + h.y};
        s.vertices[3] = {c.x - h.x, c.y + h.y};
        s.count = 4;
        return s;
    }
    // The box of full size around c, grown outwards by rounding (size excludes the rounding).
    static LocalShape RoundedBox(Vec2 c, Vec2 size, float rounding) {
        LocalShape s = Box(c, size);
        s.radius = rounding;
        return s;
    }
    bool operator==(const LocalShape&) const = default;
};

using LocalShapeList = std::vector<LocalShape>;

}  // namespace bf
