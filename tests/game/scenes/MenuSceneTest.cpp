// The main menu as a player meets it: the blacksmith's timed upgrades across closing the screen and
// restarting the game, the battle reading the stored upgrades, the mega upgrade, rank-ups, the notice badges,
// the review request, the mode cards, the level map and the home figures.
#include <functional>

#include "engine/anim/Skeleton.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/progression/MapDescription.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/PopupLevelUp.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/progression/UpgradeSoldierUI.hpp"
#include "game/progression/UserLevelDisplay.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/MainContentUI.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/MainSceneCharacter.hpp"
#include "game/screens/PopupTreasure.hpp"
#include "game/screens/TroopSelectionItem.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/services/IARManager.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

// The stamps written out in the tests below are chosen relative to this time.
const bf::LocalDateTime kMorning = Moment(2026, 12, 22, 10, 0, 0);
const std::string kSmith = "MenuCanvas/upgradePanel/";
// The number in allTroop_ picks the troop's panel: 0 is the miner, 1 the sword and 5 the archer
// tower.
const std::string kMinerRows = kSmith + "allTroop_0/upgradeCompObject/";

// Two kinds of time matter in these tests. Run steps frames, which drive scenes, videos and
// animations, while upgrade countdowns follow the calendar clock, which a test moves with
// clock().Advance or by restarting at a later time.
class MenuSceneTest : public GameScenesTest {
protected:
    // A returning player with gold reaches the menu.
    void StartInMenu(bf::LocalDateTime now, int gold = 5000) {
        // Overwrites whatever level the test stored before, so a test that needs another level
        // calls Start itself. Level 3 opens the zombie card but leaves the wizard locked.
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
    // The ad layer finds a video every time, of `seconds` length.
    void VideosAvailable(double seconds = 1.0) {
        AdsManager* ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        // The fixture starts the game with a fill rate of 0, so no video is found by default. The
        // override sits on the running manager, which means the menu must be up before this is
        // called.
        ads->fillRateOverride = 1.0;
        ads->secondsOverride = seconds;
        Run(kFrame);
    }
    // Gives false for a missing object as well as for a hidden one, so a negative check says
    // something only when its path is right.
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(MenuSceneTest, AClockMovedBackNeverShowsMoreThanTheWholeUpgradeWait) {
    StartInMenu(kMorning);
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    const std::string countdown = kMinerRows + "MovementSpeed/SkipUpgradeOnClick/countdownContainer/countdownText";
    ASSERT_EQ(LabelText(countdown), "10 s");
    engine->clock().Set(Moment(2026, 12, 22, 9, 0, 0));  // an hour before the start
    Run(kFrame);
    EXPECT_EQ(LabelText(countdown), "10 s");
    engine->clock().Set(Moment(2026, 12, 22, 10, 0, 4));  // back to the true time: the wait goes on from there
    Run(kFrame);
    EXPECT_EQ(LabelText(countdown), "6 s");
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0);
}

TEST_F(MenuSceneTest, AnUpgradeThatRanOutWhileTheGameWasOffCompletesWhenItsRowIsNextShownAndOnlyOnce) {
    StartInMenu(kMorning);
    int upgraded = 0;
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    ASSERT_TRUE(Active(kMinerRows + "MovementSpeed"));
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 4000);
    EXPECT_EQ(store.GetString("Miner_MovementSpeed_startTime", ""), "12/22/2026 10:00:00");
    EXPECT_TRUE(Active(kMinerRows + "MovementSpeed/SkipUpgradeOnClick"));
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/SkipUpgradeOnClick/countdownContainer/countdownText"), "10 s");
    engine->clock().Advance(1.0);
    Run(kFrame);
    EXPECT_EQ(LabelText(kMinerRows + "MovementSpeed/SkipUpgradeOnClick/countdownContainer/countdownText"), "9 s");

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
    // Puts five seconds between the two purchases, so that a countdown shared by both rows would
    // show up below.
    engine->clock().Advance(5.0);
    Click(kSmith + "SwordOnClick");
    Click(kSmith + "allTroop_1/upgradeCompObject/Damage/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 3000);
    // The miner's row is hidden now; its countdown is over after 5 more seconds, the sword's after 10.
    engine->clock().Advance(6.0);
    // The miner now stands at 11 s and the sword at 6 s of their 10, but the sword's panel is the
    // one on screen.
    Run(0.1);
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 0);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0) << "only a shown row completes";
    Click(kSmith + "MinerOnClick");
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
    Click(kSmith + "SwordOnClick");
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 0);
    // Takes the sword from 6 s to exactly 10 s, so the countdown counts as over at its full length
    // and not only beyond it.
    engine->clock().Advance(4.0);
    Run(0.1);
    EXPECT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 1) << "a shown row completes on its own frame check";
}

TEST_F(MenuSceneTest, ABuyNeedsTheGoldAndTheRankAndExactGoldLeavesNothing) {
    // Exactly the price of one speed upgrade, which tests the boundary of the gold check.
    StartInMenu(kMorning, 1000);
    int notice = -1;
    bf::Subscription sub = MainController::notEnoughLevelEvent.Subscribe([&](int rank) { notice = rank; });
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    EXPECT_TRUE(Active(kMinerRows + "Health/lockImage"));
    Click(kMinerRows + "Health/UpgradeOnClick");
    // The event carries the rank that the row needs, not the rank the player has.
    EXPECT_EQ(notice, 10);
    EXPECT_EQ(MainModel::totalGold, 1000);
    // Gold equal to the price is enough. It leaves 0, so the training row after it has to be
    // refused.
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    EXPECT_EQ(MainModel::totalGold, 0);
    Click(kMinerRows + "TrainingTime/UpgradeOnClick");
    // No start time means that no countdown runs; a refused purchase must not leave a stamp
    // behind, or the row would later complete for free.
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
    // A failed request for a video leaves the paid upgrade alone: its countdown goes on and the
    // gold is not lost.
    EXPECT_TRUE(Row(kMinerRows + "MovementSpeed")->upgrading);
    EXPECT_TRUE(Active("MenuCanvas/noAdsNotice"));
}

