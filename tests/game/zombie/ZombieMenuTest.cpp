// The rank names and the leaderboard renewal (the zombie menu's texts are checked on the menu itself).
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/zombie/FakeTopDisplay.hpp"
#include "game/zombie/ZombieMainManager.hpp"

// Checks the table that turns a level into a rank name, then the loose parsing and random renewal
// of the leaderboard. Each metal spans five levels, so level 13 is the third step of the third
// metal, and levels above 20 stay at the top name.
TEST(ZombieMenuTest, RankNamesByLevel) {
    const std::pair<int, const char*> cases[] = {{0, "None"},     {1, "Wood I"},      {5, "Wood V"},
                                                 {6, "Copper I"}, {13, "Silver III"}, {16, "Gold I"},
                                                 {20, "Gold V"},  {21, "Gold V"},     {99, "Gold V"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(FakeTopDisplay::GetRankStringByLevel(level), name) << level;
}

TEST(ZombieMenuTest, LeaderboardReadsLooselyAndRenewingKeepsAtLeastOne) {
    bf::ContentError error;
    const auto board = FakePlayerConfig::Parse(
        R"({"leaderboard":[{"id":1,"name":"Ann","score":5,"extra":true},{"id":2,"name":"Bo"},{"id":1,"name":"Cy","score":9}]})",
        error);
    ASSERT_TRUE(board) << error.What();
    EXPECT_EQ(board->GetItem(2)->score, 0);
    // Two entries share id 1; the lookup gives the earlier one, so "Cy" is not returned.
    EXPECT_EQ(board->GetItem(1)->name, "Ann");
    EXPECT_FALSE(board->GetItem(7));

    bf::Random random(3);
    for (int round = 0; round < 50; ++round) {
        FakePlayerConfig copy = *board;
        ZombieMainManager::RenewLeaderboard(copy, random);
        EXPECT_GE(copy.leaderboard.size(), 2u);  // k is at most n - 2 = 1
    }
    // With two entries the most that may go is 2 - 2 = 0, so repeated renewals of the same board
    // must leave both.
    FakePlayerConfig two;
    two.leaderboard = {board->leaderboard[0], board->leaderboard[1]};
    for (int round = 0; round < 20; ++round) {
        ZombieMainManager::RenewLeaderboard(two, random);
        EXPECT_EQ(two.leaderboard.size(), 2u);
    }
}
