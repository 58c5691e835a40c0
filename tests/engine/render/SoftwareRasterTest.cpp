// The headless triangle filler: coverage along shared edges, clipping, colour interpolation, blending, and
// triangles it must survive; and the drawing order between filled shapes and glyphs on the headless canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/render/SoftwareRaster.hpp"

namespace bf {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
int Alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }

RasterVertex At(float x, float y, std::uint8_t r = 255, std::uint8_t g = 255, std::uint8_t b = 255,
                std::uint8_t a = 255) {
    return {x, y, r, g, b, a};
}

// A small canvas, cleared to opaque black.
class Raster : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void Reset(std::uint32_t clear = kBlack, int width = 64, int height = 48) {
        W = width;
        H = height;
        pixels.assign(static_cast<std::size_t>(W) * H, 0u);
        raster.Bind(pixels.data(), W, H, W);
        raster.Clear(clear);
    }
    std::uint32_t Px(int x, int y) const { return raster.PixelAt(x, y); }
    int CountNot(std::uint32_t value) const {
        int n = 0;
        for (std::uint32_t p : pixels) n += p != value;
        return n;
    }
    int W = 0, H = 0;
    std::vector<std::uint32_t> pixels;
    SoftwareRaster raster;
};

// White at alpha 128 over black: covered once gives 128, twice about 192.
constexpr std::uint8_t kHalf = 128;
constexpr int kOnce = 128;

TEST_F(Raster, TrianglesSharingEdgesCoverEachPixelOnceWithNoGaps) {
    // A jittered grid of quads split along alternating diagonals: every inner edge is shared, in every
    // direction (horizontal, vertical, slanted, both windings), some vertices sit exactly on pixel centres.
    // Small cells and large ones, which the filler walks differently.
    struct Grid {
        int width, height;
        float cellW, cellH, jitter;
    } const grids[] = {{64, 48, 9, 7, 1.7f}, {220, 180, 35, 29, 6.3f}};
    for (const Grid& grid : grids) {
        Reset(kBlack, grid.width, grid.height);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jitter(-grid.jitter, grid.jitter);
        constexpr int N = 6;
        float gx[N + 1][N + 1], gy[N + 1][N + 1];
        for (int j = 0; j <= N; ++j) {
            for (int i = 0; i <= N; ++i) {
                const bool border = i == 0 || j == 0 || i == N || j == N;
                const bool onCentre = (i + j) % 3 == 0;
                gx[j][i] = 4.5f + grid.cellW * static_cast<float>(i) +
                           (border ? 0 : (onCentre ? std::round(jitter(rng)) : jitter(rng)));
                gy[j][i] = 2.5f + grid.cellH * static_cast<float>(j) +
                           (border ? 0 : (onCentre ? std::round(jitter(rng)) : jitter(rng)));
            }
        }
        for (int j = 0; j < N; ++j) {
            for (int i = 0; i < N; ++i) {
                const RasterVertex a = At(gx[j][i], gy[j][i], 255, 255, 255, kHalf);
                const RasterVertex b = At(gx[j][i + 1], gy[j][i + 1], 255, 255, 255, kHalf);
                const RasterVertex c = At(gx[j + 1][i + 1], gy[j + 1][i + 1], 255, 255, 255, kHalf);
                const RasterVertex d = At(gx[j + 1][i], gy[j + 1][i], 255, 255, 255, kHalf);
                if ((i + j) % 2) {
                    raster.FillTriangle(a, b, c);
                    raster.FillTriangle(c, d, a);  // reversed winding on purpose
                } else {
                    raster.FillTriangle(a, b, d);
                    raster.FillTriangle(b, d, c);
                }
            }
        }
        // The grid's outline is a rectangle with its sides through pixel centres: every centre inside is
        // covered once, and of those on the sides only the left and top ones.
        const float right = 4.5f + grid.cellW * N, bottom = 2.5f + grid.cellH * N;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inside = x + 0.5f >= 4.5f && x + 0.5f < right && y + 0.5f >= 2.5f && y + 0.5f < bottom;
                ASSERT_EQ(Red(Px(x, y)), inside ? kOnce : 0) << "cell " << grid.cellW << ", pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(Raster, AFanAndTwoHugeTrianglesLeaveNoSeamAlongTheirSharedEdges) {
    // A translucent disc as a fan (the renderer's circles), centre and rim off the pixel grid.
    const float cx = 31.3f, cy = 23.7f, radius = 19.6f;
    constexpr int kSegments = 29;
    RasterVertex rim[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const float t = 2.0f * 3.14159265f * static_cast<float>(i) / kSegments;
        rim[i] = At(cx + std::cos(t) * radius, cy + std::sin(t) * radius, 255, 255, 255, kHalf);
    }
    const RasterVertex centre = At(cx, cy, 255, 255, 255, kHalf);
    for (int i = 0; i < kSegments; ++i) raster.FillTriangle(centre, rim[i], rim[(i + 1) % kSegments]);
    int probed = 0;
    for (int i = 0; i < kSegments; ++i) {  // walk each spoke, the edge two neighbours share
        for (float t = 0.05f; t < 0.9f; t += 0.02f) {
            const int x = static_cast<int>(std::floor(cx + (rim[i].x - cx) * t));
            const int y = static_cast<int>(std::floor(cy + (rim[i].y - cy) * t));
            ASSERT_EQ(Red(Px(x, y)), kOnce) << "spoke " << i << " at pixel " << x << "," << y;
            ++probed;
        }
    }
    EXPECT_GT(probed, 500);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) EXPECT_TRUE(Red(Px(x, y)) == 0 || Red(Px(x, y)) == kOnce) << x << "," << y;
    }

    // Two triangles far larger than the canvas (clipped to the guard band first) share the diagonal y = x.
    Reset();
    const RasterVertex tl = At(-3e6f, -3e6f, 255, 255, 255, kHalf), tr = At(3e6f, -3e6f, 255, 255, 255, kHalf);
    const RasterVertex br = At(3e6f, 3e6f, 255, 255, 255, kHalf), bl = At(-3e6f, 3e6f, 255, 255, 255, kHalf);
    raster.FillTriangle(tl, tr, br);
    raster.FillTriangle(br, bl, tl);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) ASSERT_EQ(Red(Px(x, y)), kOnce) << "pixel " << x << "," << y;
    }
}