TEST_F(MenuSceneTest, ASkipByVideoCompletesAtOnceOnlyWhenTheVideoPaysOut) {
    StartInMenu(kMorning);
    VideosAvailable(1.0);
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    // Closed early: nothing.
    Click(kMinerRows + "MovementSpeed/SkipUpgradeOnClick");
    // Closes the video 0.3 s into its one second, then waits past the point where it would have
    // ended, so a late pay-out would be noticed.
    Run(0.3);
    HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
    Run(1.0);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0);
    // Watched to its end: the level rises at once, long before the countdown's end.
    Click(kMinerRows + "MovementSpeed/SkipUpgradeOnClick");
    // The two waits check both sides of the video's end: half a second in nothing has happened,
    // and at 1.3 s the level has risen. The calendar clock is not moved in this test, so the
    // countdown cannot be the cause.
    Run(0.5);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 0) << "not before the pay-out";
    Run(0.8);
    EXPECT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
    EXPECT_EQ(store.GetString("Miner_MovementSpeed_startTime", "x"), "");
    // Two videos were started, but the one closed early does not count for the daily quest.
    EXPECT_EQ(Daily("WatchAds"), 1);
    EXPECT_TRUE(Active(kMinerRows + "MovementSpeed/UpgradeOnClick"));
}

TEST_F(MenuSceneTest, ClosingTheBlacksmithAsksForAnInterstitialOnlyAfterAnUpgradeWithoutASkip) {
    StartInMenu(kMorning);
    MainModel::adsInterstitialAfterVideo = 0.0;  // the quiet time after a video has its own test
    VideosAvailable(1.0);
    Run(0.6);  // an interstitial has loaded
    auto interstitialUp = [&] { return Active("AdsCanvas/interstitialAd"); };
    // Only opened: straight home.
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kSmith + "CloseOnClick");
    EXPECT_FALSE(interstitialUp());
    EXPECT_TRUE(Active("MenuCanvas/mainContent"));
    // After a skip by video: straight home too.
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kMinerRows + "MovementSpeed/UpgradeOnClick");
    Click(kMinerRows + "MovementSpeed/SkipUpgradeOnClick");
    Run(1.3);
    ASSERT_EQ(store.GetInt("Miner_MovementSpeed_upgrade_level", 0), 1);
    Run(0.6);
    Click(kSmith + "CloseOnClick");
    EXPECT_FALSE(interstitialUp());
    EXPECT_TRUE(Active("MenuCanvas/mainContent"));
    // After an upgrade: the interstitial first, home when it has closed.
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kSmith + "SwordOnClick");
    Click(kSmith + "allTroop_1/upgradeCompObject/Damage/UpgradeOnClick");
    Click(kSmith + "CloseOnClick");
    Run(kFrame);
    EXPECT_TRUE(interstitialUp());
    EXPECT_FALSE(Active("MenuCanvas/mainContent"));
    HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
    Run(kFrame);
    EXPECT_TRUE(Active("MenuCanvas/mainContent"));
}

TEST_F(MenuSceneTest, TheNextBattleFightsWithTheStoredUpgradeLevels) {
    StartInMenu(kMorning);
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    Click(kSmith + "SwordOnClick");
    Click(kSmith + "allTroop_1/upgradeCompObject/Damage/UpgradeOnClick");
    // One second more than the countdown needs. The sword's row is on screen, so the next frames
    // complete it.
    engine->clock().Advance(11.0);
    Run(0.1);
    ASSERT_EQ(store.GetInt("Sword_Damage_upgrade_level", 0), 1);
    // The gain is read back from the store instead of being written here as a number, so a change
    // to the upgrade table does not break the test.
    const float impact = store.GetFloat("Sword_Damage_impactAmount", 0.0f);
    EXPECT_GT(impact, 0.0f) << "the row stored its gain when it was shown";
    Click(kSmith + "PlayOnClick");
    ASSERT_EQ(SceneName(), "Level");
    Run(0.1);
    auto* player = engine->ActiveScene().FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    // The sword is the first entry in the player's list of troop templates.
    auto* sword = player->GetTroopTemplates()[0]->GetComponent<CharacterController2D>();
    // The battle adds the stored gain to the base value of the class, so a wrong base, a gain left
    // out or one added twice would each fail here.
    EXPECT_FLOAT_EQ(sword->damage, MainModel::baseStat.GetStat(CharacterClass::Sword, Stat::Damage) + impact);
}

