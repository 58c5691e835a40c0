// Drawing cost at 1920x1080, on the headless canvas and through the window's renderer (SDL's dummy video
// driver here: the window path drawn in software, as in a window without a graphics device):
//   - the game's own screens, reached as a player reaches them: the first battle (its map, statues, HUD and
//     the lesson's mask), the home menu, a 50-a-side fight on each map, a zombie night; only the drawing of
//     each frame is timed, the game's own frame runs between (untimed);
//   - a made-up battle-sized frame (200 rig figures, 60 particle systems, 100 UI elements), the fillers
//     alone on a frame's worth of shapes, and text with a warm glyph cache.
// Every frame figure is held against the bare SDL program clearing and presenting a 1920x1080 frame.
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
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/content/Content.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/services/HouseAdOverlay.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    std::unique_ptr<bf::Engine> engine;
    bf::RenderSystem* render = nullptr;
};

// Microseconds per frame by benchmark name, for the ratio lines printed at the end.
std::map<std::string, double> frameMicros;

// The headless canvas, or the renderer of a 1920x1080 window (on SDL's dummy video driver here: drawn in
// software into the window's surface, the path a window without a graphics device takes).
std::unique_ptr<bf::Renderer> MakeRenderer(bool windowed) {
    bf::WindowOptions window;
    window.width = bf::Renderer::LogicalWidth;
    window.height = bf::Renderer::LogicalHeight;
    window.vsync = false;
    return windowed ? bf::Renderer::CreateWindowed(window) : bf::Renderer::CreateHeadless();
}