TEST_F(Raster, FillsOnlyInsideTheClip) {
    struct Case {
        int x0, y0, x1, y1;      // the clip asked for
        int ex0, ey0, ex1, ey1;  // what gets drawn
    } const cases[] = {
        {5, 7, 20, 13, 5, 7, 20, 13},     {-10, -10, 3, 2, 0, 0, 3, 2},  // clamped to the canvas
        {60, 40, 500, 500, 60, 40, W, H}, {10, 10, 10, 30, 0, 0, 0, 0},  // empty
        {30, 20, 10, 5, 0, 0, 0, 0},                                     // inverted: empty
    };
    for (const Case& c : cases) {
        Reset();
        raster.SetClip(c.x0, c.y0, c.x1, c.y1);
        raster.FillTriangle(At(-100, -100, 255, 0, 0), At(400, -100, 255, 0, 0), At(-100, 400, 255, 0, 0));
        raster.FillTriangle(At(1, 1, 0, 255, 0, 100), At(60, 3, 0, 255, 0, 100), At(30, 45, 0, 0, 255, 200));
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool in = x >= c.ex0 && x < c.ex1 && y >= c.ey0 && y < c.ey1;
                if (in) {
                    ASSERT_NE(Px(x, y), kBlack) << "clip " << c.x0 << "," << c.y0 << " pixel " << x << "," << y;
                } else {
                    ASSERT_EQ(Px(x, y), kBlack) << "clip " << c.x0 << "," << c.y0 << " pixel " << x << "," << y;
                }
            }
        }
    }
    raster.ResetClip();
    raster.FillTriangle(At(-100, -100), At(400, -100), At(-100, 400));
    EXPECT_EQ(CountNot(0xFFFFFFFFu), 0);
}

TEST_F(Raster, ColoursInterpolateAcrossTheTriangle) {
    // Red, green and blue corners: the centroid is an even mix, a pixel by a corner nearly that corner's
    // colour, the middle of an edge the mean of its two ends.
    raster.FillTriangle(At(0.5f, 0.5f, 255, 0, 0), At(60.5f, 0.5f, 0, 255, 0), At(0.5f, 45.5f, 0, 0, 255));
    const std::uint32_t mid = Px(20, 15);  // centre (20.5, 15.5) = centroid
    EXPECT_NEAR(Red(mid), 85, 2);
    EXPECT_NEAR(Green(mid), 85, 2);
    EXPECT_NEAR(Blue(mid), 85, 2);
    EXPECT_GE(Red(Px(0, 0)), 250);
    EXPECT_GE(Green(Px(59, 0)), 240);
    EXPECT_GE(Blue(Px(0, 44)), 240);
    const std::uint32_t top = Px(30, 0);  // halfway along the top edge
    EXPECT_NEAR(Red(top), 128, 3);
    EXPECT_NEAR(Green(top), 128, 3);
    EXPECT_LE(Blue(top), 2);

    // Alpha interpolates too: transparent on the left, opaque white on the right, over black.
    Reset();
    raster.FillTriangle(At(0, 0, 255, 255, 255, 0), At(64, 0, 255, 255, 255, 255), At(64, 48, 255, 255, 255, 255));
    raster.FillTriangle(At(0, 0, 255, 255, 255, 0), At(64, 48, 255, 255, 255, 255), At(0, 48, 255, 255, 255, 0));
    for (int x : {0, 16, 32, 48, 63}) {
        const int want = static_cast<int>(std::lround((x + 0.5) / 64.0 * 255.0));
        EXPECT_NEAR(Red(Px(x, 24)), want, 2) << "column " << x;
        EXPECT_EQ(Red(Px(x, 5)), Red(Px(x, 40))) << "column " << x;  // the same across the shared diagonal
    }
}

