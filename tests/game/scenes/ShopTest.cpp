// The item shop from the menu and from a battle: a purchase takes its price once and adds one item, the
// diamonds never go below zero, and in a battle the shop pauses the field, its items reach the item buttons
// and a bought item is used from them.
#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainModel.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/ShopUI.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

class ShopTest : public GameScenesTest {
protected:
    void SetUp() override {
        addServices = AddScreenServices;
    }
    // Boots a returning player into the menu holding a number of diamonds (the item prices are content,
    // known once the boot loaded it: diamondsOverPrice is added to that item's price).
    void StartInMenu(BonusType item, int diamondsOverPrice) {
        store.SetInt("level", 2);
        Start(kToday);
        Run(3.2);
        for (int i = 0; i < 20 && SceneName() != "Menu"; ++i) {
            HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
            Run(0.5);
        }
        ASSERT_EQ(SceneName(), "Menu");
        price = Price(item);
        ASSERT_GT(price, 0);
        MainModel::UpdateTotalDiamond(price + diamondsOverPrice - MainModel::totalDiamond);
    }
    static int Price(BonusType type) {
        for (const BonusItem& item : MainModel::helpfulItems)
            if (item.bonusType == type) return item.price;
        return -1;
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

TEST_F(ShopTest, AnEmptyItemButtonOpensTheBattleShopWhoseItemIsThenUsedInBattle) {
    StartInMenu(BonusType::SummonSwordman, 5);
    Click("MenuCanvas/mainContent/OnBattleClick");
    Click("MenuCanvas/modeSelection/SelectOnClick_0");
    Run(3.1);
    Run(2 * kFrame);
    ASSERT_EQ(SceneName(), "Level");
    Run(2.0);
    Click("*/helpfulItemButton/OnClick_2");
    ASSERT_TRUE(Active("*/shopIngame"));
    EXPECT_EQ(engine->time().timeScale, 0.0f) << "the shop pauses the battle";
    EXPECT_EQ(MainModel::selectedItem->bonusType, BonusType::SummonSwordman);
    Click("*/shopIngame/Window/Detail/OnBuyButtonClick");
    EXPECT_EQ(MainModel::totalDiamond, 5);
    EXPECT_TRUE(Active("*/helpfulItemButton/OnClick_2/amount")) << "the button shows its new count at once";
    EXPECT_EQ(LabelText("*/helpfulItemButton/OnClick_2/amount/Text"), "1");
    // The first opening closes at once even after a purchase.
    Click("*/shopIngame/Window/OnBackButtonClick");
    EXPECT_FALSE(Active("*/shopIngame"));
    EXPECT_GT(engine->time().timeScale, 0.0f);

    PlayerController* player = InGameCanvas::instance->playerController.Get();
    const float coins = player->coins;
    const int population = player->numberOfTroops;
    Click("*/helpfulItemButton/OnClick_2");
    Run(1.0);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 0);
    EXPECT_GT(player->numberOfTroops, population) << "the summoned swordsmen joined";
    EXPECT_GE(player->coins, coins) << "and cost no gold";
    EXPECT_TRUE(Active("*/helpfulItemButton/OnClick_2/plus-button"));
}

}  // namespace
