// The treasure room: the draws of a visit over many seeds, three keys open three boxes, at most three
// diamond boxes a visit, the best prize adds one item, and the key count never passes three.
#include <set>

#include "engine/core/Random.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/screens/PopupTreasure.hpp"
#include "game/screens/TreasureItem.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

TEST(TreasureDraws, EveryVisitHoldsOneBestPrizeAndAmountsStayInTheirSteps) {
    std::set<int> diamonds, golds;
    int diamondBoxes = 0, boxes = 0;
    // Fixed seeds keep the draws the same on each run, so a failure can be repeated.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        bf::Random random(seed);
        const std::vector<int> gifts = PopupTreasure::DrawGifts(random, 9);
        ASSERT_EQ(gifts.size(), 9u);
        EXPECT_EQ(std::count(gifts.begin(), gifts.end(), PopupTreasure::BEST_PRIZE), 1);
        // With exactly one best prize in the list and only gold or diamonds from index 1 on, the
        // best prize has to be the first entry.
        for (std::size_t i = 1; i < gifts.size(); ++i) {
            EXPECT_TRUE(gifts[i] == PopupTreasure::GOLD || gifts[i] == PopupTreasure::DIAMOND);
            diamondBoxes += gifts[i] == PopupTreasure::DIAMOND;
            ++boxes;
        }
        diamonds.insert(PopupTreasure::DiamondAmount(random));
        golds.insert(PopupTreasure::GoldAmount(random));
    }
    // Set equality checks both ways: no amount outside the steps, and each step drawn at least
    // once over the 400 seeds.
    EXPECT_EQ(diamonds, (std::set<int>{20, 30}));
    EXPECT_EQ(golds, (std::set<int>{500, 600, 700, 800, 900, 1000}));
    // 400 visits of 8 ordinary boxes give 3200 draws, whose share has a standard deviation near
    // 0.009, so 0.05 is a wide margin. Without the cast the integer division would drop the
    // fraction.
    EXPECT_NEAR(static_cast<double>(diamondBoxes) / boxes, 0.5, 0.05) << "gold and diamonds at even odds";
}

class TreasureTest : public GameScenesTest {};

TEST_F(TreasureTest, KeysOpenBoxesAtMostThreeDiamondBoxesPayAndTheKeyCountStaysAtThree) {
    // A fresh profile would boot straight into the first battle, and the menu clicks below would
    // find nothing.
    store.SetInt("level", 2);
    Start(Moment(2026, 12, 22, 10));
    Run(3.2);
    ASSERT_EQ(SceneName(), "Menu");
    MainController::UpdateKeyTreasure(3);
    MainController::UpdateKeyTreasure(1);
    EXPECT_EQ(MainModel::keyTreasure, 3) << "a fourth key is not kept";
    Click("MenuCanvas/mainContent/ShowPanel_4");
    // The same component pointer serves both visits, so the panel has to outlive its closing.
    auto* room = Find("MenuCanvas/popupTreasure")->GetComponent<PopupTreasure>();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(Find("MenuCanvas/popupTreasure/OnBackButtonClick")->activeSelf()) << "keys held: no way back";
    // Every box holds diamonds: only three pay diamonds, the rest gold.
    room->gifts.assign(9, PopupTreasure::DIAMOND);
    const int diamonds = MainModel::totalDiamond;
    const int gold = MainModel::totalGold;
    for (int i = 0; i < 9; ++i) {
        // Keys run out after each third box, so they are refilled before boxes 3 and 6.
        if (MainModel::keyTreasure == 0) MainController::UpdateKeyTreasure(3);
        Click("MenuCanvas/popupTreasure/ItemOnClick_" + std::to_string(i));
    }
    EXPECT_EQ(room->openTime, 9);
    EXPECT_EQ(room->diamondOpened, 3);
    // Three paying boxes of 20 or 30 diamonds give 60 to 90; the other six give at least 500 gold
    // each, 3000 in all.
    EXPECT_GE(MainModel::totalDiamond - diamonds, 60);
    EXPECT_LE(MainModel::totalDiamond - diamonds, 90);
    EXPECT_GE(MainModel::totalGold - gold, 6 * 500);
    EXPECT_TRUE(Find("MenuCanvas/popupTreasure/OnBackButtonClick")->activeSelf()) << "all nine open";
    EXPECT_FALSE(Find("MenuCanvas/popupTreasure/GetKeyOnclick")->activeSelf()) << "nothing left to open";

    // A new visit: the best prize adds exactly one item of its kind; a click without a key changes nothing.
    Click("MenuCanvas/popupTreasure/OnBackButtonClick");
    while (MainModel::keyTreasure > 0) MainController::UpdateKeyTreasure(-1);
    Click("MenuCanvas/mainContent/ShowPanel_4");
    EXPECT_TRUE(Find("MenuCanvas/popupTreasure/GetKeyOnclick")->activeSelf()) << "no key, boxes left: keys by video";
    EXPECT_TRUE(Find("MenuCanvas/popupTreasure/OnBackButtonClick")->activeSelf()) << "no key: the way back shows";
    ASSERT_TRUE(room->bonusItem.has_value());
    const BonusType prize = room->bonusItem->bonusType;
    const int before = PlayerPrefController::GetItemAmount(prize);
    Click("MenuCanvas/popupTreasure/ItemOnClick_0");
    // Zero also shows that reopening the room reset the nine openings of the last visit.
    EXPECT_EQ(room->openTime, 0);
    MainController::UpdateKeyTreasure(1);
    // One entry is enough, as box 0 is the first and only box opened on this visit.
    room->gifts.assign(1, PopupTreasure::BEST_PRIZE);
    Click("MenuCanvas/popupTreasure/ItemOnClick_0");
    EXPECT_EQ(PlayerPrefController::GetItemAmount(prize), before + 1);
    EXPECT_EQ(MainModel::keyTreasure, 0);
}

}  // namespace
