// Headless drawing cost at 1920x1080: a battle-sized frame (200 rig figures, 60 particle systems, 100 UI
// elements) against the same frame with nothing drawn (the floor), and text with a warm glyph cache.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/FloorRatio.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "engine/render/SoftwareRaster.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    std::unique_ptr<bf::Engine> engine;
    bf::RenderSystem* render = nullptr;
};

// Microseconds per frame by benchmark name, for the ratio lines printed at the end.
std::map<std::string, double> frameMicros;

// The headless canvas, or the window's renderer (on SDL's dummy video driver here: its software renderer
// drawing into the window surface, the same SDL_RenderGeometry path a real window takes).
World MakeWorld(bool populate, bool windowed = false) {
    World w;
    w.engine = std::make_unique<bf::Engine>(1);
    bf::Engine& e = *w.engine;
    e.AddService(std::make_unique<bf::SkeletonCache>(std::string(BF_SOURCE_DIR) + "/content"));
    bf::WindowOptions window;
    window.width = bf::Renderer::LogicalWidth;
    window.height = bf::Renderer::LogicalHeight;
    window.vsync = false;
    auto renderer = windowed ? bf::Renderer::CreateWindowed(window) : bf::Renderer::CreateHeadless();
    if (!renderer) return w;
    w.render = &e.AddService(std::make_unique<bf::RenderSystem>(e, std::move(renderer)));
    w.render->presentEachFrame = false;
    w.render->drawEachFrame = false;  // each iteration draws once, explicitly, as a headless screenshot does
    e.AddService(std::make_unique<bf::UiSystem>(e));
    bf::Scene& s = e.ActiveScene();
    auto* cam = s.CreateGameObject("Main Camera")->AddComponent<bf::Camera>();
    cam->orthographicSize = 6.0f;
    if (!populate) return w;

    for (int i = 0; i < 200; ++i) {
        bf::GameObject* go = s.CreateGameObject("Unit" + std::to_string(i));
        go->transform().localPosition = {-10.0f + 0.1f * static_cast<float>(i), -4.0f + static_cast<float>(i % 5)};
        auto* anim = go->AddComponent<bf::SkeletonAnimation>(i % 2 ? "soldier" : "archer", "black_0");
        anim->flipX = i % 2 == 0;
        anim->SetAnimation(0, i % 3 ? "walk" : "attack", true);
        go->AddComponent<bf::SkeletonRenderer>();
    }
    for (int i = 0; i < 60; ++i) {
        bf::GameObject* go = s.CreateGameObject("Fx" + std::to_string(i));
        go->transform().localPosition = {-9.0f + 0.3f * static_cast<float>(i), -2.0f};
        auto* ps = go->AddComponent<bf::ParticleSystem>();
        ps->ratePerSecond = 20.0f;
        ps->lifetimeMin = ps->lifetimeMax = 0.8f;
        ps->Play();
    }
    bf::GameObject* canvas = s.CreateGameObject("Canvas");
    canvas->AddComponent<bf::Canvas>();
    for (int i = 0; i < 100; ++i) {
        bf::GameObject* go = s.CreateGameObject("Ui" + std::to_string(i), &canvas->transform());
        bf::RectTransform::Of(*go).SetPoint({0.0f, 1.0f}, {60.0f + 18.0f * static_cast<float>(i), -40.0f - 9.0f * static_cast<float>(i % 10)}, {120.0f, 48.0f});
        if (i % 2) {
            go->AddComponent<bf::Image>()->sprite = bf::UiSprite::Rounded(10.0f);
        } else {
            auto* t = go->AddComponent<bf::Text>();
            t->text = "Gold " + std::to_string(i * 37);
            t->fontSize = 24.0f;
        }
    }
    for (int i = 0; i < 30; ++i) e.Frame(kFrame);  // warm caches, particles up to speed
    return w;
}

