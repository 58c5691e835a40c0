// What the win streak does to the enemy, as the battle computes it and as the HUD tells it.
#include "game/core/WinStreak.hpp"

#include <gtest/gtest.h>

#include <climits>

TEST(WinStreakTest, TheTextTellsTheEnemysMultipleOrTheStreakAtWhichItComes) {
    struct Case {
        int streak, bonus;
        int w;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, 0, ""},
        {1, 10, 0, "Win streak 1: enemies \u00d72 from 10"},
        {9, 10, 0, "Win streak 9: enemies \u00d72 from 10"},
        {10, 10, 1, "Win streak 10: enemies \u00d72"},
        {19, 10, 1, "Win streak 19: enemies \u00d72"},
        {20, 10, 2, "Win streak 20: enemies \u00d73"},
        {3, 30, 0, "Win streak 3: enemies \u00d72 from 4"},    // 4 x 30 is the first to reach 100
        {4, 30, 1, "Win streak 4: enemies \u00d72"},
        {5, 0, 0, "Win streak 5"},                            // the remote key turned the bonus off
        {5, -10, 0, "Win streak 5"},                          // a hostile negative bonus tells nothing it cannot do
        {12, -10, -1, "Win streak 12: enemies \u00d70"},
        {INT_MAX, 10, INT_MAX / 10, nullptr},                 // no overflow on the longest streak a profile keeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.streak) + " at " + std::to_string(c.bonus));
        EXPECT_EQ(win_streak::EnemyBonus(c.streak, c.bonus), c.w);
        if (c.text) {
            EXPECT_EQ(win_streak::Text(c.streak, c.bonus), c.text);
        }
    }
}