TEST_F(Raster, BlendsSourceOverLikeSdl) {
    struct Case {
        std::uint32_t dst;
        std::uint8_t r, g, b, a;
    } const cases[] = {
        {0xFF202020u, 255, 255, 255, 128}, {0xFF102030u, 200, 100, 50, 1}, {0xFF102030u, 200, 100, 50, 254},
        {0xFFFFFFFFu, 0, 0, 0, 77},        {0x00000000u, 255, 0, 0, 128},  {0x80406080u, 10, 250, 90, 200},
        {0xFF123456u, 1, 2, 3, 255},
    };
    for (const Case& c : cases) {
        Reset(c.dst);
        raster.FillTriangle(At(0, 0, c.r, c.g, c.b, c.a), At(64, 0, c.r, c.g, c.b, c.a), At(0, 48, c.r, c.g, c.b, c.a));
        const std::uint32_t p = Px(5, 5);
        auto over = [&](int src, int dst) { return (src * c.a + dst * (255 - c.a)) / 255.0; };
        EXPECT_NEAR(Red(p), over(c.r, Red(c.dst)), 1) << std::hex << c.dst << " a=" << std::dec << int(c.a);
        EXPECT_NEAR(Green(p), over(c.g, Green(c.dst)), 1) << std::hex << c.dst << " a=" << std::dec << int(c.a);
        EXPECT_NEAR(Blue(p), over(c.b, Blue(c.dst)), 1) << std::hex << c.dst << " a=" << std::dec << int(c.a);
        EXPECT_NEAR(Alpha(p), over(255, Alpha(c.dst)), 1) << std::hex << c.dst << " a=" << std::dec << int(c.a);
        EXPECT_EQ(Px(63, 47), c.dst);  // outside the triangle
    }
    // Fully transparent draws nothing.
    Reset();
    raster.FillTriangle(At(0, 0, 255, 255, 255, 0), At(64, 0, 255, 255, 255, 0), At(0, 48, 255, 255, 255, 0));
    EXPECT_EQ(CountNot(kBlack), 0);
}

// Spans are blended several pixels at a time with a scalar tail: every span length and start, every alpha,
// every channel of the canvas different, must give the exactly rounded (src * a + dst * (255 - a)) / 255.
TEST_F(Raster, SpansOfEveryLengthAndAlphaBlendExactly) {
    Reset(kBlack, 24, 16);
    auto dst = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 |
               static_cast<std::uint32_t>((x * 73) & 0xFF) << 16 |
               static_cast<std::uint32_t>((y * 29 + 200) & 0xFF) << 8 |
               static_cast<std::uint32_t>((x * y * 7 + 3) & 0xFF);
    };
    auto exact = [](int src, int d, int a) { return (src * a + d * (255 - a) + 127) / 255; };
    for (int a = 1; a < 255; ++a) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) pixels[static_cast<std::size_t>(y * W + x)] = dst(x, y);
        }
        const std::uint8_t r = 250, g = static_cast<std::uint8_t>(a), b = 7;
        for (int row = 0; row < H; ++row) {  // row k: a span of k + 1 pixels starting at column k % 3
            const float x0 = static_cast<float>(row % 3), x1 = x0 + static_cast<float>(row + 1);
            const RasterVertex quad[4] = {At(x0, static_cast<float>(row), r, g, b, static_cast<std::uint8_t>(a)),
                                          At(x1, static_cast<float>(row), r, g, b, static_cast<std::uint8_t>(a)),
                                          At(x1, row + 1.0f, r, g, b, static_cast<std::uint8_t>(a)),
                                          At(x0, row + 1.0f, r, g, b, static_cast<std::uint8_t>(a))};
            raster.FillConvex(quad, 4);
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::uint32_t before = dst(x, y), p = Px(x, y);
                if (x < y % 3 || x > y % 3 + y) {
                    ASSERT_EQ(p, before) << "outside the span, a=" << a << " pixel " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(Red(p), exact(r, Red(before), a)) << "a=" << a << " pixel " << x << "," << y;
                ASSERT_EQ(Green(p), exact(g, Green(before), a)) << "a=" << a << " pixel " << x << "," << y;
                ASSERT_EQ(Blue(p), exact(b, Blue(before), a)) << "a=" << a << " pixel " << x << "," << y;
                ASSERT_EQ(Alpha(p), exact(255, Alpha(before), a)) << "a=" << a << " pixel " << x << "," << y;
            }
        }
    }
}

