/*
 * Calls MainController and checks what reaches the listeners, the static MainModel and the store.
 * Some calls change the model before they raise their event and others after it, so several tests
 * read the model from inside a handler. The fixture clears the handlers and the model around each
 * test, so no subscription or value carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/core/GameCoreFixture.hpp"

using MainControllerTest = GameCoreTest;

TEST_F(MainControllerTest, RaisingWithoutListenersIsHarmless) {
    MainController::StartGame();
    MainController::StatueFall(nullptr, true);
    MainController::OpenDragonChest({});
    MainController::SpawnRemainTroop({{CharacterClass::Sword, 10.0f}});
    MainController::ShowNotice("No video is available at this moment. Please try again later!");
    MainController::RenewDailyQuest(3);
    MainController::modeSelectEvent.Raise(PlayMode::Zombie);
    // None of the calls above leaves anything in the profile, even with a null pointer or an empty
    // list as argument.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(MainControllerTest, AListenerAddedTwiceHearsEachRaiseTwiceInSubscriptionOrder) {
    std::vector<std::string> heard;
    auto first = MainController::showPanelEvent.Subscribe([&](int i) { heard.push_back("a" + std::to_string(i)); });
    auto second = MainController::showPanelEvent.Subscribe([&](int i) { heard.push_back("b" + std::to_string(i)); });
    auto again = MainController::showPanelEvent.Subscribe([&](int i) { heard.push_back("a" + std::to_string(i)); });
    MainController::ShowPanel(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2", "a2"}));

    // Each Subscribe gives its own handle, so this ends the third subscription only, and the first
    // handler with the same text still answers.
    again.Reset();
    heard.clear();
    MainController::ShowPanel(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a4", "b4"}));

    // The handles first and second are still held here, yet their handlers no longer run.
    MainController::ClearAllHandlers();
    heard.clear();
    MainController::ShowPanel(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MainControllerTest, ExperienceRaisesAtMostOneRankPerCall) {
    std::vector<std::string> order;
    auto a = MainController::updateExpEvent.Subscribe([&](int v) { order.push_back("exp " + std::to_string(v)); });
    auto b = MainController::userLevelUpEvent.Subscribe([&] {
        order.push_back("rank " + std::to_string(MainModel::userLevel));
    });

    // 250 experience is enough for rank 2, but one call climbs one rank: this one reaches 1, and
    // the next call, which adds nothing, reaches 2. The experience event comes first, and the rank
    // handler already sees the new rank.
    MainController::UpdateExp(250);
    EXPECT_EQ(MainModel::userExp, 250);
    EXPECT_EQ(MainModel::userLevel, 1);
    EXPECT_EQ(store.GetInt("user-level"), 1);
    EXPECT_EQ(store.GetInt("user-exp"), 250) << "the level-up saves the batch";

    MainController::UpdateExp(0);
    EXPECT_EQ(MainModel::userLevel, 2);
    MainController::UpdateExp(0);
    EXPECT_EQ(MainModel::userLevel, 2) << "caught up: 250 experience is rank 2";
    EXPECT_EQ(order, (std::vector<std::string>{"exp 250", "rank 1", "exp 0", "rank 2", "exp 0"}));
}

TEST_F(MainControllerTest, LeaderboardPositionImprovesBy50To200AndStaysWithinBounds) {
    for (int i = 0; i < 200; ++i) {
        const int before = MainModel::userTop;
        MainController::UpdateExp(1);
        const int gain = before - MainModel::userTop;
        // From 202 upwards even a gain of 200 leaves position 2, so the lower bound of 1 cannot
        // shorten the step.
        if (before > 201) {
            EXPECT_GE(gain, 50);
            EXPECT_LE(gain, 200);
        }
        EXPECT_GE(MainModel::userTop, 1);
        EXPECT_EQ(store.GetInt("user-top"), MainModel::userTop);
    }
    // 200 steps of at least 50 cover 10000 places, enough to reach the top from any start within
    // the bounds.
    EXPECT_EQ(MainModel::userTop, 1);

    MainModel::userTop = 50000;  // an out-of-range value is pulled back under the ceiling
    // Even the largest gain leaves 49800, so the result is the ceiling whatever the generator
    // draws.
    MainController::UpdateExp(1);
    EXPECT_EQ(MainModel::userTop, 10000);
}

TEST_F(MainControllerTest, FenceRepairMovesOneStageTowardsIntact) {
    int raised = 0;
    auto sub = MainController::fixZombieFenceEvent.Subscribe([&] { ++raised; });
    // 1 is intact and 4 the worst stage. Values outside this range are brought into it as well: 9
    // becomes 4 and -3 becomes 1.
    const std::pair<int, int> cases[] = {{1, 1}, {4, 3}, {2, 1}, {9, 4}, {-3, 1}};
    for (const auto& [from, to] : cases) {
        MainModel::zombieFenceState = from;
        MainController::FixZombieFence();
        EXPECT_EQ(MainModel::zombieFenceState, to) << from;
    }
    // The event is raised on each call, also when the fence was already intact.
    EXPECT_EQ(raised, 5);
    EXPECT_FALSE(store.HasKey("zombie_fence_state")) << "the fence stores its own state";
}

TEST_F(MainControllerTest, TroopSelectionListenersStillSeeThePreviousClass) {
    CharacterClass seen = CharacterClass::None;
    auto sub = MainController::upgradeTroopSelectEvent.Subscribe([&](CharacterClass) {
        // The event comes before the assignment, so a listener that needs the new class has to
        // take it from its argument.
        seen = MainModel::currentUpgradeClass;
    });
    MainController::UpgradeTroopSelect(CharacterClass::Giant);
    EXPECT_EQ(seen, CharacterClass::Archer);
    EXPECT_EQ(MainModel::currentUpgradeClass, CharacterClass::Giant);
}

TEST_F(MainControllerTest, KeysAndSurvivedDaysUpdateTheStateBeforeTheirEvents) {
    int keysSeen = -1;
    auto a = MainController::updateKeyTreasureEvent.Subscribe([&] { keysSeen = MainModel::keyTreasure; });
    MainModel::keyTreasure = 2;
    // 2 + 4 is capped at 3 before the event, so listeners never see 6.
    MainController::UpdateKeyTreasure(4);
    EXPECT_EQ(keysSeen, 3);

    int survivedSeen = -1;
    auto b = MainController::winSurvivalDay.Subscribe([&] {
        // at() throws on a missing key, so the entry has to exist before the event is raised, even
        // for the first day survived.
        survivedSeen = MainModel::dailyQuestRecord.at("SurviveInZombieMode");
    });
    MainController::WinSurvivalDay();
    MainController::WinSurvivalDay();
    EXPECT_EQ(survivedSeen, 2);
    EXPECT_EQ(store.GetString("daily-quest-record"), "SurviveInZombieMode:2");
}
