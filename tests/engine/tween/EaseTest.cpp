/*
 * Checks the easing curves one at a time and against each other. A parameterised suite runs the
 * same endpoint, clamping and range checks on each value from 0 to EaseCount - 1, and plain tests
 * cover known mid values, the relation between In, Out and InOut, and that no two curves coincide.
 * The casts from int need the enum to run from zero without gaps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.hpp"

namespace bf {
namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < EaseCount; ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsExactlyAtZeroAndEndsExactlyAtOne) {
    // The comparison is exact, so a formula that leaves a rounding residue at either end fails
    // here.
    EXPECT_EQ(Evaluate(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.0f), 1.0f);
}

TEST_P(EveryEase, ClampsProgressOutsideTheUnitRange) {
    EXPECT_EQ(Evaluate(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam(), 1.5f), 1.0f);
    // NaN compares false with everything, so a clamp has to handle it deliberately; the start
    // value is expected.
    EXPECT_EQ(Evaluate(GetParam(), std::nanf("")), 0.0f);
}

TEST_P(EveryEase, StaysFiniteAndCloseToTheUnitRangeInBetween) {
    for (int i = 1; i < 100; ++i) {
        const float v = Evaluate(GetParam(), i / 100.0f);
        ASSERT_TRUE(std::isfinite(v)) << "t=" << i / 100.0f;
        // Back overshoots by about 10 %, elastic by about 40 %; nothing goes further.
        EXPECT_GT(v, -0.5f) << "t=" << i / 100.0f;
        EXPECT_LT(v, 1.5f) << "t=" << i / 100.0f;
    }
}

// GoogleTest needs unique names of letters, digits and underscores here, which EaseName has to
// supply for each curve.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST(Ease, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below zero
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

// The families in enum order; each has In, Out, InOut consecutively after Linear.
TEST(Ease, InCurvesLagAndOutCurvesLeadAndInOutCurvesPassTheMiddle) {
    // Linear is taken off before dividing by three, so family 0 covers the values 1, 2 and 3.
    for (int family = 0; family < (EaseCount - 1) / 3; ++family) {
        const Ease in = static_cast<Ease>(1 + 3 * family);
        const Ease out = static_cast<Ease>(2 + 3 * family);
        const Ease inOut = static_cast<Ease>(3 + 3 * family);
        EXPECT_LT(Evaluate(in, 0.25f), 0.25f) << EaseName(in);
        EXPECT_GT(Evaluate(out, 0.25f), 0.25f) << EaseName(out);
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << EaseName(inOut);
        // Out is In mirrored through the centre.
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            // The table above shows it for the quads: OutQuad at 0.5 is 0.75, which is 1 minus
            // InQuad's 0.25.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f) << EaseName(out) << " at " << t;
        }
    }
}

TEST(Ease, EveryCurveIsADifferentCurve) {
    const float samples[] = {0.13f, 0.37f, 0.61f, 0.89f};
    for (int a = 0; a < EaseCount; ++a) {
        for (int b = a + 1; b < EaseCount; ++b) {
            // Two curves may cross at one sample, so only the widest gap over the four counts.
            // None of them is 0.5, where the InOut curves all meet.
            float largest = 0.0f;
            for (float t : samples) {
                largest =
                    std::max(largest, std::fabs(Evaluate(static_cast<Ease>(a), t) - Evaluate(static_cast<Ease>(b), t)));
            }
            EXPECT_GT(largest, 1e-3f) << EaseName(static_cast<Ease>(a)) << " vs " << EaseName(static_cast<Ease>(b));
        }
    }
}

}  // namespace
}  // namespace bf
