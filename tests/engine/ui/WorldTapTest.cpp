/*
 * Checks how a tap reaches components in the world through a collider, alongside the drag surface
 * and the UI. A tap on the statue's collider calls OnPointerTap with the world point, and the
 * surface hears the press as well. A button above the statue keeps the tap from both.
 */
#include "UiTestScene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"

namespace bf::test {
namespace {

class TapRecorder : public Component {
    BF_COMPONENT(TapRecorder)
public:
    // Borrowed from the fixture, and must be set before the first tap because OnPointerTap does
    // not check it for null.
    std::vector<Vec2>* taps = nullptr;
    void OnPointerTap(Vec2 worldPoint) override { taps->push_back(worldPoint); }
};

class WorldTaps : public UiScene {
protected:
    void SetUp() override {
        engine.AddService(std::make_unique<PhysicsWorld>());
        scene().CreateGameObject("Camera")->AddComponent<Camera>();  // origin, 100 pixels a unit
        statue = scene().CreateGameObject("Statue");
        statue->transform().localPosition = {3, 0};
        statue->AddComponent<BoxCollider2D>(Vec2{2, 2});
        recorder = statue->AddComponent<TapRecorder>();
        recorder->taps = &taps;
        WorldSurface(surface);
        Frame();
    }
    // Inverse of the default camera's view, with y flipped: world (3.5, 0.5) becomes screen (1310,
    // 490).
    static Vec2 Screen(Vec2 world) { return {960 + world.x * 100, 540 - world.y * 100}; }
    GameObject* statue = nullptr;
    TapRecorder* recorder = nullptr;
    std::vector<Vec2> taps;
    SurfaceLog surface;
};

TEST_F(WorldTaps, TapOnAColliderReachesItsObjectsComponents) {
    Tap(Screen({3.5f, 0.5f}));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_NEAR(taps[0].x, 3.5f, 1e-4f);
    EXPECT_NEAR(taps[0].y, 0.5f, 1e-4f);
    EXPECT_EQ(surface.touches, 1);  // the press also touched the battlefield

    Tap(Screen({0, 0}));  // beside the statue
    EXPECT_EQ(taps.size(), 1u);

    // Both ends lie inside the statue's box (x 2 to 4, y -1 to 1), so it is the 100 pixel movement
    // that rules out a tap.
    DragPath(Screen({3.5f, 0.5f}), Screen({2.5f, 0.5f}), 4);  // a drag is not a tap
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_EQ(surface.ends, 1);

    // The collider stays in place, but a disabled component no longer gets the tap.
    recorder->SetEnabled(false);
    Tap(Screen({3.5f, 0.5f}));
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(WorldTaps, UiOverTheColliderTakesTheTap) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {1200, 400, 200, 200}, &clicks);  // over world x 2.4..4.4, y -0.6..1.4
    Tap(Screen({3.5f, 0.5f}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(surface.heardNothing());
}

}  // namespace
}  // namespace bf::test
