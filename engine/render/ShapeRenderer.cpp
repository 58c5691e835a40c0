/*
 * Turns a list of plain shape records into Renderer calls. The factories fill in the fields their
 * kind needs and leave the rest at their defaults; Draw then walks the list and picks the call
 * from each record's kind. Coordinates are passed on unchanged and no transform is set here, so
 * the caller must have the object's transform in place before Draw runs.
 */
#include "engine/render/ShapeRenderer.hpp"

#include "engine/render/Renderer.hpp"

namespace bf {

namespace {
// Converts centre and full size to the low corner plus size that RectF holds: centre (10, 20) with
// size (4, 6) gives {8, 17, 4, 6}.
RectF Box(Vec2 center, Vec2 size) { return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}; }
}  // namespace

Shape Shape::Rect(Vec2 center, Vec2 size, Color color) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.center = center;
    s.size = size;
    s.color = color;
    return s;
}
Shape Shape::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
    Shape s = Rect(center, size, color);
    // Rect has already set its own kind, so this must come after it. Thickness stays 0, which Draw
    // treats as filled.
    s.kind = ShapeKind::RoundedRect;
    s.radius = cornerRadius;
    return s;
}
Shape Shape::Gradient(Vec2 center, Vec2 size, Color top, Color bottom) {
    Shape s = Rect(center, size, top);
    s.kind = ShapeKind::GradientRect;
    s.color2 = bottom;
    return s;
}
Shape Shape::Circle(Vec2 center, float radius, Color color) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    s.color = color;
    return s;
}
Shape Shape::Ellipse(Vec2 center, Vec2 radii, Color color) {
    Shape s;
    s.kind = ShapeKind::Ellipse;
    s.center = center;
    s.size = radii;
    s.color = color;
    return s;
}
Shape Shape::Ring(Vec2 center, float radius, float thickness, Color color) {
    Shape s = Circle(center, radius, color);
    s.kind = ShapeKind::Ring;
    s.thickness = thickness;
    return s;
}
Shape Shape::Polygon(std::vector<Vec2> points, Color color) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}
Shape Shape::Polyline(std::vector<Vec2> points, float thickness, Color color, bool closed) {
    Shape s = Polygon(std::move(points), color);
    s.kind = ShapeKind::Polyline;
    s.thickness = thickness;
    s.closed = closed;
    return s;
}
Shape Shape::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    // Going through Polyline stores the endpoints as points[0] and points[1], where Draw looks for
    // them.
    Shape s = Polyline({a, b}, thickness, color);
    s.kind = ShapeKind::Line;
    return s;
}

void ShapeRenderer::Draw(Renderer& r, const RenderContext& /*context*/) {
    for (const Shape& s : shapes) {
        // The tint is applied to a copy, so the stored colour survives and a changed tint shows at
        // the next Draw.
        const Color c = s.color * tint;
        switch (s.kind) {
            case ShapeKind::Rect:
                if (s.thickness > 0) r.DrawRect(Box(s.center, s.size), c, s.thickness);
                else r.FillRect(Box(s.center, s.size), c);
                break;
            case ShapeKind::RoundedRect:
                if (s.thickness > 0) r.DrawRoundedRect(Box(s.center, s.size), s.radius, c, s.thickness);
                else r.FillRoundedRect(Box(s.center, s.size), s.radius, c);
                break;
            // c holds only the tinted top colour, so color2 needs its own multiplication.
            case ShapeKind::GradientRect:
                // Local +y is up, so the rectangle's low-y edge is its bottom.
                r.FillGradientRect(Box(s.center, s.size), s.color2 * tint, c, GradientDirection::Vertical);
                break;
            case ShapeKind::Circle: r.FillCircle(s.center, s.radius, c); break;
            // size already holds radii here, so it bypasses Box, which would halve it.
            case ShapeKind::Ellipse: r.FillEllipse(s.center, s.size, c); break;
            case ShapeKind::Ring: r.DrawRing(s.center, s.radius, s.thickness, c); break;
            case ShapeKind::Polygon:
                if (s.thickness > 0) r.DrawPolygon(s.points, s.thickness, c);
                else r.FillPolygon(s.points, c);
                break;
            case ShapeKind::Polyline: r.DrawPolyline(s.points, s.thickness, c, s.closed); break;
            case ShapeKind::Line:
                // shapes is public, so a hand-built Line may hold fewer than two points; it is
                // skipped instead of indexing past the end.
                if (s.points.size() >= 2) r.DrawLine(s.points[0], s.points[1], s.thickness, c);
                break;
        }
    }
}

}  // namespace bf