// Ramps gentle enough to keep a colour for a run of pixels (large gradients: skies, dims, fog), opaque and
// translucent, across long rows and down tall columns: every pixel the colour of the ramp at its centre (to
// a part in 255), the colours moving one way only, and a translucent one blended exactly with the ramp's alpha
// there over a canvas whose every pixel differs.
TEST_F(Raster, GentleRampsGiveEachPixelItsOwnColourAlongLongRows) {
    Reset(kBlack, 1200, 6);
    auto ramp = [](double from, double to, int x, int n) { return from + (to - from) * (x + 0.5) / n; };
    auto quad = [&](RasterVertex left, RasterVertex right, float y0, float y1) {
        const RasterVertex tl = At(0, y0, left.r, left.g, left.b, left.a), bl = At(0, y1, left.r, left.g, left.b, left.a);
        const RasterVertex tr = At(1200, y0, right.r, right.g, right.b, right.a);
        const RasterVertex br = At(1200, y1, right.r, right.g, right.b, right.a);
        raster.FillTriangle(tl, tr, br);
        raster.FillTriangle(tl, br, bl);
    };
    // Opaque, rows 0-2: red rising, green falling, blue held.
    quad(At(0, 0, 10, 200, 90), At(0, 0, 250, 180, 90), 0.0f, 3.0f);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = Px(x, y);
            ASSERT_NEAR(Red(p), ramp(10, 250, x, W), 1.0) << x << "," << y;
            ASSERT_NEAR(Green(p), ramp(200, 180, x, W), 1.0) << x << "," << y;
            ASSERT_EQ(Blue(p), 90) << x << "," << y;
            ASSERT_EQ(Alpha(p), 255) << x << "," << y;
            if (x > 0) {
                ASSERT_GE(Red(p), Red(Px(x - 1, y))) << x << "," << y;
                ASSERT_LE(Green(p), Green(Px(x - 1, y))) << x << "," << y;
            }
        }
    }
    // Translucent, rows 3-5: one colour whose alpha rises from 40 to 220, over a patterned canvas.
    auto dst = [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>((x * 73) & 0xFF) << 16 |
               static_cast<std::uint32_t>((y * 29 + x) & 0xFF) << 8 | static_cast<std::uint32_t>((x * 7 + 3) & 0xFF);
    };
    for (int y = 3; y < 6; ++y) {
        for (int x = 0; x < W; ++x) pixels[static_cast<std::size_t>(y * W + x)] = dst(x, y);
    }
    quad(At(0, 0, 240, 30, 120, 40), At(0, 0, 240, 30, 120, 220), 3.0f, 6.0f);
    auto exact = [](int src, int d, int a) { return (src * a + d * (255 - a) + 127) / 255; };
    for (int y = 3; y < 6; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t before = dst(x, y), p = Px(x, y);
            const int near = static_cast<int>(std::lround(ramp(40, 220, x, W)));
            bool blended = false;
            for (int a = near - 1; a <= near + 1 && !blended; ++a) {
                blended = Red(p) == exact(240, Red(before), a) && Green(p) == exact(30, Green(before), a) &&
                          Blue(p) == exact(120, Blue(before), a);
            }
            ASSERT_TRUE(blended) << "pixel " << x << "," << y << " is not the colour blended at alpha " << near;
        }
    }
    // Down a tall column: every row one colour from end to end.
    Reset(kBlack, 300, 400);
    raster.FillTriangle(At(0, 0, 20, 40, 250), At(300, 0, 20, 40, 250), At(300, 400, 220, 40, 10));
    raster.FillTriangle(At(0, 0, 20, 40, 250), At(300, 400, 220, 40, 10), At(0, 400, 220, 40, 10));
    for (int y = 0; y < H; ++y) {
        ASSERT_NEAR(Red(Px(0, y)), ramp(20, 220, y, H), 1.0) << "row " << y;
        for (int x = 1; x < W; ++x) ASSERT_EQ(Px(x, y), Px(0, y)) << "row " << y << " column " << x;
    }
}

// Glyph coverage is blended four pixels at a time with a scalar tail: every coverage value, runs of every
// length from every start, a modulating alpha from 1 to 255, and a clip cutting the image on all sides must
// give coverage * a / 255 (rounded down) as the alpha of an exactly rounded source-over, and touch nothing else.
TEST_F(Raster, CoverageBlendsExactlyWithinTheClip) {
    Reset(kBlack, 40, 24);
    auto dst = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 53 + y * 17) & 0xFF) << 24 |
               static_cast<std::uint32_t>((x * 71 + 5) & 0xFF) << 16 |
               static_cast<std::uint32_t>((y * 31 + 90) & 0xFF) << 8 |
               static_cast<std::uint32_t>((x * y * 13 + 1) & 0xFF);
    };
    auto exact = [](int src, int d, int a) { return (src * a + d * (255 - a) + 127) / 255; };
    constexpr int kW = 23, kH = 12, kPitch = 32;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kPitch) * kH, 0);
    for (int y = 0; y < kH; ++y) {  // zeros in runs (skipped four at a time) among every other value
        for (int x = 0; x < kW; ++x) {
            const int v = (x * 23 + y * 97) % 256;
            coverage[static_cast<std::size_t>(y * kPitch + x)] =
                static_cast<std::uint8_t>((x / 4 + y) % 3 == 0 ? 0 : v);
        }
    }
    struct Case {
        int x, y;  // where the image's top-left pixel goes
        std::uint8_t a;
        bool clipped;
    } const cases[] = {{0, 0, 255, false},   {3, 5, 128, false},   {17, 11, 1, false}, {1, 2, 254, true},
                       {-5, -3, 200, false}, {30, 20, 255, false}, {6, 1, 77, true}};
    for (const Case& c : cases) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) pixels[static_cast<std::size_t>(y * W + x)] = dst(x, y);
        }
        const int cx0 = c.clipped ? 4 : 0, cy0 = c.clipped ? 3 : 0, cx1 = c.clipped ? 21 : W, cy1 = c.clipped ? 10 : H;
        raster.SetClip(cx0, cy0, cx1, cy1);
        const std::uint8_t r = 240, g = 20, b = 130;
        raster.BlendCoverage(coverage.data(), kPitch, kW, kH, c.x, c.y, r, g, b, c.a);
        raster.ResetClip();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::uint32_t before = dst(x, y), p = Px(x, y);
                const int u = x - c.x, v = y - c.y;
                const bool in = u >= 0 && v >= 0 && u < kW && v < kH && x >= cx0 && x < cx1 && y >= cy0 && y < cy1;
                const int alpha = in ? coverage[static_cast<std::size_t>(v * kPitch + u)] * c.a / 255 : 0;
                const std::string where = "a=" + std::to_string(c.a) + " at " + std::to_string(c.x) + "," +
                                          std::to_string(c.y) + " pixel " + std::to_string(x) + "," + std::to_string(y);
                if (alpha == 0) {
                    ASSERT_EQ(p, before) << where;
                    continue;
                }
                ASSERT_EQ(Red(p), exact(r, Red(before), alpha)) << where;
                ASSERT_EQ(Green(p), exact(g, Green(before), alpha)) << where;
                ASSERT_EQ(Blue(p), exact(b, Blue(before), alpha)) << where;
                ASSERT_EQ(Alpha(p), exact(255, Alpha(before), alpha)) << where;
            }
        }
    }
}