TEST_F(MenuSceneTest, TheTroopTabsLightTheChosenTroopAndKeepClassesAboveTheLevelLocked) {
    StartInMenu(kMorning);  // stored level 3: the wizard and the giant are still closed
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    // What each tab shows: its background's sprite, its marker, and whether the lock covers it.
    auto look = [this](const char* button) {
        // Builds one short text per tab from sprite, marker and lock, for example "tab_off next"
        // or "tab_lock lock locked", so that a single comparison covers the whole look.
        bf::GameObject* go = Find(kSmith + button);
        if (!go) return std::string("missing");
        auto* tab = go->GetComponent<TroopSelectionItem>();
        auto* mark = Find(kSmith + button + "/icon")->GetComponent<VectorIcon>();
        return tab->bg->sprite.name + " " + mark->icon + (Active(kSmith + button + "/lockImage") ? " locked" : "");
    };
    struct Case {
        const char* press;  // nullptr: as the screen opened
        const char* miner;
        const char* sword;
        const char* wizard;
    };
    // The rows are steps of one session, not separate cases: each starts with the tab that the
    // step before left lit, so their order matters.
    const Case cases[] = {
        {nullptr, "tab_on next", "tab_off next", "tab_lock lock locked"},
        {"SwordOnClick", "tab_off next", "tab_on next", "tab_lock lock locked"},
        // A closed class cannot be chosen: nothing changes.
        {"WizardOnClick", "tab_off next", "tab_on next", "tab_lock lock locked"},
        {"MinerOnClick", "tab_on next", "tab_off next", "tab_lock lock locked"},
    };
    for (const Case& c : cases) {
        // A null entry presses nothing and checks the screen as it opened.
        if (c.press) Click(kSmith + c.press);
        const std::string step = c.press ? c.press : "opening";
        EXPECT_EQ(look("MinerOnClick"), c.miner) << step;
        EXPECT_EQ(look("SwordOnClick"), c.sword) << step;
        EXPECT_EQ(look("WizardOnClick"), c.wizard) << step;
    }
    // Even a choice announced from elsewhere leaves a locked tab locked.
    MainController::UpgradeTroopSelect(CharacterClass::Wizard);
    EXPECT_EQ(look("WizardOnClick"), "tab_lock lock locked");
    // The announced choice still takes the light from the miner, although the wizard cannot be
    // lit. For that moment no tab among the three is on.
    EXPECT_EQ(look("MinerOnClick"), "tab_off next");
    // The gold marker is the lit one.
    MainController::UpgradeTroopSelect(CharacterClass::Archer);
    EXPECT_EQ(Find(kSmith + "ArcherOnClick/icon")->GetComponent<VectorIcon>()->color, menu_style::kGold);
}

TEST_F(MenuSceneTest, EachHomeVideoOfferCarriesTheBonusDiamondsTagOfAPaidOutVideo) {
    StartInMenu(kMorning);
    // Changed after the menu was built, so the tags still read +5. A label takes the value when
    // its tag becomes active and does not follow later changes.
    MainModel::diamondAdsBonus = 7;  // a remote value that came in later
    for (const char* offer : {"OnBonusGoldClick", "OnBonusDiamondClick", "OnBonus1000GoldClick"}) {
        const std::string tag = std::string("MenuCanvas/mainContent/") + offer + "/TagBonusGem";
        bf::GameObject* go = Find(tag);
        ASSERT_NE(go, nullptr) << offer;
        EXPECT_EQ(LabelText(tag + "/valueText"), "+5") << offer;
        // Shown again, it tells the value of that moment.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(LabelText(tag + "/valueText"), "+7") << offer;
    }
}

// Each video of the menu's screens counts one watched video for the day's quests when it pays out, and none
// when it fails to show or is closed before its end: the home's three currency offers and the treasure room's keys.
TEST_F(MenuSceneTest, EachPaidVideoOfTheMenuCountsOneWatchedVideoAndAClosedOneNone) {
    StartInMenu(kMorning);
    VideosAvailable(1.0);
    PopupTreasure* room = nullptr;
    const struct {
        const char* offer;
        std::function<void()> ask;
    } cases[] = {{"bonus gold", [&] { Click("MenuCanvas/mainContent/OnBonusGoldClick"); }},
                 {"bonus diamonds", [&] { Click("MenuCanvas/mainContent/OnBonusDiamondClick"); }},
                 {"1000 gold", [&] { Click("MenuCanvas/mainContent/OnBonus1000GoldClick"); }},
                 {"treasure keys", [&] {
                      if (!room) {
                          while (MainModel::keyTreasure > 0) MainController::UpdateKeyTreasure(-1);
                          Click("MenuCanvas/mainContent/ShowPanel_4");
                          room = Find("MenuCanvas/popupTreasure")->GetComponent<PopupTreasure>();
                      }
                      room->GetKeyOnclick();
                  }}};
    int watched = Daily("WatchAds");
    for (const auto& c : cases) {
        // The ad network failing to show the video: its follow-up runs, but nothing was watched.
        c.ask();
        Run(0.3);
        ASSERT_TRUE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        AdsManager::Instance()->network().rewardedVideoShowFailed.Raise("failed");
        HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
        Run(0.5);
        EXPECT_EQ(Daily("WatchAds"), watched) << c.offer << ": failed to show";
        c.ask();
        Run(0.3);
        ASSERT_TRUE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
        Run(0.5);
        EXPECT_EQ(Daily("WatchAds"), watched) << c.offer << ": closed early";
        c.ask();
        Run(1.5);
        EXPECT_FALSE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        EXPECT_EQ(Daily("WatchAds"), ++watched) << c.offer << ": paid out";
        Run(0.5);
    }
    EXPECT_EQ(MainModel::keyTreasure, 3) << "the paid key video";
}

