// The rules of the screens between battles that need no screen: upgrade prices and countdowns, the rank an
// upgrade needs, the upgrade notice, frame pictures, mega upgrade prices and bonuses, rank presentation and
// troop unlocks.
#include <algorithm>
#include <functional>
#include <vector>

#include "game/core/GameExtension.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/TotalUpgradeUI.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/progression/UpgradeItem.hpp"
#include "game/progression/UpgradeSoldierUI.hpp"
#include "game/progression/UserLevelDisplay.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

namespace {

// Feeds chosen levels, ranks, gold and profile values to the static rule functions behind the
// upgrade, mega upgrade and rank screens, and compares the results with tables of worked values.
// The functions take part of their input as arguments and read the rest from MainModel and the
// stored profile, so a test writes that shared state first and calls the rule afterwards. Each
// test starts from the shipped content with the three skill ranks pinned. The long profile test
// also clears the store between its cases, because the highest level reached would otherwise carry
// over from one case to the next.
class UpgradeRulesTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        BootWithShippedContent();
        // Set after the boot so that these ranks hold whatever the boot left in the field. The
        // rank tests below depend on them by position: 10 for health and bag size, 15 for training
        // time and summon limit, 20 for mega upgrades.
        MainModel::levelUnlockSkill = {"10", "15", "20"};
    }
};

// The rows fit a cost of 1000 × (level + 1) and a wait of (60 × level + added seconds) × ratio.
// Level 5 with 10 added seconds costs 6000 and waits 310 s; at ratio 0.5 the added seconds are
// halved too, which gives 155 s.
TEST_F(UpgradeRulesTest, PriceAndCountdownGrowWithTheRowLevelAndTheTimeRatio) {
    struct Case {
        int level;
        float ratio;
        float addWaitingTime;
        int cost;
        float seconds;
    };
    const Case cases[] = {
        {0, 1.0f, 10.0f, 1000, 10.0f}, {5, 1.0f, 10.0f, 6000, 310.0f},    {5, 0.5f, 10.0f, 6000, 155.0f},
        {1, 1.0f, 30.0f, 2000, 90.0f}, {40, 1.0f, 10.0f, 41000, 2410.0f},
    };
    for (const Case& c : cases) {
        // WaitingTime takes no ratio argument and reads this static field, so it has to be set
        // before the call. The price ignores it: both level 5 rows cost 6000.
        MainModel::upgradeTimeRatio = c.ratio;
        EXPECT_EQ(UpgradeComp::Cost(c.level), c.cost) << "level " << c.level;
        EXPECT_FLOAT_EQ(UpgradeComp::WaitingTime(c.level, c.addWaitingTime), c.seconds) << "level " << c.level;
    }
}

// A rank of 0 means that the stat needs no rank. The other ranks come from the entries of
// levelUnlockSkill, read as numbers by position.
TEST_F(UpgradeRulesTest, HealthAndBagSizeNeedTheFirstRankTrainingAndSummonTheSecondTheRestNone) {
    const std::pair<Stat, int> table[] = {
        {Stat::Health, 10}, {Stat::BagSize, 10}, {Stat::TrainingTime, 15}, {Stat::SummonLimit, 15},
        {Stat::Damage, 0},  {Stat::Cost, 0},     {Stat::AttackSpeed, 0},   {Stat::MovementSpeed, 0},
    };
    for (const auto& [stat, rank] : table) EXPECT_EQ(UpgradeComp::UnlockRank(stat), rank) << ToString(stat);
    EXPECT_EQ(UpgradeComp::MegaUnlockRank(), 20);
    // A remote list that is short or not numbers locks nothing and does not fail.
    MainModel::levelUnlockSkill = {"x"};
    // The two stats reach 0 by different ways: health finds an entry that is no number, while
    // training time looks for a second entry that the list does not have. The mega rank misses its
    // third entry in the same manner.
    EXPECT_EQ(UpgradeComp::UnlockRank(Stat::Health), 0);
    EXPECT_EQ(UpgradeComp::UnlockRank(Stat::TrainingTime), 0);
    EXPECT_EQ(UpgradeComp::MegaUnlockRank(), 0);
}

