#pragma once
// A drawable made of simple shapes in its object's local coordinates (world units, +y up): statues, ore,
// fences, backgrounds. Shapes are drawn in list order (first = back), each colour times the tint.
#include <vector>

#include "engine/render/Renderable.hpp"

namespace bf {

enum class ShapeKind { Rect, RoundedRect, Circle, Ellipse, Ring, Polygon, Polyline, Line, GradientRect };

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Color color = Color::White();
    Color color2 = Color::White();  // GradientRect: the bottom colour (`color` is the top)
    Vec2 center{};                  // Rect, RoundedRect, GradientRect, Circle, Ellipse, Ring
    Vec2 size{};                    // Rect, RoundedRect, GradientRect: width and height; Ellipse: the radii
    float radius = 0.0f;            // Circle, Ring; RoundedRect: the corner radius
    float thickness = 0.0f;         // Line, Polyline, Ring; > 0 on a Rect, RoundedRect or Polygon: outline only
    std::vector<Vec2> points;       // Polygon (simple, any winding), Polyline, Line (two points)
    bool closed = false;            // Polyline

    static Shape Rect(Vec2 center, Vec2 size, Color color);
    static Shape RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
    static Shape Gradient(Vec2 center, Vec2 size, Color top, Color bottom);
    static Shape Circle(Vec2 center, float radius, Color color);
    static Shape Ellipse(Vec2 center, Vec2 radii, Color color);
    static Shape Ring(Vec2 center, float radius, float thickness, Color color);
    static Shape Polygon(std::vector<Vec2> points, Color color);
    static Shape Polyline(std::vector<Vec2> points, float thickness, Color color, bool closed = false);
    static Shape Line(Vec2 a, Vec2 b, float thickness, Color color);
};

class ShapeRenderer : public Renderable {
    BF_COMPONENT(ShapeRenderer)
public:
    std::vector<Shape> shapes;

    Shape& Add(Shape shape) {
        shapes.push_back(std::move(shape));
        return shapes.back();
    }
    void Draw(Renderer& renderer, const RenderContext& context) override;
};

}  // namespace bf