TEST_F(MenuSceneTest, TheMegaTabOpensAtItsRankAndBuysClassLevelsWithDiamonds) {
    // One diamond short of the miner's first mega upgrade, which costs 210.
    store.SetInt("total_diamond", 209);
    store.SetInt("user-level", 19);
    store.SetInt("user-exp", 1900);
    StartInMenu(kMorning);
    Click("MenuCanvas/mainContent/OnUpgradeButtonClicked");
    int lockNotice = -1;
    bf::Subscription sub = MainController::notEnoughLevelEvent.Subscribe([&](int rank) { lockNotice = rank; });
    Find(kSmith + "Tabs/TabMegaOnClick")->GetComponent<bf::Toggle>()->SetIsOn(true);
    // The notice names the rank that is needed. The refused tab must also hand the selection back,
    // otherwise both panels and tabs would disagree about what is shown.
    EXPECT_EQ(lockNotice, 20);
    EXPECT_FALSE(Active(kSmith + "megaObject"));
    EXPECT_TRUE(Find(kSmith + "Tabs/TabUpgradeOnClick")->GetComponent<bf::Toggle>()->isOn());

    // Set directly in the model, so no rank-up popup gets in the way.
    MainModel::userLevel = 20;
    Find(kSmith + "Tabs/TabMegaOnClick")->GetComponent<bf::Toggle>()->SetIsOn(true);
    ASSERT_TRUE(Active(kSmith + "megaObject"));
    EXPECT_FALSE(Active(kSmith + "allTroop_0/upgradeCompObject")) << "the rows hide on the mega tab";
    auto* mega = Find(kSmith + "megaObject")->GetComponent<MegaUpgrade>();
    EXPECT_EQ(mega->classToUpgrade, CharacterClass::Miner);
    EXPECT_EQ(LabelText(kSmith + "megaObject/OnMegaUpgradeClick/costText"), "210");
    EXPECT_FALSE(Find(kSmith + "megaObject/OnMegaUpgradeClick")->GetComponent<bf::Button>()->interactable);
    // Called past the disabled button on purpose: the method has to check the price itself and not
    // rely on the button being greyed out.
    mega->OnMegaUpgradeClick();
    EXPECT_EQ(store.GetInt("Miner", 1), 1) << "209 diamonds buy nothing";

    // An archer tower from level 3 with 610 diamonds reaches the top.
    PlayerPrefController::SetCharacterClassLevel(CharacterClass::Archer_Tower, 3, true);
    // The argument is a change and not a new total: 209 + 401 = 610, exactly the price of the
    // tower's last step.
    MainModel::UpdateTotalDiamond(610 - 209);
    Click(kSmith + "ArcherTowerOnClick");
    EXPECT_EQ(mega->classToUpgrade, CharacterClass::Archer_Tower);
    EXPECT_EQ(mega->cost, 610);
    EXPECT_TRUE(Find(kSmith + "megaObject/OnMegaUpgradeClick")->GetComponent<bf::Button>()->interactable);
    int megaEvents = 0;
    bf::Subscription megaSub = MainController::megaUpgradeEvent.Subscribe([&](CharacterClass) { ++megaEvents; });
    Click(kSmith + "megaObject/OnMegaUpgradeClick");
    EXPECT_EQ(store.GetInt("Archer_Tower", 1), 4);
    // The 610 diamonds are all spent, so a price equal to what the player owns is accepted here
    // too.
    EXPECT_EQ(MainModel::totalDiamond, 0);
    EXPECT_EQ(megaEvents, 1);
    EXPECT_FALSE(Active(kSmith + "megaObject/OnMegaUpgradeClick"));
    // Only the end of the label is compared, because the text before it depends on the stat. At
    // the top level there is no further gain to offer.
    EXPECT_EQ(LabelText(kSmith + "megaObject/MegaStat_0/right-side-text")
                  .substr(LabelText(kSmith + "megaObject/MegaStat_0/right-side-text").size() - 2),
              "0%");
    // The troop panel changes its look 1.5 s later.
    auto* figure = Find(kSmith + "allTroop_5/figure")->GetComponent<bf::SkeletonGraphic>();
    // Just past the delay of 1.5 s; read earlier, the figure would still wear its former look.
    Run(1.6);
    const bf::Skin& skin = figure->skeleton()->skin();
    const auto body = skin.FindColor("body");
    const auto expected = figure->skeleton()->FindSkin("tower_black_3")->FindColor("body");
    // Both colours are optional values, so they are checked before being read.
    ASSERT_TRUE(body && expected);
    EXPECT_EQ(body->r, expected->r);
    EXPECT_EQ(body->g, expected->g);
    EXPECT_EQ(body->b, expected->b);
    // The attempt with 209 diamonds is not counted, only the purchase that went through.
    EXPECT_EQ(Daily("MegaUpgrade"), 1);
}

TEST_F(MenuSceneTest, ARankUpShowsTheNewRankAndPaysItsRewardOnce) {
    store.SetInt("user-level", 1);
    // Rank 2 begins at 200, so 150 + 60 = 210 crosses one boundary and not two.
    store.SetInt("user-exp", 150);
    StartInMenu(kMorning, 0);
    // The table is indexed by rank, so entry 2 is the reward for reaching rank 2.
    const UserLevel reward = MainModel::userLevelConfig.configs[2];
    // A rank with unlocks pays nothing, so the amounts below make sense only while this entry has
    // none.
    ASSERT_TRUE(reward.unlockIcons.empty());
    MainController::UpdateExp(60);
    EXPECT_EQ(MainModel::userLevel, 2);
    EXPECT_TRUE(Active("MenuCanvas/popupLevelUp"));
    Run(1.0);  // the emblem has risen: the reward is paid
    EXPECT_EQ(MainModel::totalGold, reward.goldReward);
    EXPECT_EQ(MainModel::totalDiamond, reward.diamondReward);
    // The reward includes experience of its own, which comes on top of the 210 that caused the
    // rank-up.
    EXPECT_EQ(MainModel::userExp, 210 + reward.exp);
    Run(1.2);
    EXPECT_EQ(LabelText("MenuCanvas/popupLevelUp/rankText"), "II");
    Click("MenuCanvas/popupLevelUp/popupFrame/CloseOnClick");
    EXPECT_FALSE(Active("MenuCanvas/popupLevelUp"));
    // Closing must not pay again, because the reward was already booked during the popup's
    // animation.
    EXPECT_EQ(MainModel::totalGold, reward.goldReward) << "paid once";
}

