#include <gtest/gtest.h>

#include "game/core/DateTimeText.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

TEST(DateTimeText, WritesMonthDayFourDigitYearAnd24HourTimeWithSeconds) {
    EXPECT_EQ(DateTimeText::Format(Moment(2026, 12, 22, 21, 47, 5)), "12/22/2026 21:47:05");
    EXPECT_EQ(DateTimeText::Format(Moment(2027, 1, 5, 9, 3, 7)), "01/05/2027 09:03:07");
}

TEST(DateTimeText, EveryMomentReadsBackToTheSecond) {
    const bf::LocalDateTime moments[] = {
        Moment(2026, 12, 22, 21, 47, 5), Moment(2026, 12, 22, 0, 0, 0),    // midnight
        Moment(2026, 12, 31, 23, 59, 59), Moment(2027, 1, 1, 0, 0, 0),    // year boundary
        Moment(2028, 2, 29, 12, 30, 45), Moment(2000, 2, 29, 23, 59, 59),  // leap days
        Moment(1999, 12, 31, 23, 59, 59), Moment(1, 1, 1, 0, 0, 0),       Moment(9999, 12, 31, 23, 59, 59),
        Moment(2026, 3, 29, 2, 30, 0),  // a moment a daylight-saving jump skips in some zones
    };
    for (const auto& m : moments) {
        const std::string text = DateTimeText::Format(m);
        const auto back = DateTimeText::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, m) << text;
    }
    // A sweep across a leap year in steps that hit every hour, minute and second value over time.
    for (std::int64_t s = Moment(2028, 1, 1).ToSeconds(); s < Moment(2029, 1, 2).ToSeconds(); s += 7919) {
        const auto m = bf::LocalDateTime::FromSeconds(s);
        EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(m)), m);
    }
}

TEST(DateTimeText, ReadsTextWithoutLeadingZeros) {
    EXPECT_EQ(DateTimeText::Parse("1/5/2027 9:03:07"), Moment(2027, 1, 5, 9, 3, 7));
}

TEST(DateTimeText, TextThatNamesNoMomentReadsAsNever) {
    const char* garbage[] = {
        "",                       // never
        "yesterday",
        "12/22/2026",             // no time
        "12/22/26 21:47:05",      // two-digit year
        "2026-12-22 21:47:05",    // another culture
        "22/12/2026 21:47:05",    // day first: month 22
        "02/30/2026 10:00:00",    // no such day
        "02/29/2027 10:00:00",    // not a leap year
        "12/22/2026 24:00:00",
        "12/22/2026 21:60:05",
        "12/22/2026 21:47:05 PM",
        " 12/22/2026 21:47:05",
        "12/22/2026  21:47:05",
        "12/22/2026 21:47:5",
    };
    for (const char* text : garbage) EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << '"' << text << '"';
}
