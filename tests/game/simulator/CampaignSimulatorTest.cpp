// A few days of the campaign: the same seed plays the same days, each win moves the player one level on and
// nothing else moves it, and the rewards and upgrades the menu pays show up in the purse and the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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
    settings.videos = false;  // the gifts single, as the count below reckons them
    settings.zombie = false;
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

// The morning visits of two days, with no battle: every video the player takes pays once and is counted once,
// and when no video comes (fill rate 0) the player takes every gift single and ends each day exactly as the
// player who never watches.
TEST(CampaignSimulatorTest, VideosPayOnlyWhenOneComesAndAreCountedOnce) {
    const bf::Content content = ShippedContent();
    auto mornings = [&](bool videos, std::optional<double> fillRate) {
        CampaignSettings settings;
        settings.days = 2;
        settings.battlesPerDay = 0;
        settings.zombie = false;
        settings.videos = videos;
        settings.adsFillRate = fillRate;
        std::string error;
        auto played = CampaignSimulator::Run(content, settings, error);
        EXPECT_TRUE(played) << error;
        return played.value_or(std::vector<CampaignDay>(2));
    };
    const auto plain = mornings(false, std::nullopt);
    const auto unfilled = mornings(true, 0.0);
    const auto watched = mornings(true, 1.0);
    for (std::size_t d = 0; d < 2; ++d) {
        EXPECT_EQ(plain[d].videos, 0);
        EXPECT_EQ(unfilled[d].videos, 0);
        EXPECT_EQ(unfilled[d].gold, plain[d].gold);
        EXPECT_EQ(unfilled[d].diamonds, plain[d].diamonds);
        EXPECT_EQ(unfilled[d].upgrades, plain[d].upgrades);
        // The calendar's gift, the free spin's gift, the video turn and its gift, and the menu's three offers.
        EXPECT_EQ(watched[d].videos, 7) << "day " << d + 1;
    }
    // The offers bring 20 diamonds, every video 5 more, and their 1500 gold goes to the blacksmith at once.
    EXPECT_GE(watched[0].diamonds, plain[0].diamonds + 20 + 7 * 5);
    EXPECT_GT(watched[1].upgrades, plain[1].upgrades);
}

// The zombie night is fought after the day's battles once the highest level reached opens the mode, never
// before, and never when switched off; a night won moves the stored zombie day on.
TEST(CampaignSimulatorTest, TheZombieNightIsFoughtOnceTheModeIsOpen) {
    const struct {
        const char* name;
        int maxLevel;
        bool zombie;
        int nights;
    } cases[] = {
        {"mode still locked", 0, true, 0},
        {"mode open", 5, true, 1},
        {"nights switched off", 5, false, 0},
    };
    for (const auto& c : cases) {
        bf::MemoryStore profile("player");
        profile.SetInt("level", c.maxLevel);
        profile.SetInt("max_level", c.maxLevel);
        CampaignSettings settings;
        settings.days = 1;
        settings.battlesPerDay = 1;
        settings.videos = false;
        settings.zombie = c.zombie;
        settings.profile = &profile;
        std::string error;
        const auto played = CampaignSimulator::Run(ShippedContent(), settings, error);
        ASSERT_TRUE(played) << c.name << ": " << error;
        const CampaignDay& day = played->front();
        EXPECT_EQ(day.battles, 1) << c.name;
        EXPECT_EQ(day.nights, c.nights) << c.name;
        // The first night is one the balanced player survives, so a night fought is a night won.
        EXPECT_EQ(day.nightsWon, c.nights) << c.name;
        EXPECT_EQ(day.zombieDay, day.nightsWon) << c.name;
        ASSERT_EQ(day.results.size(), 1u + c.nights) << c.name;
        EXPECT_EQ(day.results.back().settings.zombie, c.nights > 0) << c.name;
    }
}