TEST_F(MenuSceneTest, ARankWithUnlocksShowsThemAndPaysNothingAndRanksBeyondTheTableCloseAtOnce) {
    store.SetInt("user-level", 2);
    store.SetInt("user-exp", 250);
    StartInMenu(kMorning, 0);
    // Adds unlocks to the loaded table, so the test does not depend on which ranks the content
    // gives them to. 250 + 60 = 310 then reaches rank 3.
    MainModel::userLevelConfig.configs[3].unlockIcons = {"icon_mega", "icon_spin"};
    MainController::UpdateExp(60);
    Run(1.0);
    EXPECT_TRUE(Active("MenuCanvas/popupLevelUp/popupFrame/unlockedSkills_0"));
    EXPECT_TRUE(Active("MenuCanvas/popupLevelUp/popupFrame/unlockedSkills_1"));
    EXPECT_TRUE(Active("MenuCanvas/popupLevelUp/popupFrame/unlockedCaption"));
    EXPECT_EQ(MainModel::totalGold, 0);
    EXPECT_EQ(MainModel::totalDiamond, 0);
    // Exactly 310: a rank with unlocks adds no experience either.
    EXPECT_EQ(MainModel::userExp, 310);
    Click("MenuCanvas/popupLevelUp/popupFrame/CloseOnClick");

    MainModel::userLevel = 20;
    // 2090 + 20 = 2110 passes the start of rank 21 at 2100. The popup has nothing to show there
    // and has to close without a tap, or it would block the menu.
    MainModel::userExp = 2090;
    MainController::UpdateExp(20);
    ASSERT_EQ(MainModel::userLevel, 21);
    Run(1.0);
    EXPECT_FALSE(Active("MenuCanvas/popupLevelUp"));
    EXPECT_EQ(MainModel::totalGold, 0);
}

TEST_F(MenuSceneTest, BadgesFollowTheirRules) {
    struct Case {
        int completedLevels;
        const char* lastGift;  // "" never
        const char* lastFreeSpin;
        bool dailyBadge;
        bool spinBadge;
    };
    const Case cases[] = {
        {4, "", "", false, true},                                         // a new day, but only four levels
        {5, "", "", true, true},                                          // never claimed, never spun
        {5, "12/22/2026 08:00:00", "12/22/2026 09:59:00", false, false},  // claimed today, spun a minute ago
        {5, "12/21/2026 08:00:00", "12/21/2026 08:00:00", true, true},    // yesterday
        {5, "12/23/2026 08:00:00", "12/22/2026 09:59:00", false, false},  // claimed tomorrow: clock moved back
        {5, "12/22/2038 08:00:00", "12/22/2026 09:59:00", true, false},   // a clock once set years ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.completedLevels) + " " + c.lastGift);
        store.SetInt("completed_level", c.completedLevels);
        store.SetString("last-day-gift", c.lastGift);
        store.SetString("last-time-spin-free", c.lastFreeSpin);
        StartInMenu(kMorning, 0);
        EXPECT_EQ(Active("MenuCanvas/mainContent/ShowPanel_6/iconsNotice_3"), c.dailyBadge);
        EXPECT_EQ(Active("MenuCanvas/mainContent/ShowPanel_7/iconsNotice_4"), c.spinBadge);
        EXPECT_FALSE(Active("MenuCanvas/mainContent/OnUpgradeButtonClicked/iconsNotice_0")) << "no gold";
        Click("MenuCanvas/mainContent/ShowPanel_7");
        EXPECT_FALSE(Active("MenuCanvas/mainContent/ShowPanel_7/iconsNotice_4")) << "opening the spin turns it off";
        EXPECT_TRUE(Active("MenuCanvas/mainContent")) << "the spin opens over home";
        EXPECT_TRUE(Active("MenuCanvas/luckySpinPanel"));
    }
    // Gold arriving shows the upgrade badge; diamonds the shop's.
    MainModel::UpdateTotalGold(1000);
    EXPECT_TRUE(Active("MenuCanvas/mainContent/OnUpgradeButtonClicked/iconsNotice_0"));
    MainModel::UpdateTotalDiamond(20);
    EXPECT_TRUE(Active("MenuCanvas/mainContent/OnShopButtonClick/iconsNotice_1"));
}

