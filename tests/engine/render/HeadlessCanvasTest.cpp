// The headless canvas: a fixed scene drawn offscreen and probed at known pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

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
    ASSERT_TRUE(r.SavePng((std::filesystem::temp_directory_path() / "bf-headless-scene.png").string()));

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

TEST_F(HeadlessCanvas, ConcavePolygonsClipsAndBlending) {
    Renderer& r = *renderer;
    // An L shape: the notch at its top-right stays empty.
    const Vec2 ell[] = {{100, 100}, {200, 100}, {200, 250}, {300, 250}, {300, 300}, {100, 300}};
    r.FillPolygon(ell, Color(1, 0, 0));
    EXPECT_TRUE(Near(r.ReadPixel(150, 150), kRed));
    EXPECT_TRUE(Near(r.ReadPixel(280, 280), kRed));
    EXPECT_TRUE(Near(r.ReadPixel(250, 150), kBg));  // the notch
    // The same shape wound the other way fills the same pixels.
    const Vec2 reversed[] = {{600, 300}, {800, 300}, {800, 250}, {700, 250}, {700, 100}, {600, 100}};
    r.FillPolygon(reversed, Color(1, 0, 0));
    EXPECT_TRUE(Near(r.ReadPixel(650, 150), kRed));
    EXPECT_TRUE(Near(r.ReadPixel(750, 150), kBg));

    // Nested clips intersect; popping restores the outer one.
    r.PushClip({1000, 100, 200, 200});
    r.PushClip({1100, 0, 500, 150});
    r.FillRect({900, 0, 800, 800}, Color(0, 0, 1));
    r.PopClip();
    r.FillRect({1000, 400, 300, 100}, Color(0, 1, 0));  // outside the outer clip: nothing
    r.FillRect({1000, 250, 50, 50}, Color(0, 1, 0));
    r.PopClip();
    EXPECT_TRUE(Near(r.ReadPixel(1150, 120), kBlue));
    EXPECT_TRUE(Near(r.ReadPixel(1050, 120), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(1150, 200), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(1100, 450), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(1020, 270), kGreen));

    // Half-transparent white over the background blends halfway.
    r.FillRect({100, 500, 100, 100}, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Near(r.ReadPixel(150, 550), Pixel{0x90, 0x90, 0x90, 255}, 4));

    // A ring is hollow; a vertical gradient runs from its top colour to its bottom colour.
    r.DrawRing({500, 700}, 80, 10, Color(0, 1, 0));
    EXPECT_TRUE(Near(r.ReadPixel(500 + 75, 700), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(500, 700), kBg));
    r.FillGradientRect({800, 600, 100, 200}, Color(1, 0, 0), Color(0, 0, 1), GradientDirection::Vertical);
    EXPECT_GT(r.ReadPixel(850, 605).r, 230);
    EXPECT_GT(r.ReadPixel(850, 795).b, 230);
    const Pixel mid = r.ReadPixel(850, 700);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
}

// Colour channels reach the canvas as 0..255 rounded half up, held to the range, NaN as 0.
TEST_F(HeadlessCanvas, ColourChannelsRoundHalfUpAndStayInRange) {
    Renderer& r = *renderer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float channel;
        int byte;
    };
    const Case cases[] = {{0.0f, 0},
                          {1.0f, 255},
                          {0.5f, 128},
                          {127.5f / 255.0f, 128},
                          {127.49f / 255.0f, 127},
                          {-0.3f, 0},
                          {1.7f, 255},
                          {nan, 0},
                          {0.5f / 255.0f, 1},
                          {0.49f / 255.0f, 0},
                          {254.5f / 255.0f, 255},
                          {254.4f / 255.0f, 254},
                          {1e-30f, 0}};
    int x = 0;
    for (const Case& c : cases) {
        r.FillRect({static_cast<float>(x), 900, 4, 4}, Color(c.channel, 1.0f, 0.0f));
        r.FillRect({static_cast<float>(x), 910, 4, 4}, Color(0.0f, 0.0f, c.channel));
        const Pixel red = r.ReadPixel(x + 1, 901), blue = r.ReadPixel(x + 1, 911);
        EXPECT_EQ(red.r, c.byte) << "channel " << c.channel;
        EXPECT_EQ(red.g, 255) << "channel " << c.channel;
        EXPECT_EQ(blue.b, c.byte) << "channel " << c.channel;
        x += 8;
    }
}

