// Quests and achievements: progress from the counters the game feeds, claims that pay exactly once, the
// daily completion count, the chests at their counts, and achievements that outlive the day.
#include <gtest/gtest.h>

#include <vector>

#include "RewardsFixture.hpp"
#include "game/rewards/AchievementItem.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/QuestProgress.hpp"

// Raises the counters in MainModel as the game would, then checks what QuestProgress and
// DailyQuestUI make of them. A quest is matched to its counter by type, becomes claimable at its
// target and pays once. The flag passed to QuestProgress selects the daily or the achievement
// counters, which are kept apart. Claims made during the day add up in questCompletedInDay, and
// the chests open by that number. Balances and claims are also read back from the stored profile.
class QuestRulesTest : public GameCoreTest {};

TEST_F(QuestRulesTest, ProgressFollowsTheCounterOfItsTypeAndShowsTheTargetOnceReached) {
    const DailyQuestConfig kills = MakeQuest(DailyQuestType::KillMiner, "Kill 5 miners", 5);
    EXPECT_EQ(QuestProgress::ProgressText(kills, false), "0/5");
    EXPECT_TRUE(MainModel::dailyQuestRecord.contains("KillMiner")) << "reading creates the counter";
    EXPECT_FALSE(QuestProgress::CanClaim(kills, false));

    MainModel::UpdateDailyRecord(DailyQuestType::KillMiner, 3);
    EXPECT_EQ(QuestProgress::ProgressText(kills, false), "3/5");
    // The bar grows in proportion to the target: 3 / 5 of 440 is 264.
    EXPECT_FLOAT_EQ(QuestProgress::BarWidth(kills, false, QuestProgress::DAILY_BAR_WIDTH), 264.0f);
    // Updates add to the counter, so it now stands at 7. Text and bar stop at the target, 5/5 and
    // the full 440.
    MainModel::UpdateDailyRecord(DailyQuestType::KillMiner, 4);
    EXPECT_EQ(QuestProgress::ProgressText(kills, false), "5/5");
    EXPECT_FLOAT_EQ(QuestProgress::BarWidth(kills, false, QuestProgress::DAILY_BAR_WIDTH), 440.0f);
    EXPECT_TRUE(QuestProgress::CanClaim(kills, false));
    // The achievement counter of the same type is another counter.
    EXPECT_FALSE(QuestProgress::CanClaim(kills, true));
}

TEST_F(QuestRulesTest, TheSurvivedZombieDayFromTheHubCompletesItsQuest) {
    const DailyQuestConfig twoDays = MakeQuest(DailyQuestType::SurviveInZombieMode, "Survive 2 days", 2);
    MainController::WinSurvivalDay();
    // Each survived day counts one, so the first leaves the quest at 1 of 2.
    EXPECT_FALSE(QuestProgress::CanClaim(twoDays, false));
    MainController::WinSurvivalDay();
    EXPECT_TRUE(QuestProgress::CanClaim(twoDays, false));
}

TEST_F(QuestRulesTest, AClaimPaysItsRewardsOnceAndIsStored) {
    // Progress past the target does not raise the reward: 9 taps on a quest for 5 still pay it
    // once.
    MainModel::UpdateDailyRecord(DailyQuestType::Relax, 9);
    const DailyQuestConfig q = MakeQuest(DailyQuestType::Relax, "Tap the hero 5 times", 5, 300, 4, 0);
    ASSERT_TRUE(QuestProgress::Claim(q, false));
    EXPECT_EQ(MainModel::totalGold, 300);
    EXPECT_EQ(MainModel::totalDiamond, 4);
    EXPECT_FALSE(QuestProgress::Claim(q, false)) << "second click";
    // A copy read back from the profile (a new record) is claimed too, by its description.
    EXPECT_FALSE(QuestProgress::Claim(MakeQuest(DailyQuestType::Relax, "Tap the hero 5 times", 5, 300, 4), false));
    EXPECT_EQ(MainModel::totalGold, 300);
    EXPECT_EQ(MainModel::totalDiamond, 4);
    EXPECT_EQ(store.GetInt("total_gold"), 300);
    // Called for its effect, not its result: it loads the stored claims again, so the next check
    // does not rest on what was only in memory.
    PlayerPrefController::GetClaimedQuest();
    EXPECT_TRUE(QuestProgress::IsClaimed(q, false)) << "the claim survives a reload";
    // An unfinished quest pays nothing.
    EXPECT_FALSE(QuestProgress::Claim(MakeQuest(DailyQuestType::Login, "Log in twice", 2, 999), false));
    EXPECT_EQ(MainModel::totalGold, 300);
}

TEST_F(QuestRulesTest, FifteenDailyClaimsCountTheCompleteDailyAchievementOnce) {
    // One short of the 15 claims that count as a complete day, so the next call is the one that
    // matters.
    for (int i = 0; i < 14; ++i) DailyQuestUI::OnQuestClaim();
    EXPECT_EQ(MainModel::achievementRecord.Get("CompleteDaily"), 0);
    DailyQuestUI::OnQuestClaim();
    EXPECT_EQ(MainModel::achievementRecord.Get("CompleteDaily"), 1);
    EXPECT_EQ(PlayerPrefController::GetQuestCompletedInDay(), 15);
    // After a renewal the count goes on to 30 without counting again.
    for (int i = 0; i < 15; ++i) DailyQuestUI::OnQuestClaim();
    // 30 is again a multiple of 15, so the achievement must be tied to reaching 15 itself and not
    // to every fifteenth claim.
    EXPECT_EQ(MainModel::questCompletedInDay, 30);
    EXPECT_EQ(MainModel::achievementRecord.Get("CompleteDaily"), 1);
}