TEST_F(MenuSceneTest, TheReviewIsRequestedOnceAtTheFourthCompletedLevel) {
    store.SetInt("completed_level", 4);
    StartInMenu(kMorning, 0);
    auto* menu = engine->ActiveScene().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(store.GetInt("rating", 0), 0);
    // Showing home is what asks for the review. Reaching the menu alone has stored nothing, as the
    // check above shows.
    menu->ShowPanel(MainMenu::PANEL_HOME);
    EXPECT_TRUE(menu->IsReviewPending());
    Run(0.6);
    EXPECT_TRUE(Active("ReviewCanvas/reviewDialog")) << "our review dialog asks";
    EXPECT_EQ(store.GetInt("rating", 0), 0) << "not before the answer";
    auto* review = engine->ActiveScene().FindObjectOfType<IARManager>();
    ASSERT_NE(review, nullptr);
    // Putting it off counts as an answer: the rating flag is set and the player is not asked
    // again.
    review->OnLaterClick();
    EXPECT_FALSE(Active("ReviewCanvas/reviewDialog"));
    EXPECT_EQ(store.GetInt("rating", 0), 1);
    EXPECT_EQ(store.GetString("review-answer", ""), "later");
    menu->ShowPanel(MainMenu::PANEL_HOME);
    EXPECT_FALSE(menu->IsReviewPending()) << "the stored rating stops further requests";

    // One level further, with the flag cleared, no request follows. The rule wants exactly four
    // completed levels, not four or more.
    store.SetInt("completed_level", 5);
    store.SetInt("rating", 0);
    menu->ShowPanel(MainMenu::PANEL_HOME);
    EXPECT_FALSE(menu->IsReviewPending());
}

TEST_F(MenuSceneTest, ALockedModeCardOnlySaysWhenItOpensAndTheLevelMapStartsTheBattleByItself) {
    // The helper StartInMenu would store level 3 and unlock the card, so this test starts the game
    // on its own.
    store.SetInt("level", 1);
    Start(kMorning);
    Run(3.2);
    std::string banner;
    bf::Subscription sub = MainController::notifyEvent.Subscribe([&](const std::string& text) { banner = text; });
    Click("MenuCanvas/mainContent/OnBattleClick");
    EXPECT_TRUE(Active("MenuCanvas/modeSelection"));
    Click("MenuCanvas/modeSelection/SelectOnClick_1");
    EXPECT_EQ(banner, "Unlock at level 2");
    // A locked card must leave the mode alone, otherwise the campaign card chosen next could open
    // the wrong battle.
    EXPECT_EQ(MainModel::playMode, PlayMode::Normal);
    EXPECT_TRUE(Active("MenuCanvas/modeSelection"));
    Click("MenuCanvas/modeSelection/SelectOnClick_0");
    EXPECT_TRUE(Active("MenuCanvas/sagaMap"));
    ASSERT_TRUE(MainModel::mapConfig.has_value());
    // Brackets the map's own start of the battle: at 2.8 s the menu is still there, at 3.1 s the
    // battle has opened. PlayFromMenu waits those same 3.1 s.
    Run(2.8);
    EXPECT_EQ(SceneName(), "Menu");
    Run(0.3);
    EXPECT_EQ(SceneName(), "Level");
}

TEST_F(MenuSceneTest, ReturningFromABattleToTheBlacksmithOpensItDirectly) {
    StartInMenu(kMorning);
    MainMenu::panelToShow = MainMenu::PANEL_UPGRADE;
    MainModel::loadMenuFromGame = true;
    SceneLoader::LoadMenuScene();
    Run(kFrame);
    EXPECT_TRUE(Active("MenuCanvas/upgradePanel"));
    EXPECT_FALSE(Active("MenuCanvas/mainContent"));
    // The request was for that entry only: the next one that asks for nothing (the pause panel's home on an
    // early level) opens home.
    SceneLoader::LoadMenuScene();
    Run(kFrame);
    EXPECT_TRUE(Active("MenuCanvas/mainContent"));
    EXPECT_FALSE(Active("MenuCanvas/upgradePanel"));
}

TEST_F(MenuSceneTest, TappingAHomeTroopReactsByWhatItDoesAndAlwaysCountsARelaxStep) {
    StartInMenu(kMorning);
    auto* figure = Find("MenuCanvas/mainContent/OnTap_1")->GetComponent<bf::SkeletonGraphic>();
    auto* character = figure->gameObject().GetComponent<MainSceneCharacter>();
    struct Case {
        const char* playing;
        const char* after;
    };
    // The two pure loops have a reaction of their own. The two mixed animations keep playing when
    // tapped, but the tap counts for the daily quest all the same.
    const Case cases[] = {{"home_idle", "home_idle_click_1"},
                          {"home_fun", "home_fun_click"},
                          {"home_idle_fun", "home_idle_fun"},
                          {"home_fun_idle", "home_fun_idle"}};
    int relax = Daily("Relax");
    for (const Case& c : cases) {
        figure->SetAnimation(0, c.playing, true);
        Click("MenuCanvas/mainContent/OnTap_1");
        EXPECT_EQ(figure->CurrentAnimation(0), c.after) << c.playing;
        EXPECT_EQ(Daily("Relax"), ++relax);
    }
    // A reaction hands back to its loop; a cycling figure moves on.
    figure->SetAnimation(0, "home_fun", true);
    // Calls the reaction directly, starting from a known loop, and the second that follows is long
    // enough for it to play out and return to that loop.
    character->OnTap();
    Run(1.0);
    EXPECT_EQ(figure->CurrentAnimation(0), "home_fun");
}

TEST_F(MenuSceneTest, SwitchingTheMusicOffIsStoredAtOnce) {
    StartInMenu(kMorning);
    Click("MenuCanvas/mainContent/SettingOnClick");
    EXPECT_TRUE(Active("MenuCanvas/mainContent/popupSetting"));
    Click("MenuCanvas/mainContent/popupSetting/settingWindow/OnControlSoundClick_1");
    // The default is the opposite of the expected value here and in the next check, so both pass
    // only when the settings are really stored.
    EXPECT_EQ(store.GetInt("music-setting", 1), 0);
    EXPECT_EQ(store.GetInt("sound-setting", 0), 1);
    EXPECT_EQ(LabelText("MenuCanvas/mainContent/popupSetting/settingWindow/OnControlSoundClick_1/Label"), "OFF");
    Click("MenuCanvas/mainContent/popupSetting/settingWindow/OnControlSoundClick_0");
    EXPECT_EQ(store.GetInt("sound-setting", 1), 0);
}

