/*
 * Checks Skeleton and its loader, from single bones up to the rigs the game ships. The chain, pose
 * and skin tests use the arm rig and values worked out by hand. The loader tests use a temporary
 * directory, where most write a small faulty JSON file, and look at the ContentError that comes
 * back. The last two groups load real rigs from the content directory, first for the clips, events
 * and skins they must have, then to compare posed bones with a second, independent calculation.
 */
#include "engine/anim/Skeleton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnimTestRig.hpp"
#include "engine/anim/AnimationState.hpp"
#include "engine/anim/SkeletonLoader.hpp"

namespace bf {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// One pose of the arm and where it should end up in world space. The rotations replace the setup
// angles, and lowerRotation is relative to the upper bone.
struct ChainCase {
    const char* name;
    float upperRotation, lowerRotation;
    bool flipX;
    float scale;
    Vec2 upperEnd, lowerEnd;
    float lowerWorldRotation;
};
class TwoBoneChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TwoBoneChain, WorldTransformFollowsTheHierarchy) {
    const ChainCase& c = GetParam();
    Skeleton skeleton(test::ArmRig());
    skeleton.position = {1.0f, 1.0f};
    skeleton.flipX = c.flipX;
    skeleton.scale = {c.scale, c.scale};
    skeleton.bones()[1].rotation = c.upperRotation;
    skeleton.bones()[2].rotation = c.lowerRotation;
    skeleton.UpdateWorldTransform();
    const Bone& upper = skeleton.bones()[1];
    const Bone& lower = skeleton.bones()[2];
    ExpectNear(upper.WorldStart(), {1.0f, 1.0f});
    ExpectNear(upper.WorldEnd(), c.upperEnd);
    ExpectNear(lower.WorldStart(), c.upperEnd);
    ExpectNear(lower.WorldEnd(), c.lowerEnd);
    // remainder folds the difference into -180 to 180, so a full turn of 360 counts as no
    // difference.
    EXPECT_NEAR(std::remainder(lower.WorldRotation() - c.lowerWorldRotation, 360.0f), 0.0f, 1e-4f);
}

// The bones are 2 and 1 long and the arm starts at (1, 1). In RightThenUpScaled the scale of 2
// makes them 4 and 2: the upper runs from x 1 to 5, then the lower rises from y 1 to 3. In
// MirroredFacesLeft the flip turns the lower bone's step from +1 to -1, so it ends at x 0 and
// points to 180. Diagonal adds 45 and 90 for a lower bone at 135.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBoneChain,
    ::testing::Values(
        ChainCase{"UpThenRight", 90, -90, false, 1, {1, 3}, {2, 3}, 0},
        ChainCase{"MirroredFacesLeft", 90, -90, true, 1, {1, 3}, {0, 3}, 180},
        ChainCase{"RightThenUpScaled", 0, 90, false, 2, {5, 1}, {5, 3}, 90},
        ChainCase{
            "Diagonal", 45, 90, false, 1, {1 + 1.41421356f, 1 + 1.41421356f}, {1 + 0.70710678f, 1 + 2.12132034f}, 135}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonPose, ListsShapesAndPropsBackToFrontWithScaledWidthsAndTint) {
    Skeleton skeleton(test::ArmRig());
    ASSERT_TRUE(skeleton.SetSkin("black_0"));  // gives the hand a sword
    skeleton.scale = {2.0f, 2.0f};
    skeleton.UpdateWorldTransform();
    SkeletonPose pose;
    skeleton.BuildPose(pose, Color(0.5f, 1.0f, 1.0f, 1.0f));
    // Two bones with shapes and the slot's sword make three items; root has no shape and is not
    // listed.
    ASSERT_EQ(pose.items.size(), 3u);
    EXPECT_EQ(pose.items[0].bone, "lower");  // z 0
    EXPECT_EQ(pose.items[0].shape, BoneShape::Head);
    EXPECT_EQ(pose.items[1].bone, "upper");  // z 1
    EXPECT_FLOAT_EQ(pose.items[1].width, 1.0f);
    EXPECT_EQ(pose.items[1].color, Color(0.0f, 0.0f, 0.0f, 1.0f));  // black_0 body
    EXPECT_EQ(pose.items[0].color, Color(0.0f, 1.0f, 0.0f, 1.0f));  // skin from default, times tint
    EXPECT_EQ(pose.items[2].slot, "hand");
    EXPECT_EQ(pose.items[2].attachment, "sword");
    EXPECT_EQ(pose.items[2].shape, BoneShape::None);
    // metal is 80 in hex, 128 of 255, and the tint halves red: about 0.251.
    EXPECT_NEAR(pose.items[2].color.r, 0.5f * 128.0f / 255.0f, 1e-6f);
}

