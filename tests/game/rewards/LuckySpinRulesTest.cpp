// The lucky spin's draw over many seeds, its free cool-down on the local clock and what a slot pays.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RewardsFixture.hpp"
#include "game/rewards/LuckySpinRules.hpp"

namespace {
using Type = SpinSlot::SpinRewardType;
// Four common slots, two rare, one epic, and one whose chance (10) is in no class.
std::vector<SpinSlot> Wheel() {
    // Fields are kind, chance, value and, for an item, which one. The order matters because the
    // tests address slots by index: 2 is 300 coins, 3 the item, 7 is 20 diamonds.
    return {{Type::Coin, 20, 100}, {Type::Diamond, 5, 10},
            {Type::Coin, 25, 300}, {Type::Item, 1, 1, BonusType::SummonGiantKing},
            {Type::Coin, 20, 200}, {Type::Diamond, 10, 50},
            {Type::Coin, 30, 500}, {Type::Diamond, 5, 20}};
}
}  // namespace

class LuckySpinRulesTest : public GameCoreTest {};

TEST_F(LuckySpinRulesTest, TheDrawFollowsTheChanceClassesOverManySeeds) {
    const auto wheel = Wheel();
    std::array<int, 8> hits{};
    constexpr int kSeeds = 40000;
    for (int seed = 0; seed < kSeeds; ++seed) {
        // A fresh generator per seed gives independent draws that repeat on every run; the
        // multiplier spreads the seeds and the added 1 keeps them from zero.
        bf::Random r(static_cast<std::uint64_t>(seed) * 7919u + 1u);
        const auto drawn = LuckySpinRules::Draw(wheel, r);
        ASSERT_TRUE(drawn);
        ++hits[static_cast<std::size_t>(*drawn)];
    }
    auto share = [&](int i) { return static_cast<double>(hits[static_cast<std::size_t>(i)]) / kSeeds; };
    // Common 88 % over four slots, rare 10 % over two, epic 2 % alone.
    for (int i : {0, 2, 4, 6}) EXPECT_NEAR(share(i), 0.22, 0.012) << i;
    // The rare class's 10 % is split evenly, 5 % a slot. The common slots likewise share evenly
    // though their chances are 20, 25 and 30: the chance picks the class, not a weight within it.
    for (int i : {1, 7}) EXPECT_NEAR(share(i), 0.05, 0.006) << i;
    EXPECT_NEAR(share(3), 0.02, 0.004);
    EXPECT_EQ(hits[5], 0) << "a chance of 10 is never drawn";
}

TEST_F(LuckySpinRulesTest, AnEmptyClassDrawsNothing) {
    const std::vector<SpinSlot> onlyCommon = {{Type::Coin, 20, 1}};
    int none = 0;
    for (int seed = 0; seed < 2000; ++seed) {
        bf::Random r(static_cast<std::uint64_t>(seed) + 3u);
        none += !LuckySpinRules::Draw(onlyCommon, r).has_value();
    }
    // Without rare and epic slots their 10 % + 2 % of draws come back empty instead of falling to
    // the common slot, about 240 of 2000.
    EXPECT_NEAR(none / 2000.0, 0.12, 0.03);
}

TEST_F(LuckySpinRulesTest, TheFreeTurnCoolsDownAndABackwardsClockOpensItNoEarlier) {
    MainModel::freeSpinDuration = 600;
    EXPECT_TRUE(LuckySpinRules::FreeSpinAvailable()) << "never taken";
    ASSERT_TRUE(LuckySpinRules::TakeFreeSpin());
    // Taking the free turn also feeds the daily quest counter for spins.
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("Spin"), 1);
    EXPECT_EQ(LuckySpinRules::RemainingFreeTime(), 600);
    EXPECT_FALSE(LuckySpinRules::TakeFreeSpin());
    clock.Advance(599.0);
    EXPECT_EQ(LuckySpinRules::RemainingFreeTime(), 1);
    clock.Advance(1.0);
    EXPECT_TRUE(LuckySpinRules::FreeSpinAvailable()) << "survives as a stored moment";
    ASSERT_TRUE(LuckySpinRules::TakeFreeSpin());
    clock.Advance(-3600.0);  // an hour back
    // Unbounded, the wait would be 600 + 3600 = 4200 seconds.
    EXPECT_EQ(LuckySpinRules::RemainingFreeTime(), 600) << "held at one cool-down";
    EXPECT_FALSE(LuckySpinRules::TakeFreeSpin());
}

TEST_F(LuckySpinRulesTest, ASlotPaysItsValueTimesTheRatio) {
    const auto wheel = Wheel();
    LuckySpinRules::Pay(wheel[2], 1);
    LuckySpinRules::Pay(wheel[7], 2);
    LuckySpinRules::Pay(wheel[3], 2);
    // Slot 2 pays 300 * 1 gold, slot 7 pays 20 * 2 diamonds, slot 3 pays 1 * 2 items.
    EXPECT_EQ(MainModel::totalGold, 300);
    EXPECT_EQ(MainModel::totalDiamond, 40);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonGiantKing), 2);
    int count = 0;
    // Twelve steps from 0 show that the progress stops at 10 instead of wrapping round.
    for (int i = 0; i < 12; ++i) count = LuckySpinRules::NextProgress(count);
    EXPECT_EQ(count, 10);
}
