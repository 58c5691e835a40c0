// The item shop from the menu and from a battle: a purchase takes its price once and adds one item, the
// diamonds never go below zero, and in a battle the shop pauses the field, its items reach the item buttons
// and a bought item is used from them. The battle's item drawer starts shut, out of the player's reach,
// and its tab slides it open and shut. An item paid elsewhere (the dragon's chest) shows in the open shop. The
// menu's shop has a way straight into the battle; a battle's shop only goes back to it.
#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/ItemStoreUI.hpp"
#include "game/screens/ShopUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

class ShopTest : public GameScenesTest {
protected:
    void SetUp() override { addServices = AddScreenServices; }
    // Boots a returning player into the menu holding a number of diamonds (the item prices are content,
    // known once the boot loaded it: diamondsOverPrice is added to that item's price).
    void StartInMenu(BonusType item, int diamondsOverPrice) {
        store.SetInt("level", 2);
        Start(kToday);
        ASSERT_NO_FATAL_FAILURE(RunToMenu());
        price = Price(item);
        ASSERT_GT(price, 0);
        MainModel::UpdateTotalDiamond(price + diamondsOverPrice - MainModel::totalDiamond);
    }
    // The item record of a kind, as the boot loaded it.
    static std::optional<BonusItem> Item(BonusType type) {
        for (const BonusItem& item : MainModel::helpfulItems)
            if (item.bonusType == type) return item;
        return std::nullopt;
    }
    static int Price(BonusType type) {
        const auto item = Item(type);
        return item ? item->price : -1;
    }
    // From the menu into the first battle of the stored level.
    void EnterBattle() {
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_0");
        Run(3.1);
        Run(2 * kFrame);
        ASSERT_EQ(SceneName(), "Level");
        Run(2.0);
    }
    // The tab a player taps, then the half second the drawer takes to slide.
    void ToggleDrawer() {
        Click("*/helpfulItemButton/background/OnHelpfulButtonClick");
        Run(ItemStoreUI::SLIDE_TIME + 0.1);
    }
    // A real pointer press on the middle of the object, as a mouse click makes it.
    bf::ClickResult Press(const std::string& path) {
        bf::GameObject* go = Find(path);
        if (!go) return {};
        bf::ClickResult r = engine->GetService<bf::Input>()->Click(*go);
        Run(kFrame);
        return r;
    }
    float DrawerX() {
        bf::GameObject* go = Find("*/helpfulItemButton/background");
        return go ? bf::RectTransform::Of(*go).anchoredPosition.x : 0.0f;
    }
    int price = 0;
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesZeroAndAFurtherTapBuysNothing) {
    StartInMenu(BonusType::SummonSwordman, 0);
    Click("MenuCanvas/mainContent/OnShopButtonClick");
    ASSERT_TRUE(Active("MenuCanvas/shopPanel"));
    const std::string window = "MenuCanvas/shopPanel/Window/";
    Click(window + "OnMouseDown_2");
    EXPECT_EQ(LabelText(window + "Detail/OnBuyButtonClick/itemPrice"), std::to_string(price));
    int raised = 0;
    auto sub = ShopUI::buyItemEvent.Subscribe([&raised] { ++raised; });
    Click(window + "Detail/OnBuyButtonClick");
    EXPECT_EQ(MainModel::totalDiamond, 0);
    EXPECT_EQ(store.GetInt("total_diamond", -1), 0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 1);
    EXPECT_EQ(LabelText(window + "OnMouseDown_2/amount/Text"), "1");
    EXPECT_EQ(LabelText(window + "diamondTextPill/diamondText"), "0");
    // Out of diamonds: nothing is bought and the balance stays at zero.
    Click(window + "Detail/OnBuyButtonClick");
    EXPECT_EQ(MainModel::totalDiamond, 0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 1);
    EXPECT_EQ(raised, 1);
    // Leaving the menu's shop goes home, with no interstitial.
    Click(window + "OnBackButtonClick");
    Run(0.5);
    EXPECT_FALSE(Active("MenuCanvas/shopPanel"));
    EXPECT_TRUE(Active("MenuCanvas/mainContent"));
}