TEST(SkeletonSkins, NamedSkinsResolveColoursWithDefaultFallbackAndUnknownNamesAreIgnored) {
    Skeleton skeleton(test::ArmRig());
    // These references are read again after the skin changes, so they rely on SetSkin recolouring
    // the bones in place.
    const Bone& upper = skeleton.bones()[1];
    const Bone& lower = skeleton.bones()[2];
    EXPECT_EQ(skeleton.skin().name(), "default");
    EXPECT_EQ(upper.color, Color(1, 0, 0));
    EXPECT_TRUE(skeleton.slots()[0].attachment.empty());

    ASSERT_TRUE(skeleton.SetSkin("red_2"));
    EXPECT_EQ(upper.color, Color(1, 0, 0));  // red_2 has no "body": the default skin's
    EXPECT_EQ(lower.color, Color(0, 0, 1));
    EXPECT_EQ(skeleton.slots()[0].attachment, "bow");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(skeleton.SetSkin("purple_9"));
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("purple_9"), std::string::npos);
    EXPECT_EQ(skeleton.skin().name(), "red_2");
    EXPECT_EQ(lower.color, Color(0, 0, 1));
    EXPECT_EQ(skeleton.FindSkin("purple_9"), nullptr);
}

TEST(SkeletonSkins, CombinedNewSkinTakesTheNamedSkinsEntriesAndOutlivesItsSource) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    {
        // The inner scope destroys this skin before the checks below, so the skeleton has to keep
        // a copy of its own.
        Skin combined("new-skin");
        combined.AddSkin(*skeleton.FindSkin("black_0"));
        combined.AddSkin(*skeleton.FindSkin("red_2"));  // later entries win
        skeleton.SetSkin(combined);
    }
    EXPECT_EQ(skeleton.skin().name(), "new-skin");
    EXPECT_EQ(skeleton.bones()[1].color, Color(0, 0, 0));  // from black_0
    EXPECT_EQ(skeleton.bones()[2].color, Color(0, 0, 1));  // from red_2
    EXPECT_EQ(skeleton.slots()[0].attachment, "bow");      // red_2 overrides black_0's sword

    // A copied skeleton resolves into its own copy of the skin.
    Skeleton copy(skeleton);
    // Changing the source after the copy shows that the two share no skin: the copy keeps its bow.
    skeleton.SetSkin("default");
    EXPECT_EQ(copy.skin().name(), "new-skin");
    EXPECT_EQ(copy.slots()[0].attachment, "bow");
}

TEST(SkeletonSkins, SlotsToSetupPoseDropsPropOverrides) {
    Skeleton skeleton(test::ArmRig());
    ASSERT_TRUE(skeleton.SetSkin("black_0"));
    ASSERT_TRUE(skeleton.SetAttachment("hand", "shield"));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "feather"));
    EXPECT_EQ(skeleton.slots()[0].attachment, "shield");
    // Setup means what the current skin puts in the slot, here the sword of black_0, not an empty
    // hand.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots()[0].attachment, "sword");
}

// ---- loading ----

class RigFiles : public ::testing::Test {
protected:
    // The directory is named after the seed and the running test. A parameterised test's name
    // holds a slash, so its path is one level deeper, which create_directories builds. Clearing
    // first removes what an interrupted run may have left there.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("bf_anim_rigs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "rigs");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loader opens it.
        std::ofstream(root_ / "rigs" / (name + ".json")) << text;
    }
    std::filesystem::path root_;
};

struct BrokenRig {
    const char* name;
    const char* json;
    const char* field;  // expected field path ("" for a whole-file fault)
};
// RigFiles already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class MalformedRig : public RigFiles, public ::testing::WithParamInterface<BrokenRig> {};

TEST_P(MalformedRig, IsRefusedWithTheFileAndFieldNamed) {
    Write("broken", GetParam().json);
    ContentError error;
    auto data = SkeletonLoader::Load(Content(root_), "broken", &error);
    EXPECT_EQ(data, nullptr);
    // The path is given relative to the content root, so it does not depend on the temporary
    // directory.
    EXPECT_EQ(error.file, "rigs/broken.json");
    EXPECT_EQ(error.field, GetParam().field) << error.What();
    EXPECT_FALSE(error.message.empty());
    EXPECT_NE(error.What().find("rigs/broken.json"), std::string::npos);
}