TEST_F(MenuSceneTest, ABattleOnANewMapOpensWithItsDescriptionAndARankUpInBattlePaysItsReward) {
    store.SetInt("user-level", 1);
    store.SetInt("user-exp", 190);
    store.SetInt("level", 10);  // the first level of the second map
    // Started by hand because StartInMenu would put the stored level back to 3, which is not the
    // first level of a map.
    Start(kMorning);
    engine->AddService(std::make_unique<bf::TweenManager>(*engine));  // the HUD's banner runs on tweens
    Run(3.2);
    ASSERT_EQ(SceneName(), "Menu");
    PlayFromMenu();
    ASSERT_EQ(SceneName(), "Level");
    auto* description = engine->ActiveScene().FindObjectOfType<MapDescription>(true);
    ASSERT_NE(description, nullptr);
    Run(6.0);
    ASSERT_TRUE(description->gameObject().activeInHierarchy());
    // The description stops game time while it is open; closing it has to start time again, or the
    // battle would stay frozen.
    EXPECT_EQ(engine->time().timeScale, 0.0f) << "the battle waits behind it";
    ASSERT_TRUE(MainModel::mapConfig.has_value());
    EXPECT_EQ(description->descriptionText->text, MainModel::mapConfig->description);
    description->OnClick();
    Run(0.7);
    EXPECT_FALSE(description->gameObject().activeInHierarchy());
    EXPECT_GT(engine->time().timeScale, 0.0f);

    // A rank gained in battle shows the popup there and pays as it shows.
    const UserLevel reward = MainModel::userLevelConfig.configs[2];
    // Taken just before the rank-up, so the comparison does not depend on how much gold the
    // profile held until then.
    const int gold = MainModel::totalGold;
    // 190 + 20 = 210 crosses into rank 2 at 200, this time with the battle scene's own popup
    // instead of the menu's.
    MainController::UpdateExp(20);
    auto* popup = engine->ActiveScene().FindObjectOfType<PopupLevelUp>();
    ASSERT_NE(popup, nullptr);
    Run(1.0);
    EXPECT_EQ(MainModel::totalGold, gold + reward.goldReward);
    popup->CloseOnClick();
    Run(kFrame);
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
}

TEST_F(MenuSceneTest, TheRankBadgeFillsItsBarAndMovesOnToTheNewRankWhenTheBarIsFull) {
    store.SetInt("user-level", 1);
    store.SetInt("user-exp", 150);
    store.SetInt("level", 3);
    Start(kMorning);
    engine->AddService(std::make_unique<bf::TweenManager>(*engine));
    Run(3.2);
    ASSERT_EQ(SceneName(), "Menu");
    auto* badge = Find("MenuCanvas/mainContent/ShowRankOnClick")->GetComponent<UserLevelDisplay>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->level, 1);
    EXPECT_EQ(LabelText("MenuCanvas/mainContent/ShowRankOnClick/levelText"), "I");
    // Rank 1 runs from 100 to 200 here, so 150 stands at (150 - 100) / 100 = 0.5.
    EXPECT_FLOAT_EQ(badge->progressBar->fillAmount, 0.5f);
    MainController::UpdateExp(60);  // 210: rank 2 with a tenth of the next
    ASSERT_EQ(MainModel::userLevel, 2);
    // The model is already at rank 2 while the bar is still filling. Code that needs the true rank
    // must read the model and not the badge.
    Run(0.5);
    EXPECT_EQ(badge->level, 1) << "the badge lags until its bar is full";
    // The rank-up popup pays its experience meanwhile, which starts the fill over; then the bar is full.
    Run(1.6);
    EXPECT_EQ(badge->level, 2);
    EXPECT_EQ(LabelText("MenuCanvas/mainContent/ShowRankOnClick/levelText"), "II");
    Run(1.1);
    // Rank 2 starts at 200 and is 100 wide. The formula uses the current experience because the
    // popup's reward has been added to the 210 by now.
    EXPECT_NEAR(badge->progressBar->fillAmount, (MainModel::userExp - 200) / 100.0f, 0.01f);
}

// The menu's counters count a booked bonus up over 1.5 s of real time, in the "k" form above 100000.
TEST_F(MenuSceneTest, ABonusCountsTheMenuCounterUpOverOneAndAHalfSecondsOfRealTime) {
    // Set before the start, since Start is what adds the services to the new engine.
    addServices = AddScreenServices;  // the count runs on the tween service
    StartInMenu(kMorning, 99000);
    auto* home = Find("MenuCanvas/mainContent")->GetComponent<MainContentUI>();
    ASSERT_NE(home, nullptr);
    // Game time stands still from here on, so a counter driven by scaled time would never leave
    // 99000.
    engine->time().timeScale = 0.0f;
    MainModel::BonusCurrency(3000, true);
    EXPECT_EQ(home->goldText.Get()->text, "99000");
    // Half of the 1.5 s: an even count from 99000 to 102000 is near 100500 and reads "100k". After
    // the next 0.8 s the count is over and reads "102k".
    Run(0.75);
    EXPECT_EQ(home->goldText.Get()->text, "100k");
    Run(0.8);
    EXPECT_EQ(home->goldText.Get()->text, "102k");
    EXPECT_EQ(MainModel::totalGold, 102000);
}

}  // namespace