void BM_BattleSizedFrame(benchmark::State& state) {
    World w = MakeWorld(true);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.engine->Frame(kFrame);
        w.render->DrawFrame();
        benchmark::DoNotOptimize(w.render->renderer().ReadPixel(960, 540));
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) frameMicros["headless"] = us / static_cast<double>(state.iterations());
    state.counters["triangles"] = w.render->renderer().stats().triangles;
    state.counters["shapes"] = w.render->renderer().stats().shapes;
    state.counters["batches"] = w.render->renderer().stats().batches;
}
BENCHMARK(BM_BattleSizedFrame)->Unit(benchmark::kMillisecond);

// The same frame through the window's renderer, presented every frame.
void BM_BattleSizedFrameWindow(benchmark::State& state) {
    World w = MakeWorld(true, true);
    if (!w.render) {
        state.SkipWithError("no window renderer");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.engine->Frame(kFrame);
        w.render->DrawFrame();
        w.render->renderer().Present();
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) frameMicros["window"] = us / static_cast<double>(state.iterations());
    state.counters["triangles"] = w.render->renderer().stats().triangles;
}
BENCHMARK(BM_BattleSizedFrameWindow)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    World w = MakeWorld(false);
    for (auto _ : state) {
        w.engine->Frame(kFrame);
        w.render->DrawFrame();
        benchmark::DoNotOptimize(w.render->renderer().ReadPixel(960, 540));
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_TextWarmCache(benchmark::State& state) {
    auto renderer = bf::Renderer::CreateHeadless();
    bf::TextStyle style;
    style.size = 32.0f;
    const std::string line = "Swordsman 150 gold - Level 12 - 49/50";
    renderer->BeginFrame(bf::Color::Black());
    renderer->DrawText(line, bf::Vec2{100.0f, 100.0f}, style);
    for (auto _ : state) {
        renderer->DrawText(line, bf::Vec2{100.0f, 100.0f}, style);
        benchmark::DoNotOptimize(renderer->ReadPixel(101, 101));
    }
}
BENCHMARK(BM_TextWarmCache)->Unit(benchmark::kMicrosecond);

// The outline filler alone on the kind of outlines a battle frame was made of (about 5 000 a frame, before
// limbs and discs were filled from their geometry; rounded rectangles and polygons still are): limbs as capsules
// of 10 and 14 corners a few pixels wide and up to 40 long at every angle, small discs of 8 corners, a few
// heads, a fifth of them translucent; over a 1920x1080 canvas cleared before every 5 000 outlines, as a frame.
void BM_ConvexOutlines(benchmark::State& state) {
    constexpr int kW = bf::Renderer::LogicalWidth, kH = bf::Renderer::LogicalHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kW) * kH);
    bf::SoftwareRaster raster;
    raster.Bind(pixels.data(), kW, kH, kW);
    std::vector<std::vector<bf::RasterVertex>> outlines;
    std::uint32_t seed = 12345;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 5000; ++i) {
        const float cx = 40.0f + unit() * (kW - 80.0f), cy = 40.0f + unit() * (kH - 80.0f);
        const std::uint8_t alpha = i % 5 == 0 ? 160 : 255;
        std::vector<bf::RasterVertex> v;
        auto corner = [&](float x, float y) { v.push_back({x, y, 40, 60, 200, alpha}); };
        const int kind = i % 10;
        if (kind < 6) {  // a limb
            const int half = kind < 5 ? 4 : 6;
            const float angle = unit() * 6.2831853f, length = 4.0f + unit() * 36.0f, radius = 1.0f + unit() * 4.0f;
            const float ax = std::cos(angle), ay = std::sin(angle);
            for (int end = 0; end < 2; ++end) {
                const float ex = cx + (end ? -ax : ax) * length * 0.5f, ey = cy + (end ? -ay : ay) * length * 0.5f;
                for (int k = 0; k <= half; ++k) {
                    const float t =
                        angle + 1.5707963f - 3.1415927f * static_cast<float>(k) / half + (end ? 3.1415927f : 0.0f);
                    corner(ex + std::cos(t) * radius, ey + std::sin(t) * radius);
                }
            }
        } else {  // a joint or a particle, now and then a head
            const int segments = kind < 9 ? 8 : 16;
            const float radius = kind < 9 ? 1.0f + unit() * 3.0f : 6.0f + unit() * 8.0f;
            for (int k = 0; k < segments; ++k) {
                const float t = 6.2831853f * static_cast<float>(k) / segments;
                corner(cx + std::cos(t) * radius, cy + std::sin(t) * radius);
            }
        }
        outlines.push_back(std::move(v));
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        raster.Clear(0xFF336699u);
        for (const auto& v : outlines) raster.FillConvex(v.data(), static_cast<int>(v.size()));
        benchmark::DoNotOptimize(raster.PixelAt(960, 540));
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) {
        state.counters["ns_per_outline"] = ns / (static_cast<double>(state.iterations()) * outlines.size());
    }
}
BENCHMARK(BM_ConvexOutlines)->Unit(benchmark::kMicrosecond);