TEST_F(UpgradeRulesTest, RowTextsShowTheValueThePerLevelGainAndWholeSecondsLeft) {
    const float base = MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::TrainingTime);
    // Training time is the stat that improves downwards, so its gain is subtracted: 0.5 × 2 levels
    // takes 1 off the base. Damage adds instead, 1.5 × 2 = 3.
    EXPECT_FLOAT_EQ(UpgradeComp::ShownValue(CharacterClass::Sword, Stat::TrainingTime, 0.5f, 2), base - 1.0f);
    EXPECT_FLOAT_EQ(UpgradeComp::ShownValue(CharacterClass::Sword, Stat::Damage, 1.5f, 2),
                    MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::Damage) + 3.0f);
    EXPECT_EQ(UpgradeComp::StatLabel(Stat::Damage, 12.5f), "Damage: 12.5");
    EXPECT_EQ(UpgradeComp::StatLabel(Stat::AttackSpeed, 1.2f), "Attack speed: 1.2");
    EXPECT_EQ(UpgradeComp::StatLabel(Stat::BagSize, 100.0f), "Gold carried: 100");
    EXPECT_EQ(UpgradeComp::StatLabel(Stat::MovementSpeed, 1.5f), "Move speed: 1.5");
    EXPECT_EQ(UpgradeComp::StatLabel(Stat::TrainingTime, 3.0f), "Training time: 3");
    // The gain stands behind a colour tag that is not closed, so the colour runs on to the end of
    // the text. The sign follows the direction in which the stat improves, and the gain itself is
    // passed as a positive number.
    EXPECT_EQ(UpgradeComp::StatValueText(Stat::Damage, 12.5f, 2.0f), "12.5 + <color=#4BA932>2");
    EXPECT_EQ(UpgradeComp::StatValueText(Stat::TrainingTime, 3.0f, 0.1f), "3 - <color=#4BA932>0.1");
    const struct {
        double seconds;
        const char* shown;
    } countdowns[] = {{9.9, "9 s"},      {-1.0, "0 s"},       {59.99, "59 s"},    {60.0, "1m 00s"},
                      {310.0, "5m 10s"}, {3599.0, "59m 59s"}, {3600.0, "1h 00m"}, {7505.0, "2h 05m"}};
    // Fractions are cut, not rounded, so 59.99 still reads 59 s, and a countdown that has run out
    // stays at 0. The unit changes at exactly 60 and 3600 seconds. Only two units are shown, the
    // smaller padded to two digits: 7505 s is 2 h, 5 min and 5 s, and the last 5 s are dropped.
    for (const auto& c : countdowns) EXPECT_EQ(UpgradeComp::CountdownText(c.seconds), c.shown) << c.seconds;
}

TEST_F(UpgradeRulesTest, TheUpgradeNoticeLooksAtEveryClassAndStatWithItsRank) {
    // One gold below the 1000 that the first upgrade of a stat costs, then exactly that price: the
    // comparison includes equality.
    MainModel::totalGold = 999;
    EXPECT_FALSE(UpgradeSoldierUI::HasUpgradeAvailable());
    MainModel::totalGold = 1000;
    EXPECT_TRUE(UpgradeSoldierUI::HasUpgradeAvailable()) << "some stat is always at level 0 without a rank lock";

    // Every pair of every class (rows or not) at level 1, except one health row that needs rank 10.
    for (int c = 0; c <= static_cast<int>(CharacterClass::None); ++c) {
        // Both loops include their last enumerator, since the notice also looks at
        // CharacterClass::None. An enumerator added behind these bounds would keep level 0 here
        // and could turn the notice on by itself.
        for (int s = 0; s <= static_cast<int>(Stat::SummonLimit); ++s) {
            PlayerPrefController::SetUpgradeLevel(static_cast<CharacterClass>(c), static_cast<Stat>(s), 1);
        }
    }
    // Gold is still 1000 while a row at level 1 costs 2000, so this row is the only one the player
    // can pay for. The notice then depends on the rank alone: 9 is too low, 10 is enough.
    PlayerPrefController::SetUpgradeLevel(CharacterClass::None, Stat::Health, 0);
    MainModel::userLevel = 9;
    EXPECT_FALSE(UpgradeSoldierUI::HasUpgradeAvailable());
    MainModel::userLevel = 10;
    EXPECT_TRUE(UpgradeSoldierUI::HasUpgradeAvailable()) << "a class without a row still counts";
    // Rank 0 locks the health row again, so the notice has to come from a row without a rank lock,
    // whose second upgrade costs exactly 2000.
    MainModel::userLevel = 0;
    MainModel::totalGold = 2000;
    EXPECT_TRUE(UpgradeSoldierUI::HasUpgradeAvailable());
}

