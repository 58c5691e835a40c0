// The swipe recognisers and the swipe-driven camera mover: thresholds, directions, the reference point
// reset on a turn, and the length of a move by swipe speed.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "game/battle/CameraMovement.hpp"
#include "game/battle/Swipe.hpp"
#include "game/battle/SwipeControl.hpp"
#include "game/battle/SwipeDetector.hpp"

namespace {

// Swipe input is fed in as plain positions and flags, so no real touches or battle are needed. The
// recognisers turn a press and later positions into directions, each with its own reference point:
// the press, the previous position, or the place where the finger last turned. The camera's move
// time is tested separately: it is 1 divided by the swipe speed, held between 0.5 and 1 second, so
// 1.5 gives 0.667 and a speed of 0 gives 1.
TEST(CameraMovement, AFastSwipeMovesInHalfASecondASlowOneInOne) {
    const std::pair<float, float> cases[] = {{0.0f, 1.0f},        {0.5f, 1.0f}, {1.0f, 1.0f},
                                             {1.5f, 1.0f / 1.5f}, {2.0f, 0.5f}, {20.0f, 0.5f}};
    for (const auto& [speed, seconds] : cases)
        EXPECT_NEAR(CameraMovement::MoveDuration(speed), seconds, 1e-5f) << speed;
}

TEST(Swipes, ASwipeNeedsMoreThan125PixelsMostlySideways) {
    bf::Engine engine;
    auto* swipe = engine.ActiveScene().CreateGameObject("Swipe")->AddComponent<Swipe>();
    // The flags are pressed, released and held; a press sets the point from which the swipe is
    // measured.
    swipe->Step(true, false, true, {500.0f, 500.0f}, 0.016f);
    EXPECT_TRUE(swipe->Tab());
    // The offset (100, 20) is about 102 pixels long, below the threshold. At (130, 20) it is about
    // 132 and counts as a swipe.
    swipe->Step(false, false, true, {600.0f, 520.0f}, 0.016f);
    EXPECT_FALSE(swipe->SwipeLeft() || swipe->SwipeRight());
    EXPECT_EQ(swipe->SwipeDelta(), (bf::Vec2{100.0f, 20.0f}));
    swipe->Step(false, false, true, {630.0f, 520.0f}, 0.016f);
    EXPECT_TRUE(swipe->SwipeRight());
    // Mostly downwards: no swipe.
    swipe->Step(true, false, true, {500.0f, 500.0f}, 0.016f);
    // The offset (60, 200) is long enough at about 209 pixels, but its vertical part is the
    // larger. The new press also cleared the earlier swipe to the right.
    swipe->Step(false, false, true, {560.0f, 700.0f}, 0.016f);
    EXPECT_FALSE(swipe->SwipeLeft() || swipe->SwipeRight());
    swipe->Step(false, true, false, {560.0f, 700.0f}, 0.016f);
    swipe->Step(true, false, true, {500.0f, 500.0f}, 0.016f);
    // The offset (-140, 10) passes both tests, with the sign of x giving the direction.
    swipe->Step(false, false, true, {360.0f, 510.0f}, 0.016f);
    EXPECT_TRUE(swipe->SwipeLeft());

    auto* detector = engine.ActiveScene().CreateGameObject("SwipeDetector")->AddComponent<SwipeDetector>();
    detector->Step(true, false, true, {500.0f, 500.0f}, 0.016f);
    detector->Step(false, false, true, {503.0f, 500.0f}, 0.016f);
    EXPECT_TRUE(detector->SwipeRight()) << "any movement counts";
    // 501 is still right of the press at 500 but left of the previous 503: this detector compares
    // with the last position, not the start.
    detector->Step(false, false, true, {501.0f, 500.0f}, 0.016f);
    EXPECT_TRUE(detector->SwipeLeft());
}

TEST(Swipes, TheSwipeControlStartsOverWhenTheFingerTurns) {
    bf::Engine engine;
    auto* control = engine.ActiveScene().CreateGameObject("SwipeControl")->AddComponent<SwipeControl>();
    control->TouchBegan({500.0f, 300.0f});
    control->TouchMoved({620.0f, 300.0f});
    EXPECT_TRUE(control->swipeRight);
    EXPECT_FLOAT_EQ(control->deltaX, 120.0f);
    // The finger was at 620 and comes back to 600, so 600 becomes the new reference. The old
    // direction stays until the finger moves on from there.
    control->TouchMoved({600.0f, 300.0f});  // turned back left while still right of the start
    EXPECT_TRUE(control->swipeRight);
    EXPECT_FLOAT_EQ(control->deltaX, 0.0f) << "the reference point moved to the finger";
    control->TouchMoved({540.0f, 300.0f});
    EXPECT_TRUE(control->swipeLeft);
    // 540 - 600 = -60. Measured from the original start at 500 it would be +40, a swipe to the
    // right.
    EXPECT_FLOAT_EQ(control->deltaX, -60.0f);
    // A resting finger clears both directions, while the drag itself lasts until the touch ends.
    control->TouchStationary();
    EXPECT_FALSE(control->swipeLeft || control->swipeRight);
    control->TouchEnded();
    EXPECT_FALSE(control->isDraging);
}

}  // namespace