World MakeWorld(bool populate, bool windowed = false) {
    World w;
    w.engine = std::make_unique<bf::Engine>(1);
    bf::Engine& e = *w.engine;
    e.AddService(std::make_unique<bf::SkeletonCache>(std::string(BF_SOURCE_DIR) + "/content"));
    auto renderer = MakeRenderer(windowed);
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

// ---- the game's own screens ----

// The whole game on an in-memory profile, drawn by a headless canvas or a window's renderer.
class GameRun {
public:
    explicit GameRun(bool windowed) {
        content_ = std::make_unique<bf::Content>(std::string(BF_SOURCE_DIR) + "/content");
        engine_ = std::make_unique<bf::Engine>(7);
        bf::Engine& e = *engine_;
        e.clock().Set(bf::LocalDateTime{2026, 12, 22, 10, 0, 0});
        e.AddService(std::make_unique<bf::PhysicsWorld>());
        e.AddService(std::make_unique<bf::Screen>());
        e.AddService(std::make_unique<bf::TweenManager>(e));
        e.AddService(std::make_unique<bf::Input>(e));
        e.AddService(std::make_unique<bf::SkeletonCache>(std::string(BF_SOURCE_DIR) + "/content"));
        auto renderer = MakeRenderer(windowed);
        if (!renderer) return;
        render_ = &e.AddService(std::make_unique<bf::RenderSystem>(e, std::move(renderer)));
        render_->drawEachFrame = false;  // each measured frame draws once, explicitly
        windowed_ = windowed;
    }
    ~GameRun() {
        session_.reset();
        engine_.reset();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bf::MemoryStore store{"bench profile"};

    bool Start() {
        if (!render_) return false;
        session_ = std::make_unique<GameSession>(*engine_, store);
        GameContext context;
        context.content = content_.get();
        context.quit = [](int) {};
        context.adsFillRate = 0.0;  // no full-screen house ad stops the game
        GameScenes::Register(*engine_, context);
        engine_->scenes().LoadNow(0);
        return true;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_->Frame(kFrame);
    }
    std::string SceneName() { return engine_->ActiveScene().name(); }
    bool Click(const std::string& path) {
        bf::GameObject* go = engine_->ActiveScene().Find(path);
        auto* button = go ? go->GetComponent<bf::Button>() : nullptr;
        if (!button) return false;
        button->onClick.Invoke();
        Run(kFrame);
        return true;
    }
    // One frame drawn (and shown, in a window); the game's own frame before it is not timed.
    double DrawnFrameMicros() {
        engine_->Frame(kFrame);
        const auto start = std::chrono::steady_clock::now();
        render_->DrawFrame();
        if (windowed_) {
            render_->renderer().Present();
        } else {
            benchmark::DoNotOptimize(render_->renderer().ReadPixel(960, 540));
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    bf::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<bf::Content> content_;
    std::unique_ptr<bf::Engine> engine_;
    std::unique_ptr<GameSession> session_;
    bf::RenderSystem* render_ = nullptr;
    bool windowed_ = false;
};

// The profile of a returning player at a level, with gold and diamonds to spend.
void Returning(GameRun& run, int level) {
    run.store.SetInt("level", level);
    run.store.SetInt("completed_level", level);
    run.store.SetInt("total_gold", 5000);
    run.store.SetInt("total_diamond", 500);
}

// A fresh start through the boot (and the app-open house ad, when one came) to the home menu.
bool ToMenu(GameRun& run) {
    if (!run.Start()) return false;
    run.Run(3.2);
    for (int i = 0; i < 20 && run.SceneName() != "Menu"; ++i) {
        HouseAdOverlay::Get(run.engine()).OnCloseButtonClicked();
        run.Run(0.5);
    }
    return run.SceneName() == "Menu";
}

bool FirstBattle(GameRun& run) {
    if (!run.Start()) return false;
    run.Run(4.0);  // a new player's start opens the first battle and its lesson
    return run.SceneName() == "Level";
}

bool Menu(GameRun& run) {
    Returning(run, 5);
    return ToMenu(run) && (run.Run(2.0), true);
}

// 50 swordsmen, spearmen and archers a side meeting in the middle of the field of the level's map, as the
// battle benchmark sets them up.
bool FullBattle(GameRun& run, int level) {
    Returning(run, level);
    if (!ToMenu(run) || !run.Click("MenuCanvas/mainContent/OnBattleClick") ||
        !run.Click("MenuCanvas/modeSelection/SelectOnClick_0")) {
        return false;
    }
    run.Run(3.1);
    InGameCanvas* hud = InGameCanvas::instance.Get();
    PlayerController* player = hud ? hud->playerController.Get() : nullptr;
    EnemyController* enemy = hud ? hud->enemyController.Get() : nullptr;
    if (run.SceneName() != "Level" || !player || !enemy) return false;
    for (int i = 0; i < 50; ++i) {
        static constexpr int types[] = {0, 2, 4};
        const int type = types[i % 3];
        const float y = -4.0f + static_cast<float>(i % 10) * 0.5f;
        if (!player->troopTemplate[type]) return false;
        bf::GameObject* go = run.engine().Instantiate(*player->troopTemplate[type], bf::Vec2{-3.0f - (i / 10), y},
                                                      &player->transform());
        player->spawnedTroops.emplace_back(go->GetComponent<CharacterController2D>());
        go->GetComponent<Health>()->healthPoints = 1e9f;
        CharacterController2D* theirs = enemy->PlaceTroop(type, enemy->GetHomePos());
        if (!theirs) return false;
        theirs->transform().SetPosition({3.0f + (i / 10), y});
        theirs->GetHealth()->healthPoints = 1e9f;
    }
    run.Run(kFrame);
    player->OnAttackButtonClicked();
    enemy->SetArmyStatus(ArmyStatus::Attack);
    run.Run(3.0);  // the lines meet
    return true;
}

// A night on the fence with its survivors, swordsmen and archers bought against the zombies.
bool ZombieNight(GameRun& run) {
    run.store.SetInt("zombie_fence_state", 4);
    Returning(run, 12);
    run.store.SetInt("completed_level", 11);
    if (!ToMenu(run) || !run.Click("MenuCanvas/mainContent/OnBattleClick") ||
        !run.Click("MenuCanvas/modeSelection/SelectOnClick_1")) {
        return false;
    }
    run.Run(2.1);
    if (!run.Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick") || run.SceneName() != "Level_Zombie") {
        return false;
    }
    run.Run(3.0);
    InGameCanvas* hud = InGameCanvas::instance.Get();
    if (hud && hud->playerController.Get()) hud->playerController.Get()->coins = 3000.0f;
    for (int i = 0; i < 4; ++i) {
        run.Click("*/BuyTroopUI/BuyTroop_0");
        run.Click("*/BuyTroopUI/BuyTroop_4");
    }
    run.Run(8.0);
    return true;
}

struct GameScreen {
    const char* name;
    bool (*reach)(GameRun&);
};
const GameScreen kScreens[] = {
    {"first battle", FirstBattle},
    {"home menu", Menu},
    {"50 a side, grassland", [](GameRun& r) { return FullBattle(r, 5); }},
    {"50 a side, meadow", [](GameRun& r) { return FullBattle(r, 15); }},
    {"50 a side, fog", [](GameRun& r) { return FullBattle(r, 25); }},
    {"50 a side, snow", [](GameRun& r) { return FullBattle(r, 35); }},
    {"50 a side, lava", [](GameRun& r) { return FullBattle(r, 45); }},
    {"zombie night", ZombieNight},
};

// Arguments: the screen's index, 1 for the window's renderer.
void BM_GameScreen(benchmark::State& state) {
    const GameScreen& screen = kScreens[state.range(0)];
    const bool windowed = state.range(1) != 0;
    GameRun run(windowed);
    if (!screen.reach(run)) {
        state.SkipWithError((std::string("could not reach the ") + screen.name).c_str());
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const double us = run.DrawnFrameMicros();
        total += us;
        state.SetIterationTime(us / 1e6);
    }
    if (state.iterations() > 0) {
        frameMicros[std::string(windowed ? "window: " : "canvas: ") + screen.name] =
            total / static_cast<double>(state.iterations());
    }
    state.SetLabel(screen.name);
}
BENCHMARK(BM_GameScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kScreens)) - 1, 1), {0, 1}})
    ->UseManualTime()
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond);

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
    for (const char* way : {"canvas: ", "window: "}) {
        for (const GameScreen& screen : kScreens) {
            const std::string key = std::string(way) + screen.name;
            if (frameMicros.count(key)) bench::PrintRatio(key.c_str(), frameMicros[key], "us", "sdl_floor frames", floor);
        }
    }
    return 0;
}