TEST_F(Raster, DegenerateNonFiniteAndFarAwayTrianglesAreSafe) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const RasterVertex nothing[][3] = {
        {At(10, 10), At(10, 10), At(10, 10)},  // a point
        {At(1, 1), At(30, 20), At(59, 39)},    // collinear
        {At(5, 5), At(40, 5), At(60, 5)},      // flat, along a row
        {At(nan, 5), At(40, 5), At(20, 30)},
        {At(5, 5), At(inf, 5), At(20, 30)},
        {At(5, 5), At(40, 5), At(20, -inf)},
        {At(-50, -50), At(-10, -50), At(-30, -5)},  // off the canvas, left and up
        {At(70, 10), At(900, 20), At(80, 40)},      // off to the right
        {At(10, 60), At(50, 60), At(30, 1e9f)},     // below
        {At(1e30f, 1e30f), At(2e30f, 1e30f), At(1e30f, 3e30f)},
        {At(10.2f, 10.2f), At(10.4f, 10.2f), At(10.3f, 10.4f)},  // smaller than a pixel, no centre inside
    };
    for (const auto& t : nothing) {
        raster.FillTriangle(t[0], t[1], t[2]);
        ASSERT_EQ(CountNot(kBlack), 0) << "triangle at " << t[0].x << "," << t[0].y;
    }
    // A triangle of astronomic size covers the canvas; one with an edge across it fills one side.
    raster.FillTriangle(At(-1e30f, -1e30f), At(1e30f, -1e30f), At(0, 1e30f));
    EXPECT_EQ(CountNot(0xFFFFFFFFu), 0);
    Reset();
    raster.FillTriangle(At(-1e7f, -1e7f), At(1e7f, 1e7f), At(1e7f, -1e7f));  // the half above y = x
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (x == y) continue;  // centres on the edge itself
            EXPECT_EQ(Px(x, y), x > y ? 0xFFFFFFFFu : kBlack) << "pixel " << x << "," << y;
        }
    }
    // Unbound or unclipped areas never write.
    SoftwareRaster unbound;
    unbound.FillTriangle(At(0, 0), At(10, 0), At(0, 10));
    EXPECT_EQ(unbound.PixelAt(1, 1), 0u);
}

