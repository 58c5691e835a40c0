/*
 * Checks how AnimationState turns elapsed time into poses and callbacks: loops, speed, several
 * tracks, queued clips and changes made from inside a handler. Most tests run the arm rig through
 * Play and compare the Recorder's log or counts with times worked out from the rig's events.
 * Update advances the tracks, Apply poses the skeleton and DeliverEvents calls the listeners, so a
 * handler runs after that frame's pose is set. The frame lengths decide whether an event falls
 * inside a step or exactly on its edge.
 */
#include "engine/anim/AnimationState.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimTestRig.hpp"
#include "engine/anim/Skeleton.hpp"

namespace bf {
namespace {

// Records everything the state delivers as "<animation>:<event>" or "<animation>:complete".
struct Recorder {
    std::vector<std::string> log;
    Subscription onEvent, onComplete;
    // Both lambdas hold this, so a recorder has to stay at the address it was built at.
    explicit Recorder(AnimationState& state) {
        onEvent = state.event.Subscribe(
            [this](TrackEntry& e, const EventData& ev) { log.push_back(e.AnimationName() + ":" + ev.name); });
        onComplete =
            state.complete.Subscribe([this](TrackEntry& e) { log.push_back(e.AnimationName() + ":complete"); });
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// Runs whole frames in a fixed order. Events found by Update wait until DeliverEvents, so one long
// step, such as 0.35 s of combo, queues first and second together.
void Play(AnimationState& state, Skeleton& skeleton, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        state.Update(dt);
        state.Apply(skeleton);
        state.DeliverEvents();
    }
}

// Speeds multiply: 2 x 1 and 1 x 2 both give double time, so one test body and one set of counts
// serve both cases.
struct SpeedCase {
    float stateScale;
    float entryScale;
};
class LoopAtDoubleSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(LoopAtDoubleSpeed, FiresEveryEventOncePerLoopAndCompletesAtEachLoopEnd) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    state.timeScale = GetParam().stateScale;
    auto entry = state.SetAnimation(0, "swing", true);
    ASSERT_TRUE(entry);
    entry->timeScale = GetParam().entryScale;

    Play(state, skeleton, 174, 1.0f / 60.0f);  // 2.9 s of real time = 5.8 s of animation

    EXPECT_NEAR(entry->trackTime(), 5.8f, 1e-3f);
    EXPECT_EQ(rec.Count("swing:start"), 6);  // at 0, 1, ..., 5
    EXPECT_EQ(rec.Count("swing:hit"), 6);    // at 0.25, ..., 5.25
    // 5.8 s pass five loop ends, 1 to 5; the sixth loop is still running.
    EXPECT_EQ(rec.Count("swing:complete"), 5);
    // In the order they happened: a loop's events, its completion, then the next loop's start.
    std::vector<std::string> firstLoops(rec.log.begin(), rec.log.begin() + 6);
    EXPECT_EQ(firstLoops, (std::vector<std::string>{"swing:start", "swing:hit", "swing:complete", "swing:start",
                                                    "swing:hit", "swing:complete"}));
}

INSTANTIATE_TEST_SUITE_P(StateOrEntrySpeed, LoopAtDoubleSpeed,
                         ::testing::Values(SpeedCase{2.0f, 1.0f}, SpeedCase{1.0f, 2.0f}),
                         [](const auto& info) { return info.param.stateScale > 1.0f ? "State" : "Entry"; });

TEST(AnimationState, EventAtTimeZeroFiresOnceAtEachWrapLandingExactlyOnTheBoundary) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    state.SetAnimation(0, "swing", true);
    // 0.5 has an exact binary value, so four steps sum to exactly 2.0. Start then fires at 0, 1
    // and 2, while hit fires only at 0.25 and 1.25.
    Play(state, skeleton, 4, 0.5f);  // lands exactly on 1.0 and 2.0
    EXPECT_EQ(rec.Count("swing:start"), 3);
    EXPECT_EQ(rec.Count("swing:complete"), 2);
    EXPECT_EQ(rec.Count("swing:hit"), 2);
}

TEST(AnimationState, EventPayloadReachesEntryCallbackBeforeStateListener) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    std::vector<std::string> order;
    auto sub = state.event.Subscribe([&](TrackEntry&, const EventData& ev) { order.push_back("state:" + ev.name); });
    auto entry = state.SetAnimation(2, "swing", false);
    // The entry's own callback is set after the state listener yet runs before it, so the order
    // does not depend on who subscribed first.
    entry->onEvent = [&](TrackEntry& e, const EventData& ev) {
        EXPECT_EQ(e.trackIndex(), 2);
        if (ev.name == "hit") {
            EXPECT_EQ(ev.intValue, 7);
            EXPECT_FLOAT_EQ(ev.floatValue, 1.5f);
            EXPECT_EQ(ev.stringValue, "slash");
        }
        order.push_back("entry:" + ev.name);
    };
    Play(state, skeleton, 1, 0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"entry:start", "state:start", "entry:hit", "state:hit"}));
}

