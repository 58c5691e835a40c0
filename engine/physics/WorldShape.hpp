#pragma once
// WorldShape: one collider part as it stands in the world after the last step (a circle, or a convex polygon
// with counter-clockwise vertices and outward edge normals, rounded by radius), and the exact overlap test
// the world answers trigger pairs and queries with. Internal to engine/physics.
//
// Two shapes overlap when the distance between them is less than their summed radii, touching included
// (within a few float epsilons, as Box2D's b2TestOverlap decides). Circles and polygons are tested directly:
// boxes that stand square to the axes by their gaps on x and y, other polygons by separating axes and, where
// those leave it open, by the nearest vertex and edge.
#include <algorithm>
#include <array>
#include <cfloat>

#include "engine/core/Math.hpp"

namespace bf::physics_detail {

struct WorldShape {
    static constexpr int MaxVertices = 8;
    // Contact within this distance counts as touching (Box2D's 10 * b2_epsilon).
    static constexpr float Touch = 10.0f * FLT_EPSILON;

    bool circle = false;
    Vec2 center{};        // circle centre
    float radius = 0.0f;  // circle radius, or polygon rounding
    int count = 0;
    std::array<Vec2, MaxVertices> v{};  // polygon vertices
    std::array<Vec2, MaxVertices> n{};  // outward unit normal of the edge v[i] -> v[i + 1]
    bool square = false;                // a four-sided polygon whose edges run along the axes
    Vec2 lo{}, hi{};                    // the polygon's box without its rounding (for square ones)

    // Fills normals, `square` and the box from the vertices.
    void Finish() {
        square = count == 4;
        lo = hi = v[0];
        for (int i = 0; i < count; ++i) {
            const Vec2 a = v[static_cast<std::size_t>(i)];
            const Vec2 b = v[static_cast<std::size_t>(i + 1 < count ? i + 1 : 0)];
            const Vec2 e = b - a;
            const float len = e.Length();
            n[static_cast<std::size_t>(i)] = len > 0.0f ? Vec2{e.y / len, -e.x / len} : Vec2{};
            if (e.x != 0.0f && e.y != 0.0f) square = false;
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
            hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
        }
    }
};

namespace overlap_detail {

inline float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 e = b - a;
    const float len2 = Vec2::Dot(e, e);
    const float t = len2 > 0.0f ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + e * t - p).LengthSquared();
}

// A circle of radius r at c and a rounded polygon: c lies within r plus the rounding of the outline.
inline bool CirclePolygon(Vec2 c, float r, const WorldShape& poly) {
    const float reach = r + poly.radius;
    const int count = poly.count;
    float deepest = -FLT_MAX;
    for (int i = 0; i < count; ++i) {
        const float s = Vec2::Dot(poly.n[static_cast<std::size_t>(i)], c - poly.v[static_cast<std::size_t>(i)]);
        if (s > reach) return false;
        deepest = std::max(deepest, s);
    }
    if (deepest <= 0.0f) return true;  // centre inside
    float nearest = FLT_MAX;
    for (int i = 0; i < count; ++i) {
        nearest =
            std::min(nearest, SegmentDistanceSquared(c, poly.v[static_cast<std::size_t>(i)],
                                                     poly.v[static_cast<std::size_t>(i + 1 < count ? i + 1 : 0)]));
    }
    return nearest < reach * reach;
}

// The largest separation of b from a along a's edge normals.
inline float Separation(const WorldShape& a, const WorldShape& b) {
    float best = -FLT_MAX;
    for (int i = 0; i < a.count; ++i) {
        const Vec2 n = a.n[static_cast<std::size_t>(i)];
        const Vec2 p = a.v[static_cast<std::size_t>(i)];
        float s = FLT_MAX;
        for (int j = 0; j < b.count; ++j) s = std::min(s, Vec2::Dot(n, b.v[static_cast<std::size_t>(j)] - p));
        best = std::max(best, s);
    }
    return best;
}

inline float VertexEdgeDistanceSquared(const WorldShape& a, const WorldShape& b) {
    float best = FLT_MAX;
    for (int i = 0; i < a.count; ++i) {
        const Vec2 p = a.v[static_cast<std::size_t>(i)];
        for (int j = 0; j < b.count; ++j) {
            best = std::min(best, SegmentDistanceSquared(p, b.v[static_cast<std::size_t>(j)],
                                                         b.v[static_cast<std::size_t>(j + 1 < b.count ? j + 1 : 0)]));
        }
    }
    return best;
}

// Two boxes along the axes, each given without its rounding: the gap between them is within the roundings.
inline bool SquaresTouch(Vec2 aLo, Vec2 aHi, float aRadius, Vec2 bLo, Vec2 bHi, float bRadius) {
    const float reach = aRadius + bRadius + WorldShape::Touch;
    const float gx = std::max({0.0f, bLo.x - aHi.x, aLo.x - bHi.x});
    const float gy = std::max({0.0f, bLo.y - aHi.y, aLo.y - bHi.y});
    return gx * gx + gy * gy < reach * reach;
}

inline bool PolygonPolygon(const WorldShape& a, const WorldShape& b) {
    if (a.square && b.square) return SquaresTouch(a.lo, a.hi, a.radius, b.lo, b.hi, b.radius);
    const float reach = a.radius + b.radius + WorldShape::Touch;
    const float sep = std::max(Separation(a, b), Separation(b, a));
    if (sep >= reach) return false;
    if (sep <= 0.0f) return true;  // no separating axis: the cores cross
    // Apart, by less than the reach on every axis: the gap is between a vertex of one and an edge of the other.
    const float d2 = std::min(VertexEdgeDistanceSquared(a, b), VertexEdgeDistanceSquared(b, a));
    return d2 < reach * reach;
}

}  // namespace overlap_detail

inline bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).LengthSquared() < r * r;
    }
    if (a.circle) return overlap_detail::CirclePolygon(a.center, a.radius, b);
    if (b.circle) return overlap_detail::CirclePolygon(b.center, b.radius, a);
    return overlap_detail::PolygonPolygon(a, b);
}

}  // namespace bf::physics_detail
