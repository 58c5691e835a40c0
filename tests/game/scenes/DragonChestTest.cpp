// The dragon's chest on the home screen: one reward drawn from the dragon's list, a single one shown
// without a number; "Collect" pays it once, the doubling video pays it twice only when it runs to its end.
// The home dragon itself: absent below its level, settling at its place on every visit, struck by a tap.
#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/screens/DragonHome.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const std::string kChest = "MenuCanvas/popupDragonChest/";

class DragonChestTest : public GameScenesTest {
protected:
    void SetUp() override { addServices = AddScreenServices; }
    void StartInMenu() {
        store.SetInt("level", 3);
        Start(Moment(2026, 12, 22, 10));
        ASSERT_NO_FATAL_FAILURE(RunToMenu());
    }
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(DragonChestTest, ASingleGoldShowsNoNumberAndCollectPaysItOnce) {
    StartInMenu();
    const int gold = MainModel::totalGold;
    MainController::OpenDragonChest({DragonReward{DragonRewardType::Gold, 1, std::nullopt}});
    Run(kFrame);
    ASSERT_TRUE(Active(kChest));
    EXPECT_EQ(LabelText(kChest + "Window/rewards/reward_0/value"), "");
    EXPECT_EQ(Find(kChest + "Window/rewards/reward_0/coinIcon")->GetComponent<VectorIcon>()->icon, "coin");
    EXPECT_FALSE(Active(kChest + "Window/rewards/reward_1")) << "one reward only";
    Click(kChest + "Window/ClaimOnChest_0");
    Click(kChest + "Window/ClaimOnChest_0");
    Run(3.0);
    EXPECT_EQ(MainModel::totalGold, gold + 1);
    EXPECT_FALSE(Active(kChest));
}

TEST_F(DragonChestTest, TheDoublingVideoPaysTwiceOnlyWhenItPaysOut) {
    adsFillRate = 1.0;
    StartInMenu();
    const BonusItem item = MainModel::helpfulItems.at(2);
    const int diamonds = MainModel::totalDiamond;
    const int items = PlayerPrefController::GetItemAmount(item.bonusType);
    MainController::OpenDragonChest({DragonReward{DragonRewardType::Diamond, 10, std::nullopt}});
    Run(kFrame);
    EXPECT_EQ(LabelText(kChest + "Window/rewards/reward_0/value"), "+10");
    // Closed early: nothing is paid and the chest stays.
    Click(kChest + "Window/ClaimOnChest_1");
    ASSERT_TRUE(AdsManager::Instance()->IsAdShowing());
    HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
    Run(0.5);
    EXPECT_EQ(MainModel::totalDiamond, diamonds);
    EXPECT_TRUE(Active(kChest));
    // Watched to the end: twice the reward.
    Click(kChest + "Window/ClaimOnChest_1");
    Run(AdsManager::CurrentSettings().RewardedSeconds() + 3.0);
    EXPECT_EQ(MainModel::totalDiamond, diamonds + 20 + static_cast<int>(MainModel::diamondAdsBonus));
    EXPECT_FALSE(Active(kChest));

    // An item reward counts one item, two after the video.
    MainController::OpenDragonChest({DragonReward{DragonRewardType::HelpfulItem, 1, item}});
    Run(kFrame);
    Click(kChest + "Window/ClaimOnChest_0");
    Run(1.0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(item.bonusType), items + 1);
    MainController::OpenDragonChest({DragonReward{DragonRewardType::HelpfulItem, 1, item}});
    Run(kFrame);
    EXPECT_EQ(LabelText(kChest + "Window/ClaimOnChest_1/Label"), "   x2") << "the video's button says it doubles";
    Click(kChest + "Window/ClaimOnChest_1");
    Run(AdsManager::CurrentSettings().RewardedSeconds() + 3.0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(item.bonusType), items + 3);
}

}  // namespace

namespace {

TEST_F(DragonChestTest, TheHomeDragonStaysAwayBelowItsLevelAndATapInFlightSendsItOffAtOnce) {
    MainModel::levelShowDragon = 2;
    store.SetInt("level", 1);
    Start(Moment(2026, 12, 22, 10));
    Run(3.5);
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Find("MenuCanvas/mainContent/OnDragonClick"), nullptr) << "below its level no dragon";

    StartInMenu();
    bf::GameObject* go = Find("MenuCanvas/mainContent/OnDragonClick");
    ASSERT_NE(go, nullptr);
    auto* dragon = go->GetComponent<DragonHome>();
    Run(1.0);
    EXPECT_EQ(dragon->animation, "4_fly_in");
    // A tap while it flies in: no hit pose, the fly-out starts and the video is asked for (none is available).
    Click("MenuCanvas/mainContent/OnDragonClick");
    EXPECT_TRUE(dragon->flyingOut);
    EXPECT_EQ(dragon->animation, "3_fly_out");
    EXPECT_FALSE(Active("MenuCanvas/popupDragonChest")) << "no pay-out, no chest";
    Run(2.0 * dragon->flyTime + 0.5);
    EXPECT_FALSE(dragon->flying) << "gone; it comes back after the wait";
    EXPECT_GT(dragon->showTimer, 0.0f);
}

TEST_F(DragonChestTest, EveryVisitOfTheHomeDragonSettlesAtItsPlaceAndATapAtRestStrikesItFirst) {
    StartInMenu();
    bf::GameObject* go = Find("MenuCanvas/mainContent/OnDragonClick");
    ASSERT_NE(go, nullptr);
    auto* dragon = go->GetComponent<DragonHome>();
    auto* button = go->GetComponent<bf::Button>();
    for (int visit = 1; visit <= 2; ++visit) {
        // Arrived: stop, back to idle, then the idle loop, and only then tappable again.
        Run(dragon->flyTime + 0.1);
        EXPECT_EQ(dragon->animation, "5_stop") << "visit " << visit;
        Run(0.45);
        EXPECT_EQ(dragon->animation, "6_back_to_idle") << "visit " << visit;
        Run(0.45);
        EXPECT_EQ(dragon->animation, "1_ idle_home") << "visit " << visit;
        EXPECT_TRUE(button->interactable);
        // A tap at rest plays the hit first; its end sends the dragon off and asks for the video.
        Click("MenuCanvas/mainContent/OnDragonClick");
        EXPECT_EQ(dragon->animation, "2_hit_home");
        EXPECT_FALSE(button->interactable) << "one tap a visit";
        EXPECT_FALSE(dragon->flyingOut);
        Run(0.6);
        EXPECT_TRUE(dragon->flyingOut);
        EXPECT_EQ(dragon->animation, "3_fly_out");
        EXPECT_FALSE(Active("MenuCanvas/popupDragonChest")) << "no video, no chest";
        Run(2.0 * dragon->flyTime + 0.2);
        ASSERT_FALSE(dragon->flying) << "visit " << visit;
        // Back after the wait.
        Run(dragon->showTimer + 0.1);
        ASSERT_TRUE(dragon->flying) << "visit " << visit;
        EXPECT_EQ(dragon->animation, "4_fly_in");
    }
}

}  // namespace
