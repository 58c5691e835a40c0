// The headless canvas: a fixed scene drawn offscreen and probed at known pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.hpp"

namespace bf {
namespace {

::testing::AssertionResult Near(Pixel p, Pixel want, int tol = 8) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(p.r, want.r) <= tol && d(p.g, want.g) <= tol && d(p.b, want.b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "), want ("
                                         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

class HeadlessCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = Renderer::CreateHeadless(&error);
        ASSERT_TRUE(renderer) << error;
        renderer->BeginFrame(Color::Hex(0x202020));
    }
    std::unique_ptr<Renderer> renderer;
};

constexpr Pixel kBg{0x20, 0x20, 0x20, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

TEST_F(HeadlessCanvas, FixedSceneHasItsColoursWhereTheyWereDrawn) {
    Renderer& r = *renderer;
    r.FillRect({100, 100, 200, 100}, Color(1, 0, 0));
    r.FillCircle({600, 300}, 80, Color(0, 0, 1));
    r.DrawLine({100, 600}, {700, 600}, 20, Color(0, 1, 0));
    TextStyle style;
    style.size = 64;
    style.color = Color::White();
    r.DrawText("Bannerfall", Vec2{1000, 100}, style);
    ASSERT_TRUE(r.SavePng("build-render/headless_scene.png"));

    EXPECT_TRUE(Near(r.ReadPixel(200, 150), kRed));
    EXPECT_TRUE(Near(r.ReadPixel(99, 150), kBg));   // left of the rectangle
    EXPECT_TRUE(Near(r.ReadPixel(301, 150), kBg));  // right of it
    EXPECT_TRUE(Near(r.ReadPixel(600, 300), kBlue));
    EXPECT_TRUE(Near(r.ReadPixel(600 + 75, 300), kBlue));
    EXPECT_TRUE(Near(r.ReadPixel(600 + 85, 300), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(600 + 60, 300 + 60), kBg));  // outside the circle, inside its bounding box
    EXPECT_TRUE(Near(r.ReadPixel(400, 600), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(400, 608), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(400, 613), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(92, 600), kGreen));  // the round cap reaches past the end point
    EXPECT_TRUE(Near(r.ReadPixel(92, 592), kBg));     // ...but not its corner

    // The text left some near-white pixels inside its measured box, and none outside.
    const Vec2 size = r.MeasureText("Bannerfall", style);
    int bright = 0, outside = 0;
    for (int y = 100; y < 100 + static_cast<int>(size.y); y += 2) {
        for (int x = 1000; x < 1000 + static_cast<int>(size.x); x += 2) bright += r.ReadPixel(x, y).r > 200;
    }
    for (int x = 1000; x < 1000 + static_cast<int>(size.x); x += 2) outside += r.ReadPixel(x, 100 + static_cast<int>(size.y) + 4).r > 60;
    EXPECT_GT(bright, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace bf
