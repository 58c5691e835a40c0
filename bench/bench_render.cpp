// Headless drawing cost at 1920x1080: a battle-sized frame (200 rig figures, 60 particle systems, 100 UI
// elements) against the same frame with nothing drawn (the floor), and text with a warm glyph cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SkeletonRenderer.hpp"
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

World MakeWorld(bool populate) {
    World w;
    w.engine = std::make_unique<bf::Engine>(1);
    bf::Engine& e = *w.engine;
    e.AddService(std::make_unique<bf::SkeletonCache>(std::string(BF_SOURCE_DIR) + "/content"));
    auto renderer = bf::Renderer::CreateHeadless();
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
    for (auto _ : state) {
        w.engine->Frame(kFrame);
        w.render->DrawFrame();
        benchmark::DoNotOptimize(w.render->renderer().ReadPixel(960, 540));
    }
    state.counters["triangles"] = w.render->renderer().stats().triangles;
    state.counters["batches"] = w.render->renderer().stats().batches;
}
BENCHMARK(BM_BattleSizedFrame)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
