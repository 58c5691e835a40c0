#pragma once
// A picture filling its rectangle: a procedural sprite (a named shape style) in a colour, optionally filled
// only in part (progress bars, cooldown dials).
//
// Fills: Horizontal (origin 0 = from the left, 1 = from the right), Vertical (0 = from the bottom, 1 = from
// the top) and Radial360 (origin 0 = bottom, 1 = right, 2 = top, 3 = left; the filled sector grows from the
// origin clockwise or counter-clockwise around the centre). fillAmount is clamped to 0..1 when drawn.
// A radial fill of a rounded rectangle fills the sector of the plain rectangle.
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace bf {

enum class SpriteShape { Rect, RoundedRect, Circle, Gradient };

// A procedural sprite. Two sprites of one image (a lock and an open icon, say) differ by name and style.
struct UiSprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 12.0f;  // RoundedRect, canvas pixels
    // Gradient: from (top or left) to (bottom or right), multiplied by the image's colour.
    Color gradientFrom = Color::White();
    Color gradientTo = Color(0.6f, 0.6f, 0.6f, 1.0f);
    GradientDirection gradientDirection = GradientDirection::Vertical;
    // The picture's own colour, multiplied with the image's colour (so two sprites of one image can differ
    // in colour, as two pictures would).
    Color fillColor = Color::White();
    // Optional outline (not filled with the fill amount), canvas pixels; 0 = none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();

    static UiSprite Rect(std::string name = "rect") { return {std::move(name)}; }
    static UiSprite Rounded(float radius, std::string name = "rounded") {
        UiSprite s{std::move(name)};
        s.shape = SpriteShape::RoundedRect;
        s.cornerRadius = radius;
        return s;
    }
    static UiSprite Circle(std::string name = "circle") {
        UiSprite s{std::move(name)};
        s.shape = SpriteShape::Circle;
        return s;
    }
    static UiSprite Gradient(Color from, Color to, GradientDirection dir = GradientDirection::Vertical,
                             std::string name = "gradient") {
        UiSprite s{std::move(name)};
        s.shape = SpriteShape::Gradient;
        s.gradientFrom = from;
        s.gradientTo = to;
        s.gradientDirection = dir;
        return s;
    }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    BF_COMPONENT(Image)
public:
    UiSprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    void Draw(Renderer& renderer, const UiLayout& layout) override;

    // The filled part of a radial fill of rect (screen pixels) as a polygon around the rectangle's centre:
    // the first point is the centre, the rest run along the rectangle's edge from the origin in the fill's
    // direction. Empty for amount <= 0; the whole rectangle (centre + 4 corners + closing point) for >= 1.
    static std::vector<Vec2> RadialFillPolygon(const RectF& rect, float amount, int origin, bool clockwise);
    // The filled part of a horizontal or vertical fill (screen pixels).
    static RectF LinearFillRect(const RectF& rect, float amount, FillMethod method, int origin);
};

}  // namespace bf
