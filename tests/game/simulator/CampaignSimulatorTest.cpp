// A few days of the campaign: the same seed plays the same days, each win moves the player one level on and
// nothing else moves it, and the rewards and upgrades the menu pays show up in the purse and the rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/MemoryStore.hpp"
#include "game/simulator/CampaignSimulator.hpp"

namespace {
bf::Content ShippedContent() { return bf::Content(std::filesystem::path(BF_SOURCE_DIR) / "content"); }
}  // namespace

TEST(CampaignSimulatorTest, ThreeDaysAreTheSameForASeedAndTheLevelMovesOnlyWithWins) {
    const bf::Content content = ShippedContent();
    CampaignSettings settings;
    settings.days = 3;
    settings.battlesPerDay = 3;
    settings.seed = 5;
    std::string error;
    const auto first = CampaignSimulator::Run(content, settings, error);
    ASSERT_TRUE(first) << error;
    ASSERT_EQ(first->size(), 3u);
    const auto second = CampaignSimulator::Run(content, settings, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(CampaignSimulator::Json(*first, settings).dump(), CampaignSimulator::Json(*second, settings).dump());

    int level = 0, wins = 0;
    for (const CampaignDay& day : *first) {
        EXPECT_EQ(day.battles, 3);
        EXPECT_EQ(day.level, level + day.wins) << "day " << day.day;
        EXPECT_GE(day.gold, 0);
        EXPECT_GE(day.diamonds, 0);
        level = day.level;
        wins += day.wins;
    }
    EXPECT_GT(wins, 0) << "the balanced player wins the first levels";
    // The first wins' gold and the calendar pay for the first blacksmith levels.
    EXPECT_GT(first->back().upgrades, 0);
    EXPECT_GT(first->back().diamonds, 0) << "the calendar's gifts";
    EXPECT_EQ(first->back().classLevels, 0) << "the mega tab is still locked at this rank";

    const std::string table = CampaignSimulator::Table(*first, settings);
    EXPECT_NE(table.find("  day  level"), std::string::npos);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 3);
}

// A player whose rank has opened the mega tab spends its diamonds on class levels, the lowest class first, until
// the next level no longer pays; a class level is never bought twice for one price.
TEST(CampaignSimulatorTest, DiamondsBuyClassLevelsOnceTheRankOpensTheMegaTab) {
    bf::MemoryStore profile("veteran");
    profile.SetInt("level", 5);
    profile.SetInt("user-level", 20);
    profile.SetInt("total_diamond", 1000);
    CampaignSettings settings;
    settings.days = 1;
    settings.battlesPerDay = 1;
    settings.profile = &profile;
    std::string error;
    const auto played = CampaignSimulator::Run(ShippedContent(), settings, error);
    ASSERT_TRUE(played) << error;
    const CampaignDay& day = played->front();
    // 1000 diamonds and the day's gifts: four classes to level 2 at 210 each, and less than 210 left.
    EXPECT_EQ(day.classLevels, 4);
    EXPECT_LT(day.diamonds, 210);
    for (const char* raised : {"Sword", "Archer", "Spear", "Wizard"}) EXPECT_EQ(profile.GetInt(raised, 1), 2) << raised;
    for (const char* kept : {"Giant", "Miner", "Archer_Tower"}) EXPECT_EQ(profile.GetInt(kept, 1), 1) << kept;
}