// The round shapes the canvas fills from their geometry, in the mix of a battle frame: limbs a few pixels
// wide and up to 40 long at every angle, small discs (joints, particles), now and then a head, a fifth of them
// translucent; over a 1920x1080 canvas cleared before every 5 000 shapes, as a frame.
void BM_RoundShapes(benchmark::State& state) {
    constexpr int kW = bf::Renderer::LogicalWidth, kH = bf::Renderer::LogicalHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kW) * kH);
    bf::SoftwareRaster raster;
    raster.Bind(pixels.data(), kW, kH, kW);
    struct Shape {
        bool limb;
        float ax, ay, bx, by, radius;
        std::uint8_t alpha;
    };
    std::vector<Shape> shapes;
    std::uint32_t seed = 12345;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 5000; ++i) {
        const float cx = 40.0f + unit() * (kW - 80.0f), cy = 40.0f + unit() * (kH - 80.0f);
        const std::uint8_t alpha = i % 5 == 0 ? 160 : 255;
        const int kind = i % 10;
        if (kind < 6) {
            const float angle = unit() * 6.2831853f, half = 2.0f + unit() * 18.0f;
            const float dx = std::cos(angle) * half, dy = std::sin(angle) * half;
            shapes.push_back({true, cx - dx, cy - dy, cx + dx, cy + dy, 1.0f + unit() * 4.0f, alpha});
        } else {
            const float radius = kind < 9 ? 1.0f + unit() * 3.0f : 6.0f + unit() * 8.0f;
            shapes.push_back({false, cx, cy, cx, cy, radius, alpha});
        }
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        raster.Clear(0xFF336699u);
        for (const Shape& s : shapes) {
            if (s.limb) {
                raster.FillCapsule(s.ax, s.ay, s.bx, s.by, s.radius, 40, 60, 200, s.alpha);
            } else {
                raster.FillEllipse(s.ax, s.ay, s.radius, s.radius, 40, 60, 200, s.alpha);
            }
        }
        benchmark::DoNotOptimize(raster.PixelAt(960, 540));
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) {
        state.counters["ns_per_shape"] = ns / (static_cast<double>(state.iterations()) * shapes.size());
    }
}
BENCHMARK(BM_RoundShapes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The floor: SDL's software renderer clearing and presenting a 1920x1080 frame.
    std::optional<double> floor;
    if (auto program = bench::FloorProgram("sdl_floor")) {
        const bench::ChildRun run = bench::RunChild({*program, "frames", "300"}, {"SDL_VIDEODRIVER=dummy"});
        if (run.ok) floor = bench::Figure(run.output, "clear_present_us_per_frame");
    }
    if (frameMicros.count("headless")) {
        bench::PrintRatio("battle-sized frame, headless canvas", frameMicros["headless"], "us", "sdl_floor frames",
                          floor);
    }
    if (frameMicros.count("window")) {
        bench::PrintRatio("battle-sized frame, window renderer", frameMicros["window"], "us", "sdl_floor frames",
                          floor);
    }
    return 0;
}
