// The camera's mapping between world units (+y up) and the 1920x1080 canvas (+y down), and following.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"

namespace bf {
namespace {

// Checks Camera through real engine objects, with no renderer involved. The first test places the
// camera by its transform and compares projected points with hand-computed pixels, then inverts
// the mapping at a less even zoom. The second covers which camera a scene reports as main, and the
// third steps the engine so that following can move the camera's transform. Each test builds its
// own Engine, so no state carries over.
TEST(Camera, MapsWorldToScreenAndBack) {
    Engine engine;
    GameObject* go = engine.ActiveScene().CreateGameObject("Main Camera");
    go->transform().localPosition = {10, 2};
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;  // 100 px per unit

    // orthographicSize is half the visible height in units: 1080 / (2 * 5.4) = 100.
    EXPECT_NEAR(cam->PixelsPerUnit(), 100.0f, 1e-4f);
    const Vec2 centre = cam->WorldToScreen({10, 2});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 540, 1e-3f);
    const Vec2 upRight = cam->WorldToScreen({11, 3});  // up in the world is up on screen (smaller y)
    EXPECT_NEAR(upRight.x, 1060, 1e-3f);
    EXPECT_NEAR(upRight.y, 440, 1e-3f);

    cam->orthographicSize = 3.7f;
    for (Vec2 w : {Vec2{0, 0}, Vec2{-7.25f, 13.5f}, Vec2{10, 2}, Vec2{1e3f, -40}}) {
        const Vec2 back = cam->ScreenToWorld(cam->WorldToScreen(w));
        // The tolerance grows with the coordinate because float error does: for x = 1000 it is 1
        // unit, near zero it stays 0.001.
        EXPECT_NEAR(back.x, w.x, 1e-3f * std::max(1.0f, std::fabs(w.x)));
        EXPECT_NEAR(back.y, w.y, 1e-3f * std::max(1.0f, std::fabs(w.y)));
    }
    const RectF view = cam->WorldViewRect();
    EXPECT_NEAR(view.h, 7.4f, 1e-4f);
    EXPECT_NEAR(view.w, 7.4f * 16 / 9, 1e-3f);
    const Vec2 corner = cam->ScreenToWorld({0, 1080});  // bottom-left of the canvas
    EXPECT_NEAR(corner.x, view.x, 1e-3f);
    EXPECT_NEAR(corner.y, view.y, 1e-3f);
}

TEST(Camera, MainIsTheFirstActiveEnabledFlaggedCamera) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    auto* minimap = scene.CreateGameObject("Minimap")->AddComponent<Camera>();
    minimap->isMain = false;
    auto* off = scene.CreateGameObject("Off")->AddComponent<Camera>();
    off->gameObject().SetActive(false);
    auto* main = scene.CreateGameObject("Main")->AddComponent<Camera>();
    // The minimap was created first but is not flagged, and the second camera's object is
    // inactive, so the third wins.
    EXPECT_EQ(Camera::Main(scene), main);
    main->SetEnabled(false);
    // There is no fallback to the unflagged or inactive camera; callers must handle null.
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(Camera, FollowsItsTargetSnappingOrEasing) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject* target = scene.CreateGameObject("Hero");
    target->transform().localPosition = {20, 4};
    auto* cam = scene.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->followTarget = &target->transform();
    cam->followY = false;
    engine.Frame(0.02f);
    EXPECT_EQ(cam->transform().position(), Vec2(20, 0));  // snapped on x only

    cam->followSmoothing = 5.0f;
    target->transform().localPosition = {30, 4};
    engine.Frame(0.02f);
    const float x1 = cam->transform().position().x;
    EXPECT_GT(x1, 20.0f);
    EXPECT_LT(x1, 30.0f);
    // 200 frames of 0.02 are 4 seconds of easing, enough to close the 10-unit gap to within 0.01.
    for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(cam->transform().position().x, 30.0f, 1e-2f);

    engine.Destroy(target);
    engine.Frame(0.02f);
    engine.Frame(0.02f);  // a gone target leaves the camera where it is
    EXPECT_NEAR(cam->transform().position().x, 30.0f, 1e-2f);
}

}  // namespace
}  // namespace bf
