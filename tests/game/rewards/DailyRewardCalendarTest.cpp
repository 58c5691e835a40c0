// The seven-day calendar over the local clock: one gift a day in order, a missed day skipping nothing, a
// clock moved backwards paying nothing twice, and the finished calendar.
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "game/rewards/DailyRewardCalendar.hpp"

// Moves the fixture's clock and claims gifts, then checks the balances in MainModel, the stored
// values and the number of gifts taken. CanClaimToday looks only at the date of the last claim,
// while Claim also needs a gift to be left, pays it times the given factor and moves the count on.
// The count, not the date, decides which gift comes next.
class DailyRewardCalendarTest : public GameCoreTest {};

TEST_F(DailyRewardCalendarTest, OneGiftPerCalendarDayInOrderAcrossAMissedDay) {
    const DailyGift day1{0, 5}, day2{200, 10};
    EXPECT_TRUE(DailyRewardCalendar::CanClaimToday()) << "never claimed";
    ASSERT_TRUE(DailyRewardCalendar::Claim(day1, 1));
    EXPECT_EQ(MainModel::totalDiamond, 5);
    EXPECT_EQ(MainModel::totalGold, 0) << "no gold on a diamonds-only day";
    EXPECT_FALSE(DailyRewardCalendar::Claim(day2, 1)) << "same day";
    clock.Advance(2 * 3600.0);  // 23:47, still the same date
    EXPECT_FALSE(DailyRewardCalendar::CanClaimToday());
    // Late on the third day after the claim. The missed days cost no gift: the count only goes
    // from 1 to 2.
    clock.Advance(3 * 24 * 3600.0);  // two days missed
    ASSERT_TRUE(DailyRewardCalendar::Claim(day2, 2)) << "doubled";
    EXPECT_EQ(DailyRewardCalendar::RewardGot(), 2) << "the next day in order, nothing skipped";
    // The factor applies to both currencies: 5 + 2 × 10 diamonds and 2 × 200 gold.
    EXPECT_EQ(MainModel::totalDiamond, 25);
    EXPECT_EQ(MainModel::totalGold, 400);
    EXPECT_EQ(store.GetInt("total_diamond"), 25);
}

TEST_F(DailyRewardCalendarTest, ABackwardsClockGrantsNothingTwice) {
    ASSERT_TRUE(DailyRewardCalendar::Claim({0, 5}, 1));
    clock.Set(Moment(2026, 12, 20, 12));  // two days back
    EXPECT_FALSE(DailyRewardCalendar::CanClaimToday());
    EXPECT_FALSE(DailyRewardCalendar::Claim({0, 5}, 1));
    // The last second of the claimed day is still refused and the next one is accepted, so the
    // calendar date counts and not 24 hours since the claim.
    clock.Set(Moment(2026, 12, 22, 23, 59, 59));  // the claimed day again
    EXPECT_FALSE(DailyRewardCalendar::CanClaimToday());
    clock.Set(Moment(2026, 12, 23, 0, 0, 0));
    EXPECT_TRUE(DailyRewardCalendar::Claim({0, 5}, 1));
    EXPECT_EQ(MainModel::totalDiamond, 10);
}

TEST_F(DailyRewardCalendarTest, AClaimUnderAClockYearsAheadDoesNotHoldTheCalendarWhenItComesBack) {
    clock.Set(Moment(2038, 1, 10, 12));
    ASSERT_TRUE(DailyRewardCalendar::Claim({0, 5}, 1));
    // Two days back was refused above, but a last claim lying years ahead is not believed. The new
    // claim replaces that date, so the next one on the same day fails.
    clock.Set(Moment(2026, 12, 22, 12));
    EXPECT_TRUE(DailyRewardCalendar::Claim({0, 5}, 1));
    EXPECT_FALSE(DailyRewardCalendar::Claim({0, 5}, 1)) << "and then one a day again";
    EXPECT_EQ(DailyRewardCalendar::RewardGot(), 2);
}

TEST_F(DailyRewardCalendarTest, SevenClaimsFinishTheCalendarAndStoredCountsAreBounded) {
    for (int day = 0; day < 7; ++day) {
        ASSERT_TRUE(DailyRewardCalendar::Claim({0, 1}, 1)) << day;
        // Also runs after the seventh claim, so the date is free again and only the full count can
        // refuse the eighth.
        clock.Advance(24 * 3600.0);
    }
    EXPECT_EQ(DailyRewardCalendar::RewardGot(), 7);
    EXPECT_TRUE(DailyRewardCalendar::CanClaimToday());
    EXPECT_FALSE(DailyRewardCalendar::Claim({0, 1}, 1)) << "finished for good";
    EXPECT_EQ(MainModel::totalDiamond, 7);
    // A stored count is read within 0 to 7: -3 becomes 0, 12 becomes 7 and 4 stays.
    for (auto [stored, read] : {std::pair{-3, 0}, std::pair{12, 7}, std::pair{4, 4}}) {
        store.SetInt("daily_reward_got", stored);
        EXPECT_EQ(DailyRewardCalendar::RewardGot(), read) << stored;
    }
}

TEST_F(DailyRewardCalendarTest, AnItemDayAlsoGivesItsBattleItemDoubledWithTheRest) {
    ASSERT_TRUE(DailyRewardCalendar::Claim({0, 10, BonusType::SummonSwordman}, 2));
    // The gift names one item without an amount, so the factor alone gives 2, next to 2 × 10
    // diamonds.
    EXPECT_EQ(MainModel::totalDiamond, 20);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 2);
    EXPECT_EQ(store.GetInt("SummonSwordman"), 2);
    clock.Advance(24 * 3600.0);
    ASSERT_TRUE(DailyRewardCalendar::Claim({0, 15}, 1));
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 2) << "a day without an item adds none";
}
