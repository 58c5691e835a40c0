// Text layout and the glyph cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace bf {
namespace {

// GoogleTest builds a new fixture object for each test, so no test inherits another's renderer or
// its counters. A failed ASSERT in SetUp skips the test body, which is why the bodies use the
// pointer without checking it.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless();
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(renderer->fontsAvailable()) << renderer->fontError();
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(Text, MeasureGrowsWithTheStringTheSizeAndWrapping) {
    TextStyle style;
    style.size = 30;
    const Vec2 short_ = renderer->MeasureText("Gold", style);
    const Vec2 long_ = renderer->MeasureText("Gold and glory", style);
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(long_.x, short_.x);
    EXPECT_EQ(long_.y, short_.y);  // one line each
    EXPECT_EQ(renderer->MeasureText("", style), Vec2(0, 0));

    TextStyle big = style;
    big.size = 60;
    // Twice the size should give about twice the width; 1.8 leaves room for glyph widths that do
    // not scale exactly.
    EXPECT_GT(renderer->MeasureText("Gold", big).x, short_.x * 1.8f);

    TextStyle wrapped = style;
    // At 60 percent of the one-line width the whole string cannot fit, so it has to break at a
    // space.
    wrapped.wrapWidth = long_.x * 0.6f;
    const Vec2 w = renderer->MeasureText("Gold and glory", wrapped);
    EXPECT_GT(w.y, long_.y * 1.5f);  // two lines
    EXPECT_LE(w.x, wrapped.wrapWidth);

    // A word longer than the width is broken inside; an explicit newline always breaks.
    wrapped.wrapWidth = short_.x * 0.5f;
    const Vec2 broken = renderer->MeasureText("Gold", wrapped);
    EXPECT_GT(broken.y, short_.y * 1.5f);
    EXPECT_LE(broken.x, wrapped.wrapWidth);
    // This uses the style without a wrap width, so only the newline can cause the second line.
    EXPECT_GT(renderer->MeasureText("Gold\nGold", style).y, short_.y * 1.5f);
}

TEST_F(Text, AWarmCacheRendersNoNewGlyphs) {
    TextStyle style;
    style.size = 40;
    style.outlineWidth = 2;
    style.shadowOffset = {3, 3};
    renderer->BeginFrame(Color::Black());
    renderer->DrawText("Victory!", Vec2{100, 100}, style);
    renderer->Present();
    EXPECT_GT(renderer->stats().glyphsRendered, 0);

    // The first frame rendered some glyphs, so a zero here also shows that the counter covers one
    // frame only. The letters of "tory" all occur in "Victory!", and the new positions show that a
    // cached glyph is not tied to where it was drawn.
    renderer->BeginFrame(Color::Black());
    renderer->DrawText("Victory!", Vec2{300, 500}, style);
    renderer->DrawText("tory", Vec2{300, 700}, style);
    renderer->Present();
    EXPECT_EQ(renderer->stats().glyphsRendered, 0);
    EXPECT_EQ(renderer->stats().textsDrawn, 2);
}

TEST_F(Text, AlignmentPlacesTheBlockInItsBox) {
    TextStyle style;
    style.size = 48;
    style.color = Color(1, 1, 1);
    // Row 100 is the middle of the 200-pixel box, where vertically centred text has ink. The
    // result is the first and last bright column, or -1 and -1 when the row is dark.
    auto inkColumns = [&](TextAlign align) {
        style.align = align;
        style.verticalAlign = TextVerticalAlign::Middle;
        renderer->BeginFrame(Color::Black());
        renderer->DrawText("MMMM", RectF{0, 0, 1920, 200}, style);
        int first = -1, last = -1;
        for (int x = 0; x < 1920; ++x) {
            if (renderer->ReadPixel(x, 100).r > 128) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return std::pair{first, last};
    };
    const float width = renderer->MeasureText("MMMM", style).x;
    const auto [l0, l1] = inkColumns(TextAlign::Left);
    const auto [c0, c1] = inkColumns(TextAlign::Center);
    const auto [r0, r1] = inkColumns(TextAlign::Right);
    // A dark row would give -1, so stop here before comparing positions that mean nothing.
    ASSERT_GE(l0, 0);
    EXPECT_LT(l0, 10);
    EXPECT_NEAR((c0 + c1) / 2.0f, 960.0f, 6.0f);
    EXPECT_GT(r1, 1920 - 10);
    EXPECT_NEAR(r1 - r0, l1 - l0, 2);
    EXPECT_LE(l1 - l0, width);
}

// Glyphs on whole pixels are blended by the canvas itself from the inked part of each glyph's image; the same
// text a hair off the whole pixels goes through SDL's own drawing of the whole image. Both must agree,
// accents, descenders and the letters' edges included.
TEST_F(Text, GlyphsBlendedOnTheCanvasMatchSdlsDrawing) {
    TextStyle style;
    style.size = 40;
    style.color = Color(1, 0.8f, 0.4f);
    // A hex escape runs on for as long as hex digits follow; g and p are not hex digits, so each
    // escape ends where it should.
    const std::string text = "\xC3\x85gjy|Q_ \xC3\x96p";  // "Ågjy|Q_ Öp"
    auto draw = [&](float scale) {
        renderer->BeginFrame(Color::Hex(0x102030));
        renderer->SetTransform({scale, 0, 0, scale, 0, 0});
        renderer->DrawText(text, Vec2{100, 100}, style);
        std::vector<Pixel> out;
        // The window starts 10 pixels left of and above the drawing position, so ink that
        // overhangs the origin is compared too.
        for (int y = 90; y < 170; ++y) {
            for (int x = 90; x < 420; ++x) out.push_back(renderer->ReadPixel(x, y));
        }
        return out;
    };
    // The second scale rounds to the next float above 1, about 1.00000012. At x = 420 that shifts
    // a pixel by roughly 0.00005, too little to see but enough to make the transform differ from
    // the identity.
    const auto ours = draw(1.0f), sdl = draw(1.0000001f);
    int lit = 0, worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        lit += ours[i].r > 200;
        worst = std::max(
            {worst, std::abs(ours[i].r - sdl[i].r), std::abs(ours[i].g - sdl[i].g), std::abs(ours[i].b - sdl[i].b)});
    }
    // Two blank frames would agree perfectly, so require enough bright pixels first. The
    // background's red is only 16, so pixels above 200 must be text.
    EXPECT_GT(lit, 200);
    EXPECT_LE(worst, 4);
}

}  // namespace
}  // namespace bf