TEST_F(ShopTest, TheMenuShopsPlayGoesStraightIntoTheBattleAndTheBattleShopHasNone) {
    StartInMenu(BonusType::SummonSwordman, 0);
    Click("MenuCanvas/mainContent/OnShopButtonClick");
    Click("MenuCanvas/shopPanel/Window/PlayOnClick");
    Run(3.2);
    ASSERT_EQ(SceneName(), "Level");
    Run(2.0);
    ToggleDrawer();
    Click("*/helpfulItemButton/background/OnClick_0");  // none owned: the battle's shop opens
    ASSERT_TRUE(Active("*/shopIngame"));
    EXPECT_NE(Find("*/shopIngame/Window/OnBackButtonClick"), nullptr);
    EXPECT_EQ(Find("*/shopIngame/Window/PlayOnClick"), nullptr) << "a battle's shop only goes back to it";
}

TEST_F(ShopTest, AnEmptyItemButtonOpensTheBattleShopWhoseItemIsThenUsedInBattle) {
    StartInMenu(BonusType::SummonSwordman, 5);
    EnterBattle();
    ToggleDrawer();
    Click("*/helpfulItemButton/background/OnClick_2");
    ASSERT_TRUE(Active("*/shopIngame"));
    EXPECT_EQ(engine->time().timeScale, 0.0f) << "the shop pauses the battle";
    EXPECT_EQ(MainModel::selectedItem->bonusType, BonusType::SummonSwordman);
    EXPECT_EQ(LabelText("*/shopIngame/Window/Detail/itemName"), Item(BonusType::SummonSwordman)->itemName)
        << "the shop opens on that item";
    Click("*/shopIngame/Window/Detail/OnBuyButtonClick");
    EXPECT_EQ(MainModel::totalDiamond, 5);
    EXPECT_TRUE(Active("*/helpfulItemButton/background/OnClick_2/amount")) << "the button shows its new count at once";
    EXPECT_EQ(LabelText("*/helpfulItemButton/background/OnClick_2/amount/Text"), "1");
    // The first opening closes at once even after a purchase.
    Click("*/shopIngame/Window/OnBackButtonClick");
    EXPECT_FALSE(Active("*/shopIngame"));
    EXPECT_GT(engine->time().timeScale, 0.0f);

    PlayerController* player = InGameCanvas::instance->playerController.Get();
    const float coins = player->coins;
    const int population = player->numberOfTroops;
    Click("*/helpfulItemButton/background/OnClick_2");
    Run(1.0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 0);
    EXPECT_GT(player->numberOfTroops, population) << "the summoned swordsmen joined";
    EXPECT_GE(player->coins, coins) << "and cost no gold";
    EXPECT_TRUE(Active("*/helpfulItemButton/background/OnClick_2/plus-button"));
}

TEST_F(ShopTest, TheItemDrawerStartsShutAndItsTabSlidesItOpenAndShut) {
    StartInMenu(BonusType::SummonSwordman, 0);
    EnterBattle();
    const std::string item = "*/helpfulItemButton/background/OnClick_2";
    EXPECT_FLOAT_EQ(DrawerX(), ItemStoreUI::CLOSED_X);
    EXPECT_FALSE(Press(item).received) << "a shut drawer keeps its items out of reach";
    EXPECT_TRUE(Active("*/helpfulItemButton/background/OnHelpfulButtonClick"));

    // Opening slides on real time: a paused battle does not hold it.
    engine->time().timeScale = 0.0f;
    ToggleDrawer();
    EXPECT_FLOAT_EQ(DrawerX(), ItemStoreUI::OPEN_X);
    engine->time().timeScale = 1.0f;
    EXPECT_TRUE(Press(item).received);
    EXPECT_TRUE(Active("*/shopIngame")) << "none owned: the tap went on to the shop";
    Click("*/shopIngame/Window/OnBackButtonClick");

    // A second tap while it is still sliding turns it round from where it is.
    Click("*/helpfulItemButton/background/OnHelpfulButtonClick");
    Run(0.2);
    const float halfway = DrawerX();
    EXPECT_LT(halfway, ItemStoreUI::OPEN_X);
    EXPECT_GT(halfway, ItemStoreUI::CLOSED_X);
    ToggleDrawer();
    EXPECT_FLOAT_EQ(DrawerX(), ItemStoreUI::OPEN_X);
    ToggleDrawer();
    EXPECT_FLOAT_EQ(DrawerX(), ItemStoreUI::CLOSED_X);
    EXPECT_FALSE(Press(item).received);
}