TEST_F(UpgradeRulesTest, FramePicturesByClassLevel) {
    const int blacksmith[] = {0, 0, 1, 2};  // class levels 1..4
    const int mega[] = {0, 0, 1, 2, 2};     // class levels 0..4
    // The blacksmith table starts at class level 1, hence the shift by one; the mega table starts
    // at 0. The mega frames run one level ahead and stop at 2: class level 2 has blacksmith frame
    // 0 but mega frame 1, and level 4 has frame 2 in both.
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(UpgradeSoldierUI::FrameIndex(level), blacksmith[level - 1]);
    for (int level = 0; level <= 4; ++level) EXPECT_EQ(MegaUpgrade::FrameIndex(level), mega[level]);
}

TEST_F(UpgradeRulesTest, ClassLevelsCostDiamondsRaiseBaseStatsAndChangeTheSkin) {
    struct Case {
        int level;
        // Empty at class level 4, the last one, where there is nothing more to buy. Callers have
        // to tell this apart from a price of 0.
        std::optional<int> price;
        float bonus;
        // The bonus of the following level in whole percent, not the one in force: level 2 has 0.1
        // itself and shows 15, because level 3 has 0.15. At level 4 it is 0.
        int shownNext;
        const char* skin;
        const char* towerSkin;
    };
    const Case cases[] = {
        {1, 210, 0.0f, 10, "black_0", "tower_black_0"},
        {2, 310, 0.1f, 15, "black_1", "tower_black_1"},
        {3, 610, 0.15f, 30, "black_2", "tower_black_2"},
        {4, std::nullopt, 0.3f, 0, "black_3", "tower_black_3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MegaUpgrade::Price(c.level), c.price) << c.level;
        EXPECT_FLOAT_EQ(MegaUpgrade::Bonus(c.level), c.bonus) << c.level;
        EXPECT_EQ(MegaUpgrade::NextBonusPercentage(c.level), c.shownNext) << c.level;
        // The number in the skin name is the class level minus one, so level 1 wears black_0. The
        // tower uses the same number behind its own prefix.
        EXPECT_EQ(UpgradeItem::SkinName(CharacterClass::Sword, c.level), c.skin);
        EXPECT_EQ(UpgradeItem::SkinName(CharacterClass::Archer_Tower, c.level), c.towerSkin);
    }
    // Stat = base × (1 + bonus) + impact × upgrade level.
    PlayerPrefController::SetImpactAmount(CharacterClass::Sword, Stat::Damage, 2.0f);
    PlayerPrefController::SetUpgradeLevel(CharacterClass::Sword, Stat::Damage, 4);
    const float base = MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::Damage);
    // The class level bonus multiplies only the base, and the upgrades are added afterwards: at
    // class level 3 that is base × 1.15, plus 2 × 4 = 8. Multiplying the sum instead would give
    // 9.2 for the upgrade part.
    EXPECT_FLOAT_EQ(MegaUpgrade::StatValue(CharacterClass::Sword, Stat::Damage, 3), base * 1.15f + 8.0f);
    // The preview's troop type; any other class keeps the last one.
    EXPECT_EQ(MegaUpgrade::PreviewTroopType(CharacterClass::Archer_Tower), 2);
    EXPECT_EQ(MegaUpgrade::PreviewTroopType(CharacterClass::Giant), 5);
    EXPECT_EQ(MegaUpgrade::PreviewTroopType(CharacterClass::Giant_King), std::nullopt);
}