// The row filler for convex outlines must cover exactly the pixels of the triangles it stands in for: the
// strip the renderer used to queue, and any other triangulation (a fan from the first corner). Both windings,
// corners on pixel centres and edges along rows and columns, shapes cut by the clip and the canvas's sides,
// half-transparent colours (a pixel covered twice or missed shows), and outlines that are not strictly convex
// once snapped (the filler must hand those to the strip).
TEST_F(Raster, ConvexRowsCoverExactlyTheStripsPixels) {
    struct Shape {
        const char* name;
        std::vector<RasterVertex> corners;
    };
    auto outline = [](float cx, float cy, float rx, float ry, int segments, float turn, std::uint8_t alpha) {
        std::vector<RasterVertex> out;
        for (int i = 0; i < segments; ++i) {
            const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(At(cx + std::cos(a) * rx, cy + std::sin(a) * ry, 40, 200, 90, alpha));
        }
        return out;
    };
    auto reversed = [](std::vector<RasterVertex> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    std::vector<Shape> shapes = {
        {"disc", outline(40.3f, 30.7f, 12.0f, 12.0f, 16, 0.0f, 255)},
        {"tiny disc", outline(10.5f, 10.5f, 1.2f, 1.2f, 8, 0.0f, 128)},
        {"big disc", outline(80.0f, 60.0f, 70.0f, 70.0f, 128, 0.1f, 128)},
        {"ellipse", outline(100.25f, 40.5f, 30.0f, 9.0f, 24, 0.0f, 128)},
        {"ellipse turned back", reversed(outline(60.0f, 80.0f, 8.0f, 25.0f, 20, 0.3f, 200))},
        {"over the left and top", outline(2.0f, 3.0f, 15.0f, 11.0f, 20, 0.0f, 128)},
        {"over the right and bottom", outline(155.0f, 115.0f, 20.0f, 20.0f, 24, 0.2f, 128)},
        {"square on pixel centres", {At(10.5f, 10.5f), At(30.5f, 10.5f), At(30.5f, 30.5f), At(10.5f, 30.5f)}},
        {"square on pixel corners", {At(50, 10), At(70, 10), At(70, 30), At(50, 30)}},
        {"diamond on centres", {At(80.5f, 5.5f), At(95.5f, 20.5f), At(80.5f, 35.5f), At(65.5f, 20.5f)}},
        {"thin sliver", {At(5.0f, 100.0f), At(150.0f, 101.5f), At(150.2f, 102.1f), At(5.1f, 100.6f)}},
        {"triangle", {At(20.0f, 90.0f), At(45.7f, 70.2f), At(33.3f, 115.9f)}},
        {"pentagon", {At(120, 70), At(140, 85), At(132, 110), At(108, 110), At(100, 85)}},
        {"repeated corner", {At(10, 40), At(30, 40), At(30, 40), At(30, 60), At(10, 60)}},
        {"collinear corners", {At(10, 70), At(20, 70), At(30, 70), At(30, 90), At(10, 90)}},
        {"not convex", {At(60, 60), At(90, 60), At(75, 70), At(90, 90), At(60, 90)}},
        {"star", {At(80, 2), At(92, 40), At(60, 15), At(100, 15), At(68, 40)}},
        {"far off", outline(-9000.0f, 50.0f, 9030.0f, 40.0f, 64, 0.0f, 128)},
    };
    // Rounded rects as the renderer outlines them: quarter circles at the corners, shared ends repeated when
    // the radius takes the whole side.
    for (float radius : {4.0f, 10.0f}) {
        std::vector<RasterVertex> v;
        const float x = 20.3f, y = 50.6f, w = 60.0f, h = 20.0f;
        const float cx[4] = {x + w - radius, x + w - radius, x + radius, x + radius};
        const float cy[4] = {y + radius, y + h - radius, y + h - radius, y + radius};
        for (int corner = 0; corner < 4; ++corner) {
            for (int i = 0; i <= 3; ++i) {
                const float a = (-90.0f + 90.0f * static_cast<float>(corner) + 30.0f * static_cast<float>(i)) *
                                3.14159265f / 180.0f;
                v.push_back(
                    At(cx[corner] + std::cos(a) * radius, cy[corner] + std::sin(a) * radius, 250, 200, 20, 128));
            }
        }
        shapes.push_back({"rounded rect", v});
    }
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 60; ++i) {
        const int segments = 3 + static_cast<int>(unit(rng) * 40.0f);
        const float rx = 2.0f + unit(rng) * 50.0f, ry = 2.0f + unit(rng) * 50.0f;
        auto v = outline(unit(rng) * 160.0f, unit(rng) * 120.0f, rx, ry, segments, unit(rng) * 6.3f, i % 2 ? 255 : 100);
        if (i % 3 == 0) v = reversed(v);
        shapes.push_back({"random outline", v});
    }

    constexpr int kW = 160, kH = 120;
    auto paint = [&](auto&& fill, bool clipped) {
        Reset(kBlack, kW, kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                pixels[static_cast<std::size_t>(y * kW + x)] = (x + y) % 3 ? 0xFF204060u : 0x80A0A0A0u;
        }
        if (clipped) raster.SetClip(13, 9, 131, 97);
        fill();
        return pixels;
    };
    // The differing pixels, as "x,y" of the first and their count (empty when equal).
    auto differences = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int count = 0;
        std::string first;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (count++ == 0) first = std::to_string(i % kW) + "," + std::to_string(i / kW);
        }
        return count ? std::to_string(count) + " pixels, first at " + first : std::string();
    };
    for (const Shape& shape : shapes) {
        const RasterVertex* v = shape.corners.data();
        const int n = static_cast<int>(shape.corners.size());
        for (bool clipped : {false, true}) {
            const auto rows = paint([&] { raster.FillConvex(v, n); }, clipped);
            const auto strip = paint([&] { raster.FillStrip(v, n); }, clipped);
            EXPECT_EQ(differences(rows, strip), "")
                << shape.name << (clipped ? ", clipped" : "") << " against the strip";
            if (!clipped) {
                EXPECT_NE(strip, paint([] {}, false)) << shape.name << ": the strip drew nothing to compare with";
            }
        }
    }
    // For a strictly convex outline any triangulation covers the same pixels, so the rows must match a fan too.
    for (std::size_t s = 0; s < 13; ++s) {
        const auto& c = shapes[s].corners;
        const auto rows = paint([&] { raster.FillConvex(c.data(), static_cast<int>(c.size())); }, false);
        const auto fan = paint(
            [&] {
                for (std::size_t i = 1; i + 1 < c.size(); ++i) raster.FillTriangle(c[0], c[i], c[i + 1]);
            },
            false);
        EXPECT_EQ(differences(rows, fan), "") << shapes[s].name << " against a fan";
    }
}

