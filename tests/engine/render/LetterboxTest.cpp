// Fitting the 1920x1080 canvas into windows of any size, and mapping window pixels back to the canvas.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.hpp"

namespace bf {
namespace {

struct Case {
    const char* name;
    int windowW, windowH;
    Letterboxing want;
};

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTwoSides) {
    const Case cases[] = {
        {"exact", 1920, 1080, {0, 0, 1920, 1080, 1.0f}},
        {"half size", 960, 540, {0, 0, 960, 540, 0.5f}},
        {"wider: bars left and right", 2560, 1080, {320, 0, 1920, 1080, 1.0f}},
        {"taller: bars above and below", 1920, 1440, {0, 180, 1920, 1080, 1.0f}},
        {"portrait phone", 1080, 1920, {0, 656, 1080, 608, 0.5625f}},
        {"ultrawide small", 1000, 200, {322, 0, 356, 200, 200.0f / 1080.0f}},
        {"tiny", 16, 9, {0, 0, 16, 9, 16.0f / 1920.0f}},
        {"one pixel", 1, 1, {0, 0, 1, 1, 1.0f / 1920.0f}},
        {"empty", 0, 720, {0, 0, 0, 0, 0.0f}},
        {"negative", -5, -5, {0, 0, 0, 0, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterboxing got = Letterbox(c.windowW, c.windowH, 1920, 1080);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        EXPECT_NEAR(got.scale, c.want.scale, 1e-6f);
        // The viewport never leaves the window.
        EXPECT_LE(got.x + got.w, std::max(c.windowW, 0));
        EXPECT_LE(got.y + got.h, std::max(c.windowH, 0));
    }
}

TEST(Letterbox, WindowPixelsMapToCanvasPixelsAndBack) {
    const Letterboxing box = Letterbox(2560, 1080, 1920, 1080);  // bars of 320 px left and right
    EXPECT_EQ(WindowToLogical(box, {320, 0}), Vec2(0, 0));
    EXPECT_EQ(WindowToLogical(box, {2240, 1080}), Vec2(1920, 1080));
    EXPECT_LT(WindowToLogical(box, {100, 500}).x, 0.0f);  // on the left bar: outside the canvas

    const Letterboxing tall = Letterbox(960, 1080, 1920, 1080);  // scale 0.5, bars above and below
    const Vec2 logical = WindowToLogical(tall, {480, 540});
    EXPECT_NEAR(logical.x, 960, 1e-3f);
    EXPECT_NEAR(logical.y, 540, 1e-3f);
    const Vec2 back = LogicalToWindow(tall, {1234, 567});
    const Vec2 again = WindowToLogical(tall, back);
    EXPECT_NEAR(again.x, 1234, 1e-3f);
    EXPECT_NEAR(again.y, 567, 1e-3f);
    EXPECT_EQ(WindowToLogical(Letterbox(0, 0, 1920, 1080), {5, 5}), Vec2(0, 0));  // empty window: no division by 0
}

}  // namespace
}  // namespace bf
