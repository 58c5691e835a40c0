/*
 * Draws a label either as one block laid out by the renderer or, when it may hold tags, run by run
 * at positions computed here. ParseRich is the single reader of tags, and StripTags joins its runs
 * again, so the text that is measured matches the text that is drawn. StyleFor converts canvas
 * sizes to screen pixels for both paths, and ResolvedSize calls it repeatedly when searching for
 * the best fit.
 */
#include "engine/ui/Text.hpp"

#include <cmath>
#include <optional>

#include "engine/render/RenderSystem.hpp"

namespace bf {

namespace {

std::optional<Color> TagColor(const std::string& quotedValue) {
    // The value may be quoted: <color="red"> reads as <color=red>.
    std::string value = quotedValue;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Accepts six hex digits, or eight with alpha in the last two. "#FF000080" splits into rgb
    // FF0000 and alpha 128 / 255, about 0.5. A wrong digit yields no colour, and ParseRich then
    // keeps the tag as text.
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        unsigned long rgba = 0;
        for (std::size_t i = 1; i < value.size(); ++i) {
            const char c = value[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            rgba = rgba * 16 + static_cast<unsigned long>(digit);
        }
        const float alpha = value.size() == 9 ? static_cast<float>(rgba & 0xff) / 255.0f : 1.0f;
        const unsigned rgb = static_cast<unsigned>(value.size() == 9 ? rgba >> 8 : rgba);
        return Color::Hex(rgb, alpha);
    }
    static const std::pair<const char*, unsigned> kNames[] = {
        {"white", 0xffffff}, {"black", 0x000000},  {"red", 0xff0000},    {"green", 0x00ff00},
        {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500}, {"grey", 0x808080}};
    for (const auto& [name, rgb] : kNames) {
        if (value == name) return Color::Hex(rgb);
    }
    return std::nullopt;
}

}  // namespace

// Walks the text once, gathering characters in piece and closing a run whenever the colour or line
// changes. "HP: <color=#CD794D>120" gives one line with two runs: "HP: " in base and "120" in the
// tag's colour. The colour stack carries on across line breaks, and empty text still gives one
// empty line.
std::vector<std::vector<Text::Run>> Text::ParseRich(const std::string& text, Color base) {
    std::vector<std::vector<Run>> lines(1);
    std::vector<Color> stack{base};
    std::string piece;
    auto flush = [&] {
        if (!piece.empty()) lines.back().push_back({piece, stack.back()});
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = TagColor(tag.substr(6))) {
                        // The gathered piece must be closed before the push, since flush colours
                        // it with the top of the stack.
                        flush();
                        // The base alpha scales the tag's own, so a faded label fades its coloured
                        // parts too: 0.5 in both gives 0.25.
                        stack.push_back(c->WithAlpha(c->a * base.a));
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color") {
                    flush();
                    // The base colour stays at the bottom, so a surplus closing tag is dropped
                    // without emptying the stack.
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        piece += text[i++];
    }
    flush();
    return lines;
}

std::string Text::StripTags(const std::string& text) {
    std::string out;
    const auto lines = ParseRich(text, Color::White());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (const Run& run : lines[i]) out += run.text;
    }
    return out;
}

TextStyle Text::StyleFor(float size, float boxWidth, float scale) const {
    TextStyle s;
    s.size = size * scale;
    s.color = DrawColor();
    s.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    s.align = align;
    s.verticalAlign = verticalAlign;
    // Zero stands for no wrapping, so a rectangle with no width is raised to 1 to keep wrapping
    // on. boxWidth is already in screen pixels and is not scaled.
    s.wrapWidth = wrap ? std::max(1.0f, boxWidth) : 0.0f;
    s.lineSpacing = lineSpacing;
    s.outlineWidth = outlineWidth * scale;
    // The outline and shadow take on the label's alpha, so they fade along with it.
    s.outlineColor = outlineColor * Color(1, 1, 1, DrawColor().a);
    s.shadowOffset = shadowOffset * scale;
    s.shadowColor = shadowColor * Color(1, 1, 1, DrawColor().a);
    return s;
}

