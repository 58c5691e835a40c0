/*
 * Pins down the edges of the random ranges and of the calendar arithmetic. The generators are
 * seeded, so a run repeats exactly, and the clock is set by hand except at the very end, where
 * real time is switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/LocalClock.hpp"
#include "engine/core/Random.hpp"

using namespace bf;

TEST(Random, IntegersExcludeTheUpperBoundAndFloatsIncludeBoth) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Seeing both 0 and 2 shows that the whole half-open range is reached, not just respected.
        sawLow |= v == 0;
        sawHigh |= v == 2;
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(Random, SameSeedSameSequence) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(LocalClock, SetAndAdvanceCrossMidnightAndMonthEnds) {
    LocalClock clock;
    clock.Set({2026, 12, 31, 23, 59, 30});
    clock.Advance(45);
    // 23:59:30 plus 45 s passes midnight by 15 s and carries through day, month and year.
    EXPECT_EQ(clock.Now(), (LocalDateTime{2027, 1, 1, 0, 0, 15}));
    clock.Set({2028, 2, 28, 12, 0, 0});
    clock.Advance(86400);
    // 2028 is a leap year, so one day after 28 February is the 29th.
    EXPECT_EQ(clock.Now(), (LocalDateTime{2028, 2, 29, 12, 0, 0}));
    EXPECT_EQ(clock.Now().DayNumber() + 1, (LocalDateTime{2028, 3, 1, 0, 0, 0}).DayNumber());
    EXPECT_FALSE((LocalDateTime{2027, 2, 29, 0, 0, 0}).IsValid());
    for (std::int64_t s : {0LL, 86399LL, 63000000000LL, 315537897599LL}) {
        EXPECT_EQ(LocalDateTime::FromSeconds(s).ToSeconds(), s);
    }
    clock.UseRealTime();
    // Real time differs on each run, so only its validity can be checked.
    EXPECT_TRUE(clock.Now().IsValid());
}