TEST_F(UpgradeRulesTest, RankShowsTierAndNumeralAndTheBarTheExperienceTowardsTheNext) {
    struct Case {
        int rank;
        const char* roman;
        int tier;
        const char* skin;
    };
    // Five ranks share a tier, so for ranks from 1 the tier is (rank - 1) / 5 and the numeral
    // (rank - 1) % 5 + 1: rank 7 gives tier 1 and II. Rank 0 stays in tier 0 without a numeral.
    // Rank 21 falls in tier 4, which has no emblem, so the skin name is empty.
    const Case cases[] = {{0, "", 0, "wood"},     {1, "I", 0, "wood"},    {5, "V", 0, "wood"},  {6, "I", 1, "copper"},
                          {7, "II", 1, "copper"}, {15, "V", 2, "sliver"}, {20, "V", 3, "gold"}, {21, "I", 4, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(UserLevelDisplay::RomanText(c.rank), c.roman) << c.rank;
        EXPECT_EQ(UserLevelDisplay::TierIndex(c.rank), c.tier) << c.rank;
        EXPECT_EQ(UserLevelDisplay::EmblemSkin(c.tier), c.skin) << c.rank;
    }
    // The three values do not lie on one line: empty at 650 and half at 750 would mean full at
    // 850, yet 990 reads exactly 1. The bar is therefore held at its ends instead of running past
    // them.
    EXPECT_FLOAT_EQ(UserLevelDisplay::Progress(750, 7), 0.5f);
    EXPECT_FLOAT_EQ(UserLevelDisplay::Progress(650, 7), 0.0f);
    EXPECT_FLOAT_EQ(UserLevelDisplay::Progress(990, 7), 1.0f);
}

TEST_F(UpgradeRulesTest, TroopsUnlockByTheStoredLevelAndClassesWithoutAConditionAreOpen) {
    for (const auto& condition : MainModel::troopUnlockManager.conditions) {
        // The level just below the condition must keep the troop locked, and the level itself
        // opens it. The profile is not cleared between rounds and unlocks follow the highest level
        // stored so far, so this needs conditions listed with rising levels: after a troop of
        // level 6, one of level 3 would already be open.
        PlayerPrefController::SetLevel(condition.levelToUnlock - 1);
        if (condition.levelToUnlock > 0) {
            EXPECT_FALSE(MainModel::IsTroopUnlocked(condition.characterClass));
        }
        PlayerPrefController::SetLevel(condition.levelToUnlock);
        EXPECT_TRUE(MainModel::IsTroopUnlocked(condition.characterClass));
    }
    PlayerPrefController::SetLevel(0);
    EXPECT_TRUE(MainModel::IsTroopUnlocked(CharacterClass::Archer_Tower)) << "no condition: open from level 0";
}

// What the player has unlocked follows the highest level reached, while the battle to fight follows the
// stored level, which comes back to 0 after the last level is won.
TEST_F(UpgradeRulesTest, UnlocksFollowTheHighestLevelReachedAndSurviveComingRound) {
    const int last = MainModel::levelConfig.NumberOfConfig() - 1;
    // Stops the test on a campaign too short for the cases. The last level has to lie above the
    // small levels the profiles store, or the stored and the highest level could not be told
    // apart.
    ASSERT_GT(last, 6);
    struct Case {
        const char* name;
        // Runs after the store has been emptied and writes only what its case is about. The
        // profiles in the old format capture the fixture because they write to its store directly.
        std::function<void()> makeProfile;
        int level;            // the battle fought next
        int reached;          // what the unlocks go by
        bool lesson = false;  // the battle plays its lesson
    };
    const Case cases[] = {
        {"fresh profile", [] {}, 0, 0, true},
        {"on the second lesson",
         [] {
             PlayerPrefController::SetCompletedLevel(0);
             PlayerPrefController::SetLevel(1);
         },
         1, 1, true},
        {"level raised and set back to 0 without a battle",
         [last] {
             // No battle is recorded as won here, so the highest level can only come from the
             // SetLevel call itself.
             PlayerPrefController::SetLevel(last);
             PlayerPrefController::SetLevel(0);
         },
         0, last},
        {"mid-campaign, played through",
         [] {
             for (int l = 0; l < 3; ++l) {
                 PlayerPrefController::SetCompletedLevel(l);
                 PlayerPrefController::SetLevel(l + 1);
             }
         },
         3, 3},
        {"veteran come round to 0",
         [last] {
             PlayerPrefController::SetLevel(last);
             PlayerPrefController::SetUpgradeTutDone(1);
             PlayerPrefController::SetCompletedLevel(last);
             PlayerPrefController::SetLevel(0);
         },
         0, last},
        {"veteran come round who has won level 0 and 1 again",
         [last] {
             PlayerPrefController::SetLevel(last);
             PlayerPrefController::SetCompletedLevel(last);
             PlayerPrefController::SetLevel(0);
             // The completed level falls from the last one to 1, so neither it nor the stored
             // level 2 still tells how far the player once came.
             PlayerPrefController::SetCompletedLevel(1);
             PlayerPrefController::SetLevel(2);
         },
         2, last},
        // Profiles written before "max_level" existed.
        {"old mid-campaign profile",
         [this] {
             // Written key by key, because PlayerPrefController::SetLevel would also leave a
             // "max_level" behind. The highest level then has to be worked out from the older
             // keys.
             store.SetInt("level", 5);
             store.SetInt("completed_level", 4);
         },
         5, 5},
        {"old veteran profile just come round",
         [this, last] {
             // The stored level says 0, so the completed level decides. The result is the last
             // level itself and not one beyond it, since no further level follows.
             store.SetInt("level", 0);
             store.SetInt("completed_level", last);
         },
         0, last},
        {"old veteran profile past the lessons again",
         [this] {
             // Level and completed level alone would give 1. The finished tutorial is the only
             // trace of earlier progress, and it lifts the result to kTutDoneLevel.
             store.SetInt("level", 1);
             store.SetInt("completed_level", 0);
             store.SetInt("tut_done", 1);
         },
         1, PlayerPrefController::kTutDoneLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the highest level of the case before would remain, because storing a lower
        // level does not reduce it.
        store.DeleteAll();
        c.makeProfile();
        EXPECT_EQ(PlayerPrefController::GetLevel(), c.level);
        EXPECT_EQ(PlayerPrefController::GetMaxLevel(), c.reached);
        for (const auto& condition : MainModel::troopUnlockManager.conditions) {
            EXPECT_EQ(MainModel::IsTroopUnlocked(condition.characterClass), c.reached >= condition.levelToUnlock)
                << ToString(condition.characterClass);
        }
        EXPECT_EQ(MainModel::CanShowInterstitial(), c.reached >= MainModel::levelShowInterstitial);
        // The level passed in does not settle the answer: for level 0 a lesson is due on the fresh
        // profile but not on the veteran's.
        EXPECT_EQ(MainModel::LessonDue(c.level), c.lesson);
        // The battle bar locks only the buttons that the level locks and the highest level still locks.
        const std::vector<int> locked = MainModel::levelConfig.GetDeactivateIndexs(c.level, c.reached);
        const std::vector<int>& atHighest = MainModel::levelConfig.GetDeactivateIndexs(c.reached);
        for (int index : locked) {
            EXPECT_NE(std::find(atHighest.begin(), atHighest.end(), index), atHighest.end()) << index;
        }
        // With both levels equal the second list removes nothing, so the result must be the
        // level's own list. The loop above would also pass on an empty list; this check rules that
        // out.
        if (c.reached == c.level) {
            EXPECT_EQ(locked, MainModel::levelConfig.GetDeactivateIndexs(c.level));
        }
        // Storing the level again never lowers the highest level.
        PlayerPrefController::SetLevel(0);
        EXPECT_EQ(PlayerPrefController::GetMaxLevel(), c.reached);
        // The old profiles began without this key, so it must have been written by the time a
        // level has been stored.
        EXPECT_TRUE(store.HasKey("max_level"));
    }
    // A veteran at level 0 fights with the whole bar; a newcomer at level 0 with the lesson's few troops.
    EXPECT_TRUE(MainModel::levelConfig.GetDeactivateIndexs(0, last).empty());
    EXPECT_FALSE(MainModel::levelConfig.GetDeactivateIndexs(0, 0).empty());
}

TEST_F(UpgradeRulesTest, ShortestDecimalIsExactAndWithoutExponent) {
    EXPECT_EQ(GameExtension::ShortestDecimal(12.5f), "12.5");
    EXPECT_EQ(GameExtension::ShortestDecimal(3.0f), "3");
    // The float nearest to 0.1 is slightly more than a tenth. The text is the shortest one that
    // still reads back as the same float, not the digits of the widened value.
    EXPECT_EQ(GameExtension::ShortestDecimal(0.1f), "0.1");
    EXPECT_EQ(GameExtension::ShortestDecimal(1000000.0f), "1000000");
    EXPECT_EQ(GameExtension::ShortestDecimal(-2.25f), "-2.25");
}

TEST_F(UpgradeRulesTest, TheTotalUpgradeDialogOpensByTroopTypeValueAndListsBothLevels) {
    const CharacterClass classes[] = {CharacterClass::Sword,       CharacterClass::Wizard, CharacterClass::Spear,
                                      CharacterClass::Miner,       CharacterClass::Archer, CharacterClass::Giant,
                                      CharacterClass::Archer_Tower};
    // The order of the array is the mapping, checked in both directions. It is not the mapping of
    // MegaUpgrade::PreviewTroopType: the archer tower is 6 here and 2 there, so the two numbers
    // must not be exchanged.
    for (int value = 0; value < 7; ++value) {
        EXPECT_EQ(TotalUpgradeUI::ClassOfValue(value), classes[value]);
        EXPECT_EQ(TotalUpgradeUI::ValueOfClass(classes[value]), value);
    }
    EXPECT_EQ(TotalUpgradeUI::ValueOfClass(CharacterClass::Giant_King), -1);
    const float hp = MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::Health);
    const std::string next = TotalUpgradeUI::StatsText(CharacterClass::Sword, 2, "<color=green>");
    // A search backwards from position 0 can only match at the start, so the health line must come
    // first. Class level 2 brings a bonus of 0.1, hence the factor 1.1.
    EXPECT_EQ(next.rfind("<color=white>HP: <color=green>" + UpgradeComp::StatNumber(hp * 1.1f) + "\n", 0), 0u) << next;
    EXPECT_NE(next.find("\n<color=white>Move Speed: <color=green>"), std::string::npos);
}

}  // namespace