float Text::ResolvedSize(Renderer& renderer, const RectF& r, float scale) const {
    if (!bestFit) return fontSize;
    // The largest whole size whose block fits, by bisection (a block only grows with its size).
    int lo = static_cast<int>(std::floor(minSize)), hi = static_cast<int>(std::floor(maxSize));
    if (hi <= lo) return static_cast<float>(lo);
    auto fits = [&](int size) {
        const Vec2 m = renderer.MeasureText(Plain(), StyleFor(static_cast<float>(size), r.w, scale));
        // Half a pixel of slack keeps rounding in the measurement from rejecting a size that fits.
        return m.x <= r.w + 0.5f && m.y <= r.h + 0.5f;
    };
    // When even the smallest size is too big it is used anyway, and the text overflows. Past this
    // point lo is always a size that fits.
    if (!fits(lo)) return static_cast<float>(lo);
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 10 and hi 11, rounding down would test 10 again
        // and never end. From 10 and 64 the first try is 37, which leaves either 37..64 or 10..36.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(lo);
}

bool Text::HasTags() const {
    // A quick test for the characters only: "a < b > c" passes as well, and is then drawn line by
    // line with its text intact.
    return richText && text.find("<") != std::string::npos && text.find(">") != std::string::npos;
}

std::string Text::Plain() const { return HasTags() ? StripTags(text) : text; }

void Text::Draw(Renderer& renderer, const UiLayout& layout) {
    if (text.empty()) return;
    const RectF r = layout.ScreenRect();
    const float scale = layout.toScreen.ScaleFactor();
    const TextStyle style = StyleFor(ResolvedSize(renderer, r, scale), r.w, scale);
    if (!HasTags()) {
        renderer.DrawText(text, r, style);
        return;
    }
    const auto lines = ParseRich(text, style.color);
    TextStyle runStyle = style;
    // Each run is placed by its top left corner, so alignment and wrapping are taken out of the
    // style and alignment is worked out below.
    runStyle.align = TextAlign::Left;
    runStyle.verticalAlign = TextVerticalAlign::Top;
    runStyle.wrapWidth = 0.0f;
    const float lineHeight = renderer.MeasureText("Ag", runStyle).y * lineSpacing;
    // A space measured at the end of a string would be left out, so its width is taken from
    // between two letters.
    const float spaceWidth = renderer.MeasureText("a a", runStyle).x - renderer.MeasureText("aa", runStyle).x;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = r.y;
    // Two lines of 20 in a rectangle 100 high leave 60 over, so the block starts 30 below the top.
    if (verticalAlign == TextVerticalAlign::Middle) y = r.y + (r.h - blockHeight) * 0.5f;
    if (verticalAlign == TextVerticalAlign::Bottom) y = r.y + r.h - blockHeight;
    for (const auto& line : lines) {
        std::vector<float> widths;
        float lineWidth = 0.0f;
        for (const Run& run : line) {
            // The font's measure leaves out trailing spaces; a run's own end spaces still push the next run.
            std::size_t spaces = 0;
            while (spaces < run.text.size() && run.text[run.text.size() - 1 - spaces] == ' ') ++spaces;
            widths.push_back(renderer.MeasureText(run.text, runStyle).x + static_cast<float>(spaces) * spaceWidth);
            lineWidth += widths.back();
        }
        float x = r.x;
        // Widths of all runs are needed before the first is placed: a 120 wide line in a 200 wide
        // rectangle starts 40 in. A wider line sticks out equally on both sides.
        if (align == TextAlign::Center) x = r.x + (r.w - lineWidth) * 0.5f;
        if (align == TextAlign::Right) x = r.x + r.w - lineWidth;
        for (std::size_t i = 0; i < line.size(); ++i) {
            runStyle.color = line[i].color;
            renderer.DrawText(line[i].text, Vec2{x, y}, runStyle);
            x += widths[i];
        }
        // Empty lines have no runs but still advance by a full line.
        y += lineHeight;
    }
}

Vec2 Text::PreferredSize() const {
    RenderSystem* rs = RenderSystem::Of(engine());
    if (!rs) return {};
    const UiLayout layout = ComputeLayout();
    const RectF r = layout.ScreenRect();
    const float scale = layout.valid ? layout.toScreen.ScaleFactor() : 1.0f;
    return rs->renderer().MeasureText(Plain(), StyleFor(ResolvedSize(rs->renderer(), r, scale), r.w, scale));
}

}  // namespace bf