// Discs, ellipses, rings and limbs filled from their geometry: each pixel whose centre is inside is blended exactly
// once and no other pixel is touched; pixel centres within a hair of the boundary may go either way. Limbs at
// every slant and both directions (rows and columns along them, going left, straight up), lengths down to a
// point, radii below a pixel, shapes hanging off the canvas's sides and cut by the clip.
TEST_F(Raster, RoundShapesCoverThePixelCentresInsideThem) {
    enum Kind { kLimb, kEllipse, kRing };
    struct Round {
        Kind kind;
        float ax, ay, bx, by, rx, ry;  // a limb: a-b, radius rx; an ellipse: centre a, radii rx, ry; a ring:
                                       // centre a, outer radius rx, inner ry
    };
    std::vector<Round> shapes = {
        {kLimb, 10.0f, 20.0f, 50.0f, 20.0f, 6.0f, 0},       // along a row, ends on pixel corners
        {kLimb, 20.5f, 5.0f, 20.5f, 40.0f, 3.0f, 0},        // straight down on a column of centres
        {kLimb, 50.0f, 40.0f, 50.0f, 4.0f, 4.5f, 0},        // straight up
        {kLimb, 5.3f, 5.7f, 40.1f, 39.2f, 3.3f, 0},         // slanting down to the right
        {kLimb, 58.2f, 3.1f, 12.4f, 44.9f, 5.0f, 0},        // going left
        {kLimb, 3.0f, 30.0f, 60.0f, 33.0f, 2.2f, 0},        // nearly along a row
        {kLimb, 5.0f, 4.49999f, 55.0f, 4.50002f, 6.0f, 0},  // a hair off a row, its sides through row centres
        {kLimb, 8.0f, 30.5f, 50.0f, 30.5f, 6.0f, 0},        // along a row, its sides on row centres
        {kLimb, 31.0f, 2.0f, 32.5f, 46.0f, 7.5f, 0},        // nearly along a column
        {kLimb, 30.25f, 20.75f, 30.25f, 20.75f, 9.0f, 0},   // a point: a disc
        {kLimb, 30.0f, 20.0f, 30.00001f, 20.0f, 5.0f, 0},   // all but a point
        {kLimb, 10.0f, 10.0f, 40.0f, 30.0f, 0.4f, 0},       // thinner than a pixel
        {kLimb, -20.0f, -10.0f, 20.0f, 15.0f, 6.0f, 0},     // from off the top left
        {kLimb, 50.0f, 30.0f, 90.0f, 70.0f, 12.0f, 0},      // out past the bottom right
        {kEllipse, 32.0f, 24.0f, 0, 0, 20.0f, 20.0f},       // a disc on a pixel corner
        {kEllipse, 20.5f, 15.5f, 0, 0, 3.0f, 3.0f},         // a disc on a pixel centre
        {kEllipse, 40.3f, 22.6f, 0, 0, 25.0f, 6.5f},        // wide
        {kEllipse, 12.7f, 30.1f, 0, 0, 4.0f, 14.0f},        // tall
        {kEllipse, 5.5f, 5.5f, 0, 0, 0.3f, 0.3f},           // smaller than a pixel
        {kEllipse, 62.0f, 44.0f, 0, 0, 10.0f, 12.0f},       // over the right and bottom
        {kRing, 32.0f, 24.0f, 0, 0, 20.0f, 14.0f},          // on a pixel corner
        {kRing, 20.5f, 15.5f, 0, 0, 9.0f, 3.0f},            // on a pixel centre, both edges through centres
        {kRing, 40.3f, 22.6f, 0, 0, 12.5f, 11.8f},          // thinner than a pixel
        {kRing, 60.0f, 5.0f, 0, 0, 15.0f, 9.0f},            // over the top and right
        {kRing, 10.0f, 40.0f, 0, 0, 6.0f, 0.0f},            // no hole: a disc
    };
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        shapes.push_back({i % 4 != 0 ? kLimb : kEllipse, unit(rng) * 70.0f - 3.0f, unit(rng) * 54.0f - 3.0f,
                          unit(rng) * 70.0f - 3.0f, unit(rng) * 54.0f - 3.0f, 0.3f + unit(rng) * 9.0f,
                          0.3f + unit(rng) * 9.0f});
    }
    // How far inside (> 0) or outside the pixel centre is, in pixels near the boundary.
    auto depth = [](const Round& s, double px, double py) {
        if (s.kind == kEllipse) {
            const double dx = (px - s.ax) / s.rx, dy = (py - s.ay) / s.ry;
            return (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(s.rx, s.ry);
        }
        if (s.kind == kRing) {
            const double d = std::hypot(px - s.ax, py - s.ay);
            return s.ry > 0 ? std::min(s.rx - d, d - s.ry) : s.rx - d;
        }
        const double vx = s.bx - s.ax, vy = s.by - s.ay, len2 = vx * vx + vy * vy;
        const double t = len2 > 0 ? std::clamp(((px - s.ax) * vx + (py - s.ay) * vy) / len2, 0.0, 1.0) : 0.0;
        return s.rx - std::hypot(px - (s.ax + t * vx), py - (s.ay + t * vy));
    };
    for (const Round& s : shapes) {
        for (bool clipped : {false, true}) {
            Reset();
            if (clipped) raster.SetClip(9, 7, 47, 33);
            const bool drawn = s.kind == kLimb ? raster.FillCapsule(s.ax, s.ay, s.bx, s.by, s.rx, 255, 255, 255, kHalf)
                               : s.kind == kEllipse ? raster.FillEllipse(s.ax, s.ay, s.rx, s.ry, 255, 255, 255, kHalf)
                                                    : raster.FillRing(s.ax, s.ay, s.rx, s.ry, 255, 255, 255, kHalf);
            ASSERT_TRUE(drawn);
            int inside = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const bool inClip = !clipped || (x >= 9 && x < 47 && y >= 7 && y < 33);
                    const double d = depth(s, x + 0.5, y + 0.5);
                    const int red = Red(Px(x, y));
                    if (std::fabs(d) < 1e-3 && inClip) {
                        EXPECT_TRUE(red == 0 || red == kOnce) << "pixel " << x << "," << y << ": " << red;
                        continue;
                    }
                    const int want = d > 0 && inClip ? kOnce : 0;
                    inside += want != 0;
                    ASSERT_EQ(red, want) << (s.kind == kLimb      ? "limb "
                                             : s.kind == kEllipse ? "ellipse "
                                                                  : "ring ")
                                         << s.ax << "," << s.ay << " " << s.bx << "," << s.by << " r " << s.rx << "/"
                                         << s.ry << (clipped ? " clipped" : "") << ": pixel " << x << "," << y
                                         << ", depth " << d;
                }
            }
            if (!clipped && s.rx >= 1.0f && (s.kind == kRing ? s.rx - s.ry >= 1.0f : s.ry >= 1.0f)) {
                EXPECT_GT(inside, 0) << "nothing drawn at " << s.ax;
            }
        }
    }
}

