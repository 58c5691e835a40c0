// A figure drawn from its pose: limbs as strokes, a round head, a prop, mirrored by flipX.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonCache.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SkeletonRenderer.hpp"

namespace bf {
namespace {

// A post 2 units tall with a head on top and a shield held out to the right at mid-height.
const char* kRig = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "length": 2, "rotation": 90, "shape": "limb", "width": 0.4, "color": "body" },
    { "name": "head", "parent": "body", "x": 2, "length": 0.6, "shape": "head", "width": 0.6, "color": "skin" },
    { "name": "arm", "parent": "body", "x": 1, "rotation": -90, "length": 1, "shape": "none" }
  ],
  "slots": [ { "name": "offhand", "bone": "arm", "attachment": "shield", "color": "shield", "z": 5 } ],
  "skins": { "default": { "colors": { "body": "#ff0000", "skin": "#00ff00", "shield": "#0000ff" } } }
})";

TEST(SkeletonRenderer, DrawsLimbsHeadAndPropsWhereThePosePutsThem) {
    Engine engine;
    ContentError error;
    auto rig = SkeletonLoader::Parse(nlohmann::json::parse(kRig), "post", "post.json", &error);
    ASSERT_TRUE(rig);
    SkeletonCache::Of(engine).Add(rig);
    auto& system = engine.AddService(std::make_unique<RenderSystem>(engine, Renderer::CreateHeadless()));
    system.presentEachFrame = false;
    auto* cam = engine.ActiveScene().CreateGameObject("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;  // 100 px per unit
    cam->backgroundColor = Color::Black();
    GameObject* figure = engine.ActiveScene().CreateGameObject("Figure");
    auto* anim = figure->AddComponent<SkeletonAnimation>("post");
    ASSERT_TRUE(anim->IsValid());
    figure->AddComponent<SkeletonRenderer>();

    engine.Frame(0.02f);
    Renderer& r = system.renderer();
    ASSERT_TRUE(r.SavePng((std::filesystem::temp_directory_path() / "bf-skeleton.png").string()));
    EXPECT_EQ(r.ReadPixel(960, 540 - 50), (Pixel{255, 0, 0, 255}));   // body at world (0, 0.5)
    EXPECT_EQ(r.ReadPixel(960 + 30, 540 - 50), (Pixel{0, 0, 0, 255})); // 0.4 wide: x = 0.3 is outside
    EXPECT_EQ(r.ReadPixel(960, 540 - 230), (Pixel{0, 255, 0, 255}));  // head centred at (0, 2.3)
    EXPECT_GT(r.ReadPixel(960 + 50 + 30, 540 - 100).b, 200);          // shield face, right of the body
    EXPECT_LT(r.ReadPixel(960 - 50 - 30, 540 - 100).b, 50);

    anim->flipX = true;
    engine.Frame(0.02f);
    EXPECT_GT(r.ReadPixel(960 - 50 - 30, 540 - 100).b, 200);  // the shield moved to the left
    EXPECT_LT(r.ReadPixel(960 + 50 + 30, 540 - 100).b, 50);
}

}  // namespace
}  // namespace bf
