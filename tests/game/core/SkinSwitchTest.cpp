/*
 * Checks that changing a figure's skin also refreshes its slots and pose, first on a bare skeleton
 * and then on a component in a scene. The tests share a small JSON rig, parsed afresh on each call
 * to Rig. They start from one troop skin, call GameExtension::SetSkin and read back the skin name,
 * colours, attachments and bone rotation. A name that is not in the rig must leave the earlier
 * look in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonCache.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "game/core/GameExtension.hpp"

namespace {

// One arm bone, a hand slot, a default look and two troop skins; "raise" turns the arm over one second.
const char* kRig = R"({
  "bones": [ { "name": "root" },
             { "name": "arm", "parent": "root", "length": 2, "shape": "limb", "width": 0.4, "color": "body" } ],
  "slots": [ { "name": "hand", "bone": "arm", "color": "metal", "width": 0.1 } ],
  "skins": {
    "default": { "colors": { "body": "#ffffff", "metal": "#808080" } },
    "black_0": { "colors": { "body": "#101010" }, "attachments": { "hand": "sword" } },
    "black_2": { "colors": { "body": "#202020", "metal": "#ffd700" }, "attachments": { "hand": "axe" } }
  },
  "animations": {
    "raise": { "duration": 1.0,
               "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } }
  }
})";

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A failed
// parse therefore still returns, and the tests that build a skeleton directly assert the pointer
// first.
std::shared_ptr<const bf::SkeletonData> Rig() {
    bf::ContentError error;
    auto data = bf::SkeletonLoader::Parse(nlohmann::json::parse(kRig), "arm", "rigs/arm.json", &error);
    EXPECT_TRUE(data) << error.What();
    return data;
}

TEST(GameExtensionSetSkin, WearsACombinedSkinResetsTheSlotsAndKeepsTheAnimatedPose) {
    auto data = Rig();
    ASSERT_TRUE(data);
    bf::Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin("black_0"));
    bf::AnimationState state(data);
    state.SetAnimation(0, "raise", true);
    // Half of the one-second turn from 0 to 90 degrees puts the arm at 45, the angle expected
    // again after the skin change.
    state.Update(0.5f);
    state.Apply(skeleton);
    skeleton.SetAttachment("hand", "");  // a prop hidden by hand...
    skeleton.FindBone("arm")->rotation = 0.0f;  // ...and a pose disturbed since the last update

    GameExtension::SetSkin(skeleton, &state, "black_2");

    // The skin worn is a combined one with its own name, not the rig's black_2. Its body colour
    // comes from black_2, whose gold metal also wins over the default skin's grey.
    EXPECT_EQ(skeleton.skin().name(), "new-skin");
    EXPECT_EQ(skeleton.skin().FindColor("body"), bf::Color::Hex(0x202020));
    EXPECT_EQ(skeleton.slots()[0].attachment, "axe") << "slots go back to the setup pose of the new skin";
    EXPECT_EQ(skeleton.slots()[0].color, bf::Color::Hex(0xffd700));
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45.0f, 0.01f) << "the current animation is applied again";
}

TEST(GameExtensionSetSkin, AnUnknownSkinLeavesTheFigureAsItWas) {
    auto data = Rig();
    ASSERT_TRUE(data);
    bf::Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin("black_0"));
    // The animation state may be null, in which case there is no pose to apply again.
    GameExtension::SetSkin(skeleton, nullptr, "black_9");
    EXPECT_EQ(skeleton.skin().name(), "black_0");
    EXPECT_EQ(skeleton.slots()[0].attachment, "sword");
}

TEST(GameExtensionSetSkin, AFigureInTheWorldKeepsTheSkinForCopiesMadeLater) {
    bf::Engine engine;
    auto& cache = engine.AddService(std::make_unique<bf::SkeletonCache>());
    cache.Add(Rig());
    engine.scenes().Register("Field", [](bf::Scene&) {});
    engine.scenes().LoadNow(0);
    bf::GameObject* go = engine.ActiveScene().CreateGameObject("Soldier");
    auto* figure = go->AddComponent<bf::SkeletonAnimation>("arm", "black_0");
    ASSERT_TRUE(figure->IsValid());

    GameExtension::SetSkin(*figure, "black_2");
    EXPECT_EQ(figure->skeleton()->skin().name(), "new-skin");
    EXPECT_EQ(figure->skeleton()->slots()[0].attachment, "axe");
    // The component records the name that was asked for, not "new-skin", because only the former
    // can be looked up in the rig when a copy is built.
    EXPECT_EQ(figure->skinName, "black_2");

    GameExtension::SetSkin(*figure, "black_9");
    EXPECT_EQ(figure->skinName, "black_2");
    EXPECT_EQ(figure->skeleton()->slots()[0].attachment, "axe");
}

}  // namespace