// Field paths join object keys with dots and give array places in brackets, counted from 0. In
// KeyPastTheEnd the second key has time 2 in a clip of 1 s, so the path ends in rotate[1].time.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedRig,
    ::testing::Values(
        BrokenRig{"NotJson", R"({"bones": [)", ""}, BrokenRig{"NoBones", R"({"skins": {}})", "bones"},
        BrokenRig{"UnknownParent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zzz"}]})", "bones[1].parent"},
        BrokenRig{"LengthNotANumber", R"({"bones": [{"name": "a", "length": "long"}]})", "bones[0].length"},
        BrokenRig{"UnknownShape", R"({"bones": [{"name": "a", "shape": "star"}]})", "bones[0].shape"},
        BrokenRig{"SlotOnMissingBone", R"({"bones": [{"name": "a"}], "slots": [{"name": "w", "bone": "b"}]})",
                  "slots[0].bone"},
        BrokenRig{"BadColour", R"({"bones": [{"name": "a"}], "skins": {"default": {"colors": {"body": "red"}}}})",
                  "skins.default.colors.body"},
        BrokenRig{"AnimatesMissingBone",
                  R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "bones": {"leg": {}}}}})",
                  "animations.walk.bones.leg"},
        BrokenRig{"KeyPastTheEnd",
                  R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "bones": {"a": {"rotate": [
                      {"time": 0, "angle": 0}, {"time": 2, "angle": 5}]}}}}})",
                  "animations.walk.bones.a.rotate[1].time"},
        BrokenRig{"ZeroDuration", R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 0}}})",
                  "animations.walk.duration"},
        BrokenRig{"EventWithoutName",
                  R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "events": [{"time": 0.5}]}}})",
                  "animations.walk.events[0].name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigFiles, MissingRigIsAnErrorNotACrash) {
    ContentError error;
    EXPECT_EQ(SkeletonLoader::Load(Content(root_), "nobody", &error), nullptr);
    EXPECT_NE(error.What().find("rigs/nobody.json"), std::string::npos);
}

// The shipped rigs: every figure the game plays needs these animations, events and skins.
struct ShippedRig {
    const char* rig;
    // The one event of the attack clip; it has to fall strictly between the clip's start and end.
    const char* strikeEvent;
    const char* prop;
};
class ShippedRigs : public ::testing::TestWithParam<ShippedRig> {};