// Round shapes under a transform land where the transform puts their outline: stretched, turned a quarter,
// flipped as the world camera does, and skewed (which no disc survives as a disc).
TEST_F(HeadlessCanvas, RoundShapesFollowTheTransform) {
    Renderer& r = *renderer;
    struct Case {
        const char* name;
        Affine2D xf;
        Vec2 radii;          // a circle when both are equal
        Vec2 in[2], out[2];  // canvas pixels inside and outside
    };
    const Case cases[] = {
        {"stretched along x", {2, 0, 0, 1, 200, 200}, {20, 20}, {{238, 200}, {200, 218}}, {{200, 223}, {243, 200}}},
        {"a quarter turn", {0, 1, -1, 0, 500, 200}, {30, 10}, {{500, 228}, {508, 200}}, {{513, 200}, {500, 233}}},
        {"flipped, as the camera",
         {90, 0, 0, -90, 800, 200},
         {0.4f, 0.4f},
         {{834, 200}, {800, 166}},
         {{800, 239}, {839, 200}}},
        {"skewed", {1, 0, 0.5f, 1, 1100, 200}, {20, 20}, {{1109, 218}, {1091, 182}}, {{1091, 218}, {1109, 182}}},
    };
    for (const Case& c : cases) {
        r.SetTransform(c.xf);
        if (c.radii.x == c.radii.y) {
            r.FillCircle({0, 0}, c.radii.x, Color(1, 0, 0));
        } else {
            r.FillEllipse({0, 0}, c.radii, Color(1, 0, 0));
        }
        for (Vec2 p : c.in) {
            EXPECT_TRUE(Near(r.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kRed))
                << c.name << " at " << p.x << "," << p.y;
        }
        for (Vec2 p : c.out) {
            EXPECT_TRUE(Near(r.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kBg))
                << c.name << " at " << p.x << "," << p.y;
        }
    }
    // A limb under the flipped camera: from (1, 1) to (3, 1) in world units, 0.2 thick.
    r.SetTransform({90, 0, 0, -90, 800, 600});
    r.DrawLine({1, 1}, {3, 1}, 0.2f, Color(0, 1, 0));
    r.SetTransform(Affine2D::Identity());
    EXPECT_TRUE(Near(r.ReadPixel(980, 510), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(980, 518), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(980, 521), kBg));
    EXPECT_TRUE(Near(r.ReadPixel(1077, 510), kGreen));  // the round end past (3, 1)
    EXPECT_TRUE(Near(r.ReadPixel(1077, 503), kBg));     // ...but not its corner
}

// A screenshot "as a window of W x H shows it": the canvas letterboxed and scaled into that size.
TEST_F(HeadlessCanvas, AScreenshotAtAWindowSizeShowsTheCanvasLetterboxedIntoIt) {
    using LoadPng = SDL_Surface* (*)(const char*);
    void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
    auto load = library ? reinterpret_cast<LoadPng>(SDL_LoadFunction(library, "IMG_Load")) : nullptr;
    if (!load) GTEST_SKIP() << "SDL_image is not installed";
    Renderer& r = *renderer;
    r.FillRect({0, 0, 960, 1080}, Color(1, 0, 0));
    r.FillRect({960, 0, 960, 1080}, Color(0, 0, 1));
    const std::string path = (std::filesystem::temp_directory_path() / "bf-window-shot.png").string();
    // 960 x 720 is taller than 16:9: the canvas is 960 x 540 between bars of 90 pixels.
    ASSERT_TRUE(r.SavePng(path, 960, 720));
    SDL_Surface* loaded = load(path.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 720);
    auto at = [&](int x, int y) {
        const auto v = static_cast<const std::uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x];
        return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                     static_cast<std::uint8_t>(v), 255};
    };
    EXPECT_TRUE(Near(at(480, 40), Pixel{0, 0, 0, 255})) << "top bar";
    EXPECT_TRUE(Near(at(480, 680), Pixel{0, 0, 0, 255})) << "bottom bar";
    EXPECT_TRUE(Near(at(200, 100), kRed));
    EXPECT_TRUE(Near(at(700, 600), kBlue));
    SDL_FreeSurface(shot);
    // Without a size the picture is the canvas itself.
    ASSERT_TRUE(r.SavePng(path));
    loaded = load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, Renderer::LogicalWidth);
    EXPECT_EQ(loaded->h, Renderer::LogicalHeight);
    SDL_FreeSurface(loaded);
    SDL_UnloadObject(library);
}

TEST(WindowedCanvas, DrawsTheSamePixelsAndMapsWindowPixels) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowOptions options;
    options.width = 960;
    options.height = 720;  // taller than 16:9: bars above and below
    std::string error;
    auto r = Renderer::CreateWindowed(options, &error);
    if (!r) GTEST_SKIP() << "no video device: " << error;
    EXPECT_FALSE(r->headless());
    r->BeginFrame(Color::Hex(0x202020));
    r->FillRect({100, 100, 200, 100}, Color(1, 0, 0));
    r->FillCircle({600, 300}, 80, Color(0, 0, 1));
    EXPECT_TRUE(Near(r->ReadPixel(200, 150), kRed));
    EXPECT_TRUE(Near(r->ReadPixel(600, 300), kBlue));
    EXPECT_TRUE(Near(r->ReadPixel(350, 150), kBg));
    r->Present();
    EXPECT_TRUE(Near(r->ReadPixel(200, 150), kRed));  // the canvas survives presenting
    // What the window shows: the canvas at half size between bars of 90 pixels (read back from the window's
    // own pixels, where the renderer draws in software as it does on the dummy driver).
    if (SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(r->WindowId()))) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(argb, nullptr);
        auto at = [&](int x, int y) {
            const auto v = static_cast<const std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
            return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v), 255};
        };
        EXPECT_TRUE(Near(at(100, 90 + 75), kRed));
        EXPECT_TRUE(Near(at(300, 90 + 150), kBlue));
        EXPECT_TRUE(Near(at(400, 90 + 270), kBg));
        EXPECT_TRUE(Near(at(480, 40), Pixel{0, 0, 0, 255})) << "top bar";
        EXPECT_TRUE(Near(at(480, 680), Pixel{0, 0, 0, 255})) << "bottom bar";
        SDL_FreeSurface(argb);
    }
    const Vec2 centre = r->WindowToLogical({480, 360});
    EXPECT_NEAR(centre.x, 960, 1);
    EXPECT_NEAR(centre.y, 540, 1);
    EXPECT_LT(r->WindowToLogical({480, 10}).y, 0);  // on the top bar
}

}  // namespace
}  // namespace bf
