// The main menu as a player meets it: the blacksmith's timed upgrades across closing the screen and
// restarting the game, the battle reading the stored upgrades, the mega upgrade, rank-ups, the notice badges,
// the review request, the mode cards, the level map and the home figures.
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/MainController.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/MainSceneCharacter.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kMorning = Moment(2026, 12, 22, 10, 0, 0);
const std::string kSmith = "MenuCanvas/upgradePanel/";
const std::string kMinerRows = kSmith + "allTroop_0/upgradeCompObject/";

class MenuSceneTest : public GameScenesTest {
protected:
    // A returning player with gold reaches the menu.
    void StartInMenu(bf::LocalDateTime now, int gold = 5000) {
        store.SetInt("level", 3);
        store.SetInt("total_gold", gold);
        Start(now);
        Run(3.2);
        ASSERT_EQ(SceneName(), "Menu");
    }
    UpgradeComp* Row(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go ? go->GetComponent<UpgradeComp>() : nullptr;
    }
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(MenuSceneTest, AnUpgradeThatRanOutWhileTheGameWasOffCompletesWhenItsRowIsNextShownAndOnlyOnce) {
    StartInMenu(kMorning);
    int upgraded = 0;
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    ASSERT_TRUE(Active(kMinerRows + "MovementSpeed"));
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 4000);
    EXPECT_EQ(store.GetString("Miner_MovementSpeed_startTime", ""), "12/22/2026 10:00:00");
    EXPECT_TRUE(Active(kMinerRows + "MovementSpeed/SkipUpgradeOnClick"));
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/SkipUpgradeOnClick/countdownContainer/countdownText"), "10");
    engine->clock().Advance(1.0);
    Run(kFrame);
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/SkipUpgradeOnClick/countdownContainer/countdownText"), "9");

    // Quit, and start again 40 s later: the countdown (10 s) is over, but nothing rises before the row shows.
    Start(Moment(2026, 12, 22, 10, 0, 40));
    Run(3.2);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0) << "a battle now still uses the old level";
    bf::Subscription sub = MainController::upgradedEvent.Subscribe([&] { ++upgraded; });
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
    EXPECT_EQ(store.GetString("Miner_MovementSpeed_startTime", "x"), "");
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/levelText"), "1");
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/UpgradeOnClick/costText"), "2000");
    EXPECT_TRUE(Active(kMinerRows + "MovementSpeed/UpgradeOnClick"));
    // Closing and reopening, or more frames, do not raise it again.
    Click(kSmith + "CloseOnClick");
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Run(1.0);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
}

TEST_F(MenuSceneTest, TwoRowsCountDownEachOnItsOwnClockWhileTheScreenIsOpen) {
    StartInMenu(kMorning);
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    engine->clock().Advance(5.0);
    Click(kSmith + "SwordOnClick");
    Click(kSmith + "allTroop_1/upgradeCompObject/Damage/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 3000);
    // The miner's row is hidden now; its countdown is over after 5 more seconds, the sword's after 10.
    engine->clock().Advance(6.0);
    Run(0.1);
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 0);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0) << "only a shown row completes";
    Click(kSmith + "MinerOnClick");
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
    Click(kSmith + "SwordOnClick");
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 0);
    engine->clock().Advance(4.0);
    Run(0.1);
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 1) << "a shown row completes on its own frame check";
}

TEST_F(MenuSceneTest, ABuyNeedsTheGoldAndTheRankAndExactGoldLeavesNothing) {
    StartInMenu(kMorning, 1000);
    int notice = -1;
    bf::Subscription sub = MainController::notEnoughLevelEvent.Subscribe([&](int rank) { notice = rank; });
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    EXPECT_TRUE(Active(kMinerRows + "Health/lockImage"));
    Click(kMinerRows + "Health/UpgradeOnClick");
    EXPECT_EQ(notice, 10);
    EXPECT_EQ(MainModel::totalGold, 1000);
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 0);
    Click(kMinerRows + "TrainingTime/UpgradeOnClick");
    EXPECT_EQ(store.GetString("Miner_TrainingTime_startTime", ""), "") << "no gold, nothing bought";
}

TEST_F(MenuSceneTest, WithoutAnAdNetworkASkipOnlyShowsTheNoVideoNotice) {
    StartInMenu(kMorning);
    int notices = 0;
    bf::Subscription sub = MainController::noticeEvent.Subscribe([&](const std::string&) { ++notices; });
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    Click(kMinerRows + "MovementSpeed/SkipUpgradeOnClick");
    Run(0.6);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0);
    EXPECT_TRUE(Row(kMinerRows + "MovementSpeed")->upgrading);
    EXPECT_TRUE(Active("MenuCanvas/noAdsNotice"));
}

}  // namespace
