/*
 * Checks the SkeletonAnimation component inside a running engine: rig data shared between figures,
 * time scales, copying, and a rig that cannot be found. The fixture registers the cache, Spawn
 * puts a figure in the active scene, and Frames drives the engine so that the component updates
 * its own state; nothing here calls Update or Apply by hand. The tests play rigs from the content
 * directory, so their expected counts depend on those clips' lengths and events.
 */
#include "engine/anim/SkeletonAnimation.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Core.hpp"

namespace bf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, and the cache is in place before a
    // test spawns its first figure.
    SkeletonAnimationTest() {
        engine.AddService(std::make_unique<SkeletonCache>(std::filesystem::path(BF_SOURCE_DIR) / "content"));
    }
    SkeletonAnimation* Spawn(const char* name, const char* rig = "soldier") {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        return go->AddComponent<SkeletonAnimation>(rig);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Engine engine;
};

TEST_F(SkeletonAnimationTest, FiguresOfOneRigShareItsDataAndDeliverEventsThroughTheFrame) {
    SkeletonAnimation* a = Spawn("A");
    SkeletonAnimation* b = Spawn("B");
    ASSERT_TRUE(a->IsValid());
    EXPECT_EQ(&a->skeleton()->data(), &b->skeleton()->data());
    EXPECT_NE(a->skeleton(), b->skeleton());

    int hits = 0, completes = 0;
    auto onEvent = a->state()->event.Subscribe([&](TrackEntry& e, const EventData& ev) {
        EXPECT_EQ(e.AnimationName(), "attack");
        if (ev.name == "hit") ++hits;
    });
    auto onComplete = a->state()->complete.Subscribe([&](TrackEntry&) { ++completes; });
    a->SetAnimation(0, "attack", true);  // 0.8 s, "hit" at 0.4
    // hit falls at 0.4 and again at 0.8 + 0.4 = 1.2; the loop ends at 0.8, and the next end at 1.6
    // is not reached.
    Frames(90);                          // 1.5 s
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonAnimationTest, FrozenFigureStaysStillWhileItsInstantiatedCopyAnimatesOnItsOwn) {
    SkeletonAnimation* original = Spawn("Soldier");
    original->flipX = true;
    auto originalEntry = original->SetAnimation(0, "walk", true);
    // This one frame leaves the original at a track time of one kFrame, the value it must still
    // show after the freeze.
    Frames(1);
    original->timeScale = 0.0f;
    const float thighBefore = original->skeleton()->FindBone("thighR")->rotation;

    GameObject* copyObject = engine.Instantiate(original->gameObject(), Vec2{5.0f, 0.0f});
    auto* copy = copyObject->GetComponent<SkeletonAnimation>();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsValid());
    EXPECT_TRUE(copy->flipX);
    EXPECT_FLOAT_EQ(copy->timeScale, 0.0f);
    EXPECT_NE(copy->skeleton(), original->skeleton());
    EXPECT_NE(copy->state(), original->state());
    EXPECT_EQ(copy->state()->GetCurrent(0), nullptr);  // a fresh state: nothing plays until told
    // The copy took over the zero scale too, so without this line its walk would stay at time 0.
    copy->timeScale = 1.0f;
    auto copyEntry = copy->SetAnimation(0, "walk", true);

    Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(originalEntry->trackTime(), kFrame);
    EXPECT_FLOAT_EQ(original->skeleton()->FindBone("thighR")->rotation, thighBefore);
    EXPECT_NEAR(copyEntry->trackTime(), 0.2f, 1e-4f);
    EXPECT_NE(copy->skeleton()->FindBone("thighR")->rotation, thighBefore);
    EXPECT_EQ(original->state()->GetCurrent(0), originalEntry);

    // The pose follows the copy's own transform.
    const SkeletonPose& pose = copy->Pose();
    ASSERT_FALSE(pose.items.empty());
    EXPECT_TRUE(pose.flipX);
    EXPECT_NEAR(copy->skeleton()->bones()[0].worldX, 5.0f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, PausedGameFreezesEveryFigure) {
    SkeletonAnimation* figure = Spawn("Soldier");
    auto entry = figure->SetAnimation(0, "idle", true);
    engine.time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(entry->trackTime(), 0.0f);
    // 30 frames are 0.5 s of real time, doubled to 1.0 s of animation; nothing is made up for the
    // paused frames.
    engine.time().timeScale = 2.0f;
    Frames(30);
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, MissingRigLeavesAnInertFigure) {
    // The missing file is reported while the component is being added, so the capture has to
    // surround Spawn.
    testing::internal::CaptureStderr();
    SkeletonAnimation* figure = Spawn("Ghost", "no_such_rig");
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("rigs/no_such_rig.json"), std::string::npos);
    EXPECT_FALSE(figure->IsValid());
    EXPECT_EQ(figure->SetAnimation(0, "idle", true), nullptr);
    Frames(3);
    EXPECT_TRUE(figure->Pose().items.empty());
}

}  // namespace
}  // namespace bf