TEST(AnimationState, NonLoopingCompletesOnceAndHoldsItsLastPose) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    auto entry = state.SetAnimation(0, "fall", false);
    Play(state, skeleton, 120, 1.0f / 60.0f);  // 2 s of a 0.5 s animation

    // landed sits exactly on the end at 0.5 and still fires, ahead of complete; the other 1.5 s
    // add nothing.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"fall:landed", "fall:complete"}));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
    const Bone& upper = skeleton.bones()[1];
    EXPECT_FLOAT_EQ(upper.rotation, 0.0f);  // setup 90 + last key -90
    EXPECT_FLOAT_EQ(upper.x, 3.0f);
    EXPECT_FLOAT_EQ(upper.y, -1.0f);
}

TEST(AnimationState, InterpolatesLinearlyAndHoldsSteppedKeys) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    // The tracks move different bones, swing the upper and step the lower, so neither overwrites
    // the other's result.
    state.SetAnimation(0, "swing", true);
    state.SetAnimation(1, "step", true);
    state.Update(0.4f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[1].rotation, 90.0f + 36.0f, 1e-4f);   // 40 % of the way to +90
    EXPECT_NEAR(skeleton.bones()[2].rotation, -90.0f + 10.0f, 1e-4f);  // stepped: holds 10 until 0.5
    // Reaches 0.6 s, past the last key at 0.5, whose 20 is held from there on.
    state.Update(0.2f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[2].rotation, -90.0f + 20.0f, 1e-4f);
}

TEST(AnimationState, HandlerSettingANewAnimationOnTheSameTrackDropsTheOldOnesLaterEvents) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    std::shared_ptr<TrackEntry> replacement;
    // The replacement is made while combo's second event is still waiting; that event must then be
    // dropped, since its entry is no longer current.
    auto sub = state.event.Subscribe([&](TrackEntry& e, const EventData& ev) {
        if (e.AnimationName() == "combo" && ev.name == "first") replacement = state.SetAnimation(0, "swing", true);
    });
    auto combo = state.SetAnimation(0, "combo", false);
    Play(state, skeleton, 1, 0.35f);  // "first" and "second" are queued together; the handler replaces combo
    EXPECT_FALSE(combo->IsCurrent());
    EXPECT_EQ(combo->AnimationName(), "combo");  // the old handle is still safe to ask
    ASSERT_TRUE(replacement);
    EXPECT_EQ(state.GetCurrent(0), replacement);

    // 45 frames are 0.75 s counted from zero: the new clip gets none of the 0.35 s step it was set
    // in, and passes hit once.
    Play(state, skeleton, 45, 1.0f / 60.0f);
    EXPECT_EQ(rec.Count("combo:first"), 1);
    EXPECT_EQ(rec.Count("combo:second"), 0);
    EXPECT_EQ(rec.Count("combo:third"), 0);
    EXPECT_EQ(rec.Count("combo:complete"), 0);
    EXPECT_EQ(rec.Count("swing:hit"), 1);
    EXPECT_EQ(rec.Count("swing:start"), 1);
    EXPECT_NEAR(replacement->trackTime(), 0.75f, 1e-4f);
}

TEST(AnimationState, HandlerClearingTracksDuringDeliveryStopsEverything) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    auto sub = state.event.Subscribe([&](TrackEntry&, const EventData& ev) {
        if (ev.name == "first") state.ClearTracks();
    });
    state.SetAnimation(0, "combo", true);
    state.SetAnimation(1, "swing", true);
    Play(state, skeleton, 1, 0.35f);
    Play(state, skeleton, 10, 0.1f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"combo:first"}));  // track 1's events of that frame are dropped
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    // The first frame turned upper to 90 + 31.5 = 121.5 before the clear, so reading 90 shows that
    // Apply resets a bone no track moves.
    EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 90.0f);  // back to the setup pose
}

TEST(AnimationState, QueuedAnimationTakesOverAfterThePreviousEndsAndCarriesTheLeftoverTime) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    auto fall = state.SetAnimation(0, "fall", false);
    auto swing = state.AddAnimation(0, "swing", true, 0.0f);
    EXPECT_FALSE(swing->IsCurrent());
    // The step overshoots fall's 0.5 s by 0.25, which swing starts with. That lands exactly on
    // hit, and an event on the edge of a step counts as reached.
    Play(state, skeleton, 1, 0.75f);
    EXPECT_EQ(state.GetCurrent(0), swing);
    EXPECT_NEAR(swing->trackTime(), 0.25f, 1e-5f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"fall:landed", "fall:complete", "swing:start", "swing:hit"}));
}

TEST(AnimationState, UnknownAnimationOrTrackIsRefusedAndLeavesTheTrackAlone) {
    auto data = test::ArmRig();
    AnimationState state(data);
    auto swing = state.SetAnimation(0, "swing", true);
    // Refused calls return null: an unknown name, a negative index, or kMaxTracks itself, which is
    // one past the last track.
    EXPECT_EQ(state.SetAnimation(0, "moonwalk", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "swing", true), nullptr);
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), swing);
    EXPECT_EQ(state.GetCurrent(5), nullptr);
}

TEST(AnimationState, ZeroTimeScaleFreezesTimeAndEvents) {
    auto data = test::ArmRig();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder rec(state);
    auto entry = state.SetAnimation(0, "swing", true);
    state.timeScale = 0.0f;
    // Even the event at time 0 stays silent, because no step moves the track forward.
    Play(state, skeleton, 30, 0.1f);
    EXPECT_EQ(entry->trackTime(), 0.0f);
    EXPECT_TRUE(rec.log.empty());
}

}  // namespace
}  // namespace bf