TEST_F(QuestRulesTest, ChestsOpenAtTheirClaimCountsOncePerDayAndPayTheirContents) {
    BootWithShippedContent();
    // Item 12 of the quest table holds the contents of the second chest, whose index is 1 in the
    // calls below.
    const auto second = MainModel::questConfig.GetItem(12);
    ASSERT_TRUE(second);
    // The thresholds the quest screen uses: each chest asks for more claims than the one before.
    const std::vector<int> conditions = DailyQuestUI{}.chestConditions;
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_GT(conditions[0], 0);
    EXPECT_LT(conditions[0], conditions[1]);
    EXPECT_LT(conditions[1], conditions[2]);
    // One claim short of the second chest. Because the thresholds rise strictly, this number is
    // enough for the first chest and too low for the third, whatever their exact values are.
    MainModel::questCompletedInDay = conditions[1] - 1;
    EXPECT_TRUE(DailyQuestUI::ChestReady(0, conditions[0]));
    EXPECT_FALSE(DailyQuestUI::ChestReady(2, conditions[2]));
    EXPECT_FALSE(DailyQuestUI::OpenChest(1, conditions[1])) << "one claim short";
    MainModel::questCompletedInDay = conditions[1];
    // Opening needs enough claims and a chest not yet opened today, and it records the chest as
    // opened. The contents are paid by a separate call to PayChest.
    ASSERT_TRUE(DailyQuestUI::OpenChest(1, conditions[1]));
    EXPECT_FALSE(DailyQuestUI::OpenChest(1, conditions[1])) << "already opened today";
    EXPECT_TRUE(PlayerPrefController::GetDailyChestState(1));

    // Taken after the chest was opened, so the differences below show what PayChest alone adds.
    // Its factor 2 doubles gold, diamonds and the item.
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond;
    DailyQuestUI::PayChest(1, 2, BonusType::SummonHealer);
    EXPECT_EQ(MainModel::totalGold - gold, 2 * second->gold_reward);
    EXPECT_EQ(MainModel::totalDiamond - diamonds, 2 * second->diamond_reward);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonHealer), 2);
}

// What the first start of a new day does to the records (the boot's rollover).
void NewDay() {
    MainModel::ResetDailyQuestRecord();
    MainModel::ClearClaimedQuest();
    MainModel::LoadUserInfor();
}

TEST_F(QuestRulesTest, AchievementsKeepTheirCountersAndClaimsAcrossDays) {
    BootWithShippedContent();
    const DailyQuestConfig upgrades = MakeQuest(DailyQuestType::UpgradeAchievement, "Upgrade 3 times", 3, 0, 10);
    // Two of three before the day changes. The single update afterwards reaches the target only if
    // the old count was kept.
    MainModel::UpdateAchievementRecord(DailyQuestType::UpgradeAchievement, 2);
    NewDay();
    EXPECT_EQ(MainModel::achievementRecord.Get("UpgradeAchievement"), 2) << "a new day keeps the lifetime count";
    MainModel::UpdateAchievementRecord(DailyQuestType::UpgradeAchievement, 1);
    ASSERT_TRUE(QuestProgress::Claim(upgrades, true));
    EXPECT_EQ(MainModel::totalDiamond, 10);
    NewDay();
    // NewDay clears the claimed quests, yet the claim on an achievement has to outlast it. The
    // count is still high enough, so only the recorded claim can refuse.
    EXPECT_FALSE(QuestProgress::Claim(upgrades, true)) << "an achievement is claimed once ever";
    EXPECT_EQ(MainModel::totalDiamond, 10);
}

TEST_F(QuestRulesTest, TheSecondAchievementTableFindsTheFirstEntryOfAKind) {
    AchievementItem table;
    EXPECT_FALSE(table.GetAchievementConfig(AchievementType::A)) << "an empty table";
    // Two entries share kind B with different titles, so the title shows which one was found: b1,
    // the first in list order.
    table.achievements = {{AchievementType::B, "b1", "", 2.5f, 10, 0, 0},
                          {AchievementType::A, "a1", "", 1.0f, 0, 5, 0},
                          {AchievementType::B, "b2", "", 3.0f, 0, 0, 7}};
    ASSERT_TRUE(table.GetAchievementConfig(AchievementType::B));
    EXPECT_EQ(table.GetAchievementConfig(AchievementType::B)->title, "b1");
    EXPECT_EQ(table.GetAchievementConfig(AchievementType::A)->title, "a1");
    // A kind without an entry gives an empty result, as the empty table did, so callers must test
    // the result before they use it.
    EXPECT_FALSE(table.GetAchievementConfig(AchievementType::C));
}