// Every achievement of the content gets its row: past the four lines that show, the list scrolls up, and a
// row brought into view claims as the first ones do.
TEST_F(MenuSceneTest, AchievementsBeyondTheFourShownLinesScrollIntoViewAndClaim) {
    StartInMenu(kMorning);
    auto& list = MainModel::dailyQuestConfig.achievement;
    // Fills the list up to 11 entries, which gives rows 0 to 10. The size before adding is the
    // index of the new entry, so the one at index 10 is called "Extra 10".
    while (list.size() < 11) {
        // A copy and not a reference, because adding to the list may move its elements.
        DailyQuestConfig extra = list.back();
        extra.description = "Extra " + std::to_string(list.size());
        extra.title = extra.description;
        extra.type = DailyQuestType::OnlineHour;
        extra.condition = 1;
        extra.goldReward = 77;
        list.push_back(extra);
    }
    // One hour meets the condition of 1 that the added entries carry, which makes the last row
    // claimable.
    MainModel::UpdateAchievementRecord(DailyQuestType::OnlineHour, 1);
    SceneLoader::LoadMenuScene();  // the panel is built for the content as it is now
    Run(0.5);
    ASSERT_EQ(SceneName(), "Menu");
    Click("MenuCanvas/mainContent/ShowPanel_5");
    Run(0.4);
    Click("MenuCanvas/questPanel/panel/ShowObject_1");
    Run(kFrame);
    const std::string tab = "MenuCanvas/questPanel/panel/achievementTab/scrollRect/";
    // A row outside the view is still active, so being active says nothing about being visible;
    // inView below compares rectangles for that.
    ASSERT_TRUE(Active(tab + "content/Achievement_10"));
    EXPECT_EQ(LabelText(tab + "content/Achievement_10/titleText"), "Extra 10");
    // The prefix ends in a slash for joining paths; it is cut off here to find the scroll object
    // itself.
    auto* scroll = Find(tab.substr(0, tab.size() - 1))->GetComponent<bf::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    auto inView = [&](const std::string& row) {
        const bf::RectF r = bf::RectTransform::Of(*Find(tab + "content/" + row)).ScreenRect();
        const bf::RectF v = scroll->ViewportScreenRect();
        // The row must lie inside the view with its full height, and half a pixel at either edge
        // is allowed for rounding.
        return r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f;
    };
    EXPECT_TRUE(inView("Achievement_0"));
    EXPECT_FALSE(inView("Achievement_10")) << "below the shown lines";
    scroll->SetVerticalNormalizedPosition(0.0f);  // scrolled to the bottom
    Run(kFrame);
    EXPECT_TRUE(inView("Achievement_10"));
    const int gold = MainModel::totalGold;
    Click(tab + "content/Achievement_10/ClaimOnClick_10");
    EXPECT_EQ(MainModel::totalGold, gold + 77);
}

// Closing the quest panel asks for an interstitial only when a daily quest was claimed while it was open; an
// achievement claimed meanwhile does not count.
TEST_F(MenuSceneTest, ClosingTheQuestPanelAsksForAnInterstitialOnlyAfterADailyClaim) {
    StartInMenu(kMorning);
    VideosAvailable(1.0);
    Run(0.6);  // an interstitial has loaded
    auto interstitialUp = [&] { return Active("AdsCanvas/interstitialAd"); };
    const std::string panel = "MenuCanvas/questPanel/panel/";
    auto openPanel = [&] {
        Click("MenuCanvas/mainContent/ShowPanel_5");
        Run(0.4);
    };
    auto closePanel = [&] {
        Click(panel + "OnCloseButtonClick");
        Run(0.4);
    };
    // The first quest of the day is read further down, which needs a list that exists and is not
    // empty.
    ASSERT_TRUE(MainModel::todayQuestClass && !MainModel::todayQuestClass->todayQuestList.empty());
    const auto achievements = MainModel::dailyQuestConfig.GetAllAchievement();
    ASSERT_FALSE(achievements.empty());

    openPanel();
    closePanel();
    // Closing without a claim is the baseline: it shows that opening the panel is not enough to
    // bring up the ad that is already loaded.
    EXPECT_FALSE(interstitialUp()) << "nothing claimed";

    // Sets the progress to just what the condition asks, so the first achievement can be claimed
    // once the panel is opened.
    MainModel::UpdateAchievementRecord(achievements[0].type, achievements[0].condition);
    openPanel();
    Click(panel + "ShowObject_1");
    Run(kFrame);
    Click(panel + "achievementTab/scrollRect/content/Achievement_0/ClaimOnClick_0");
    ASSERT_TRUE(MainModel::claimedAchievementClass);
    // Checks that the claim went through; otherwise the missing ad below would prove nothing about
    // achievements.
    ASSERT_EQ(MainModel::claimedAchievementClass->claimedAchievementList.size(), 1u) << "the achievement claimed";
    closePanel();
    EXPECT_FALSE(interstitialUp()) << "an achievement does not count";

    const DailyQuestConfig first = MainModel::todayQuestClass->todayQuestList.front();
    // Done before the panel opens, so the quest is complete when the rows are built and sorted.
    MainModel::UpdateDailyRecord(first.type, first.condition);
    openPanel();
    Click(panel + "dailyQuest/scrollRect/content/Quest_0/ClaimOnClick_0");  // claimable quests come first
    ASSERT_TRUE(MainModel::claimedQuestClass);
    ASSERT_EQ(MainModel::claimedQuestClass->claimedQuestList.size(), 1u) << "the quest claimed";
    closePanel();
    EXPECT_TRUE(interstitialUp()) << "a daily claim asks for one";
}
