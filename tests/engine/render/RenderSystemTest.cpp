// The render service: registration, sorting and a world drawn through the camera.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace bf {
namespace {

class World : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = Renderer::CreateHeadless();
        ASSERT_TRUE(r);
        system = &engine.AddService(std::make_unique<RenderSystem>(engine, std::move(r)));
        auto* cam = engine.ActiveScene().CreateGameObject("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5.4f;  // 100 px per unit, world origin at the canvas centre
        cam->backgroundColor = Color(0, 0, 0);
    }
    ShapeRenderer* Square(const char* name, Vec2 at, Color color, std::string layer = "Default", int order = 0) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->transform().localPosition = at;
        auto* s = go->AddComponent<ShapeRenderer>();
        s->Add(Shape::Rect({0, 0}, {2, 2}, color));
        s->sortingLayer = std::move(layer);
        s->sortingOrder = order;
        return s;
    }
    Engine engine;
    RenderSystem* system = nullptr;
};

TEST_F(World, SortsByLayerThenOrderThenRegistration) {
    auto* fg = Square("fg", {}, Color(1, 0, 0), "Foreground");
    auto* unitsLate = Square("unitsLate", {}, Color(0, 1, 0), "Units", 5);
    auto* units1 = Square("units1", {}, Color(0, 0, 1), "Units", 0);
    auto* units2 = Square("units2", {}, Color(1, 1, 0), "Units", 0);
    auto* bg = Square("bg", {}, Color(1, 1, 1), "Background", 100);
    auto* unknown = Square("unknown", {}, Color(1, 0, 1), "NoSuchLayer");  // sorts as Default
    const std::vector<Renderable*> want{bg, unknown, units1, units2, unitsLate, fg};
    EXPECT_EQ(system->DrawOrder(), want);

    // Disabled or inactive renderables leave the list; coming back keeps the registration tie-break.
    units1->SetEnabled(false);
    fg->gameObject().SetActive(false);
    EXPECT_EQ(system->DrawOrder(), (std::vector<Renderable*>{bg, unknown, units2, unitsLate}));
    units1->SetEnabled(true);
    EXPECT_EQ(system->DrawOrder(), (std::vector<Renderable*>{bg, unknown, units2, units1, unitsLate}));

    engine.Destroy(&bg->gameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(system->DrawOrder(), (std::vector<Renderable*>{unknown, units2, units1, unitsLate}));
    EXPECT_EQ(system->RegisteredCount(), 4);  // fg left when deactivated, bg when destroyed
}

TEST_F(World, DrawsShapesThroughTheCameraWithTheLaterOnTop) {
    Square("back", {0, 0}, Color(1, 0, 0), "Default", 0);
    Square("front", {1, 1}, Color(0, 0, 1), "Default", 1);  // overlaps the back square's top-right quarter
    int overlayCalls = 0;
    Subscription overlay = system->AddOverlay([&](Renderer& r) {
        ++overlayCalls;
        r.FillRect({0, 0, 50, 50}, Color(0, 1, 0));
    });
    system->presentEachFrame = false;
    engine.Frame(0.02f);
    Renderer& r = system->renderer();
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(r.ReadPixel(960 - 50, 540 + 50), (Pixel{255, 0, 0, 255}));   // back square, world (-0.5, -0.5)
    EXPECT_EQ(r.ReadPixel(960 + 50, 540 - 50), (Pixel{0, 0, 255, 255}));   // both: the front wins
    EXPECT_EQ(r.ReadPixel(960 + 150, 540 - 150), (Pixel{0, 0, 255, 255})); // front only, world (1.5, 1.5)
    EXPECT_EQ(r.ReadPixel(960 - 150, 540), (Pixel{0, 0, 0, 255}));         // background colour
    EXPECT_EQ(r.ReadPixel(10, 10), (Pixel{0, 255, 0, 255}));               // overlay, in canvas pixels
    overlay.Reset();
    engine.Frame(0.02f);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(r.ReadPixel(10, 10), (Pixel{0, 0, 0, 255}));
}

}  // namespace
}  // namespace bf