TEST_F(ShopTest, TheDrawerNoticeShowsFromTwentyDiamondsAndItsItemsRedrawOnEveryUpdate) {
    StartInMenu(BonusType::SummonSwordman, 0);
    EnterBattle();
    const std::string notice = "*/helpfulItemButton/background/OnHelpfulButtonClick/notice";
    struct Case {
        int diamonds;
        bool shown;
    };
    for (const Case c : {Case{19, false}, Case{20, true}, Case{0, false}, Case{250, true}}) {
        MainModel::UpdateTotalDiamond(c.diamonds - MainModel::totalDiamond);
        Run(kFrame);
        EXPECT_EQ(Active(notice), c.shown) << c.diamonds << " diamonds";
    }
    // A count changed behind the buttons' back shows at the next HUD update.
    PlayerPrefController::SetItemAmount(BonusType::SummonSwordman, 4);
    MainController::UpdateIngameUI();
    EXPECT_EQ(LabelText("*/helpfulItemButton/background/OnClick_2/amount/Text"), "4");
    EXPECT_TRUE(Active("*/helpfulItemButton/background/OnClick_2/amount"));
}

TEST_F(ShopTest, TheBattleShopAsksForAnInterstitialFromItsSecondOpeningOnAndOnlyAfterAPurchase) {
    StartInMenu(BonusType::SummonSwordman, 0);
    MainModel::UpdateTotalDiamond(500);  // enough for every visit below
    EnterBattle();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->fillRateOverride = 1.0;
    ads->secondsOverride = 1.0;
    Run(1.5);  // the failed loads of the battle's start were retried: an interstitial is ready
    ASSERT_EQ(MainModel::interShopIngameDuration, 2);
    auto interstitialUp = [&] { return Active("AdsCanvas/interstitialAd"); };
    auto visit = [&](bool buy) {
        MainController::OpenShopIngame();
        Run(kFrame);
        if (buy) Click("*/shopIngame/Window/Detail/OnBuyButtonClick");
        Click("*/shopIngame/Window/OnBackButtonClick");
    };
    visit(true);  // the first opening: straight back to the battle
    EXPECT_FALSE(interstitialUp());
    EXPECT_FALSE(Active("*/shopIngame"));
    visit(false);  // the second, but nothing bought: straight back too
    EXPECT_FALSE(interstitialUp());
    EXPECT_FALSE(Active("*/shopIngame"));
    visit(true);  // a later one with a purchase: the interstitial first, the battle when it has closed
    EXPECT_TRUE(interstitialUp());
    HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
    Run(kFrame);
    EXPECT_FALSE(Active("*/shopIngame"));
    EXPECT_GT(engine->time().timeScale, 0.0f);
    // With no ad to show the shop still closes.
    ads->fillRateOverride = 0.0;
    visit(true);
    EXPECT_FALSE(interstitialUp());
    EXPECT_FALSE(Active("*/shopIngame"));
    EXPECT_GT(engine->time().timeScale, 0.0f);
}

TEST_F(ShopTest, AnItemPaidByTheDragonChestRedrawsTheOpenShopsCell) {
    StartInMenu(BonusType::SummonSwordman, 0);
    EnterBattle();
    MainController::OpenShopIngame();
    Run(kFrame);
    const std::string cell = "*/shopIngame/Window/OnMouseDown_2/amount/Text";
    ASSERT_EQ(LabelText(cell), "0");
    const std::optional<BonusItem> swords = Item(BonusType::SummonSwordman);
    ASSERT_TRUE(swords);
    // The battle dragon's chest pays its item while the shop is up.
    MainController::OpenDragonChest({DragonReward{DragonRewardType::HelpfulItem, 1, swords}});
    Run(kFrame);
    Click("*/popupDragonChest/Window/ClaimOnChest_0");
    Run(1.0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 1);
    EXPECT_EQ(LabelText(cell), "1");
    EXPECT_EQ(LabelText("*/helpfulItemButton/background/OnClick_2/amount/Text"), "1") << "and the item button";
}

}  // namespace
