#pragma once
// A label drawn inside its rectangle through the renderer's text (DejaVu Sans). With richText (the default),
// colour tags recolour the rest of the text up to their closing tag or the end: "HP: <color=#CD794D>120",
// "<color=white>Damage</color>"; names known are white, black, red, green, blue, yellow, orange, grey. A text
// with tags is laid out line by line ("\n") without wrapping. Alignment picks the edge or
// centre of the rectangle; wrap breaks lines at the rectangle's width; bestFit shrinks (or grows) the font
// between minSize and maxSize to the largest size whose block fits the rectangle. Text is not clipped to its
// rectangle (put it under a Mask for that). Not a raycast target unless asked, so a label on a button never
// takes the button's clicks.
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace bf {

class Text : public Graphic {
    BF_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32.0f;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;
    bool bestFit = false;
    bool richText = true;
    float minSize = 10.0f;
    float maxSize = 64.0f;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{};
    Color shadowColor = Color(0, 0, 0, 0.5f);

    void Draw(Renderer& renderer, const UiLayout& layout) override;

    // The style the text is drawn with at a given size (canvas pixels), inside a box of the given width
    // (screen pixels); scale is screen pixels per canvas pixel (1 on overlay canvases, the zoom on world
    // canvases and scaled elements).
    TextStyle StyleFor(float size, float boxWidth, float scale = 1.0f) const;
    // The size (canvas pixels) drawn in a screen rectangle: fontSize, or the best fit measured through the
    // renderer.
    float ResolvedSize(Renderer& renderer, const RectF& screenRect, float scale = 1.0f) const;
    // The laid-out block's size in pixels at the current settings and rectangle; (0, 0) without a
    // RenderSystem.
    Vec2 PreferredSize() const;

    // One coloured piece of a rich text line.
    struct Run {
        std::string text;
        Color color;
    };
    // The text split into lines of coloured runs (base is the colour outside any tag). Unknown tags are kept
    // as text.
    static std::vector<std::vector<Run>> ParseRich(const std::string& text, Color base);
    // The text without its colour tags.
    static std::string StripTags(const std::string& text);

private:
    bool HasTags() const;
    std::string Plain() const;
};

}  // namespace bf