TEST_P(ShippedRigs, LoadWithTheAnimationsEventsAndSkinsTheGameUses) {
    ContentError error;
    auto data = SkeletonLoader::Load(Content(std::filesystem::path(BF_SOURCE_DIR) / "content"), GetParam().rig, &error);
    ASSERT_TRUE(data) << error.What();
    for (const char* name : {"idle", "walk", "run_30fr", "attack", "dead"}) {
        EXPECT_NE(data->FindAnimation(name), nullptr) << name;
    }
    const Animation* attack = data->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].data.name, GetParam().strikeEvent);
    EXPECT_GT(attack->events[0].time, 0.0f);
    EXPECT_LT(attack->events[0].time, attack->duration);
    for (const char* skin : {"default", "black_0", "red_0"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;

    Skeleton skeleton(data);
    // No skin is set here, so the prop is what a new skeleton holds in its weapon slot.
    EXPECT_EQ(skeleton.slots()[static_cast<std::size_t>(data->FindSlot("weapon"))].attachment, GetParam().prop);
    // Standing on the ground: the feet are near y = 0, the head well above.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("shinR")->WorldEnd().y, 0.0f, 0.05f);
    EXPECT_GT(skeleton.FindBone("head")->WorldEnd().y, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, ShippedRigs,
                         ::testing::Values(ShippedRig{"soldier", "hit", "sword"}, ShippedRig{"archer", "shoot", "bow"}),
                         [](const auto& info) { return std::string(info.param.rig); });

// A figure posed frame after frame (bones that keep their angle reuse last frame's trig) stands exactly where
// a pose worked out from nothing puts it, at every time of every animation, turned, mirrored and scaled.
class PoseOverTime : public ::testing::TestWithParam<const char*> {};

TEST_P(PoseOverTime, MatchesAFreshWorldTransformAtEveryFrame) {
    ContentError error;
    auto data = SkeletonLoader::Load(Content(std::filesystem::path(BF_SOURCE_DIR) / "content"), GetParam(), &error);
    ASSERT_TRUE(data) << error.What();
    ASSERT_FALSE(data->animations.empty());
    Skeleton skeleton(data);
    skeleton.position = {3.0f, -1.5f};
    SkeletonPose pose;
    // A 2 x 2 matrix and an origin: (a, c) is where the bone's x axis points, (b, d) its y axis.
    struct World {
        float a, b, c, d, x, y;
    };
    std::vector<World> fresh(data->bones.size());
    // Counts on across the animations, so the flip, turn and scale below do not start over with
    // each clip.
    int frames = 0;
    for (const Animation& animation : data->animations) {
        // Times also jump back: step 9 gives 1.053 + 0.036 = 1.089 s and step 10 gives 0.039 +
        // 0.04 = 0.079 s, before fmod brings them into the clip.
        for (int step = 0; step < 90; ++step, ++frames) {
            // Uneven steps across more than one loop, so keys are crossed, held and come round again.
            const float time =
                std::fmod(0.013f * static_cast<float>(step * step % 97) + 0.004f * step, animation.duration);
            // The periods 7, 11 and 13 share no factor, so the three settings drift against each
            // other and meet in varying combinations.
            skeleton.flipX = frames % 7 < 3;
            skeleton.rotation = frames % 11 < 5 ? 0.0f : 12.5f;
            skeleton.scale = frames % 13 < 6 ? Vec2{1.0f, 1.0f} : Vec2{1.5f, 1.5f};
            animation.Apply(skeleton, time);
            skeleton.UpdateWorldTransform();
            skeleton.BuildPose(pose);

            // The flip is a negative x scale applied before the rotation, so a turned figure is
            // mirrored along its own axis.
            const float rr = skeleton.rotation * math::Deg2Rad;
            const float sx = skeleton.flipX ? -skeleton.scale.x : skeleton.scale.x, sy = skeleton.scale.y;
            const World root{std::cos(rr) * sx, -std::sin(rr) * sy,  std::sin(rr) * sx,
                             std::cos(rr) * sy, skeleton.position.x, skeleton.position.y};
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const Bone& bone = skeleton.bones()[i];
                // The parent's entry must already hold this frame's result, so bones have to be
                // listed after their parents.
                const World& p = bone.parent >= 0 ? fresh[static_cast<std::size_t>(bone.parent)] : root;
                const float r = bone.rotation * math::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
                const float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
                // Parent times local; the bone's own offset goes through the parent's matrix, so
                // its position turns, mirrors and scales with the parent.
                fresh[i] = {p.a * la + p.b * lc,
                            p.a * lb + p.b * ld,
                            p.c * la + p.d * lc,
                            p.c * lb + p.d * ld,
                            p.a * bone.x + p.b * bone.y + p.x,
                            p.c * bone.x + p.d * bone.y + p.y};
                const World& w = fresh[i];
                const float length = bone.data->length;
                const std::string where =
                    std::string(animation.name) + " at " + std::to_string(time) + ", bone " + bone.data->name;
                EXPECT_NEAR(bone.worldX, w.x, 1e-5f) << where;
                EXPECT_NEAR(bone.worldY, w.y, 1e-5f) << where;
                // The end lies length units along the x axis (a, c), which already carries the
                // scale.
                EXPECT_NEAR(bone.WorldEnd().x, w.a * length + w.x, 1e-5f) << where;
                EXPECT_NEAR(bone.WorldEnd().y, w.c * length + w.y, 1e-5f) << where;
            }
            for (const PoseItem& item : pose.items) {
                const int index = data->FindBone(std::string(item.bone));
                ASSERT_GE(index, 0);
                const World& w = fresh[static_cast<std::size_t>(index)];
                // The angle is read from the world x axis instead of by adding up rotations, so a
                // mirrored bone is covered too: an axis of (-1, 0) gives 180.
                const float expected = std::atan2(w.c, w.a) * math::Rad2Deg;
                EXPECT_NEAR(std::remainder(item.Rotation() - expected, 360.0f), 0.0f, 1e-3f) << item.bone;
                EXPECT_NEAR(item.start.x, w.x, 1e-5f) << item.bone;
                EXPECT_NEAR(item.start.y, w.y, 1e-5f) << item.bone;
            }
            // EXPECT does not stop the test; without this, one wrong transform could be reported
            // again for hundreds of frames.
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rigs, PoseOverTime, ::testing::Values("soldier", "archer", "unit_giant", "zombie_run", "hero"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bf