TEST_F(Raster, RoundShapesOffTheGuardBandAreLeftToTheCallerAndEmptyOnesDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Beyond the guard band, or not finite: not drawn here (the renderer outlines them, which clips).
    EXPECT_FALSE(raster.FillCapsule(-1e6f, 10, 20, 10, 4, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillCapsule(10, 10, 20, nan, 4, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillCapsule(10, 10, 20, 10, inf, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillEllipse(10, 1e9f, 4, 4, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillEllipse(nan, 10, 4, 4, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillEllipse(10, 10, 4, nan, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillRing(10, 10, 4, nan, 255, 255, 255, 255));
    EXPECT_FALSE(raster.FillRing(-1e7f, 10, 4, 2, 255, 255, 255, 255));
    // Nothing to fill: no radius, no alpha, wholly off the canvas within the band.
    EXPECT_TRUE(raster.FillCapsule(10, 10, 20, 10, 0, 255, 255, 255, 255));
    EXPECT_TRUE(raster.FillCapsule(10, 10, 20, 10, -3, 255, 255, 255, 255));
    EXPECT_TRUE(raster.FillCapsule(10, 10, 20, 10, 4, 255, 255, 255, 0));
    EXPECT_TRUE(raster.FillEllipse(10, 10, 0, 5, 255, 255, 255, 255));
    EXPECT_TRUE(raster.FillRing(10, 10, 5, 5, 255, 255, 255, 255));  // the hole takes it all
    EXPECT_TRUE(raster.FillEllipse(-200, 10, 50, 5, 255, 255, 255, 255));
    EXPECT_TRUE(raster.FillCapsule(100, -300, 300, -100, 20, 255, 255, 255, 255));
    EXPECT_EQ(CountNot(kBlack), 0);
    // Unbound, nothing is written anywhere.
    SoftwareRaster unbound;
    EXPECT_TRUE(unbound.FillEllipse(5, 5, 3, 3, 255, 255, 255, 255));
    EXPECT_EQ(unbound.PixelAt(5, 5), 0u);
}

// On the headless canvas shapes are drawn by our filler and glyphs blended by our own code on whole pixels
// (by SDL otherwise); each must land in the order they were drawn.
TEST(HeadlessDrawingOrder, ShapesAndGlyphsStackAsDrawn) {
    auto r = Renderer::CreateHeadless();
    ASSERT_TRUE(r);
    if (!r->fontsAvailable()) GTEST_SKIP() << r->fontError();
    r->BeginFrame(Color::Hex(0x202020));
    TextStyle style;
    style.size = 64;
    const Vec2 size = r->MeasureText("MMMM", style);
    const RectF box{100, 100, size.x, size.y};
    r->FillRect(box, Color(1, 0, 0));                                                 // under the text
    r->DrawText("MMMM", Vec2{box.x, box.y}, style);                                   // white glyphs
    r->FillRect({box.x + box.w * 0.5f, box.y, box.w * 0.5f, box.h}, Color(0, 0, 1));  // over its right half
    r->DrawText("MMMM", Vec2{box.x, box.y + 200}, style);                             // later text over nothing
    int whiteLeft = 0, notBlueRight = 0, whiteLower = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Bottom()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Right()); ++x) {
            const Pixel p = r->ReadPixel(x, y);
            if (x < box.x + box.w * 0.5f - 1) whiteLeft += p.g > 200;
            if (x > box.x + box.w * 0.5f + 1) notBlueRight += !(p.r == 0 && p.g == 0 && p.b == 255);
            whiteLower += r->ReadPixel(x, y + 200).g > 200;
        }
    }
    EXPECT_GT(whiteLeft, 100);   // glyphs over the red rectangle
    EXPECT_EQ(notBlueRight, 0);  // the blue rectangle covers the glyphs under it
    EXPECT_GT(whiteLower, 200);
    EXPECT_EQ(r->ReadPixel(static_cast<int>(box.x) + 1, static_cast<int>(box.Bottom()) - 1), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace bf
