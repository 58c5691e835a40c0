// Playing from the keyboard: buy, refund, orders, and N for the next battle.
#include "engine/app/Input.hpp"
#include "game/battle/BattleKeys.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Drives a battle through simulated key events instead of calls on the controllers. SetUp builds a
// level 0 battle, hands its controller to the BattleKeys component and runs a frame so that the
// battle starts; Press then feeds in one key at a time. When N replaces a finished battle,
// keys->gameController refers to the new one, while the fixture's gc, player and enemy still point
// into the old.
class BattleKeysTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        input = &engine->AddService(std::make_unique<bf::Input>(*engine));
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        keys = engine->ActiveScene().CreateGameObject("BattleKeys")->AddComponent<BattleKeys>();
        keys->gameController = gc;
        Frames(1.0f / 60.0f);  // the keys announce the start
        // Set after the start, and high enough that gold does not limit the purchases.
        player->coins = 10000.0f;
    }
    void Press(const char* key) {
        // One frame sees the key down and the next sees it up, so that a repeated key counts as a
        // new press.
        input->KeyDown(key);
        engine->Frame(1.0f / 60.0f);
        input->KeyUp(key);
        engine->Frame(1.0f / 60.0f);
    }
    bf::Input* input = nullptr;
    BattleKeys* keys = nullptr;
};

TEST_F(BattleKeysTest, NumberKeysBuyAndShiftRefundsAndLettersGiveOrders) {
    Press("1");
    Press("3");
    // The queue holds troop types counted from 0, one below the number on the key.
    EXPECT_EQ(player->troopTypeToSpawn, (std::vector<int>{0, 2}));
    input->KeyDown("Left Shift");
    Press("1");
    input->KeyUp("Left Shift");
    EXPECT_EQ(player->troopTypeToSpawn, std::vector<int>{2});
    Press("A");
    EXPECT_EQ(player->armyStatus, ArmyStatus::Attack);
    Press("B");
    EXPECT_EQ(player->armyStatus, ArmyStatus::Back);
    Press("D");
    EXPECT_EQ(player->armyStatus, ArmyStatus::Defence);
}

TEST_F(BattleKeysTest, NAfterAWinPaysTheRewardAndBuildsTheNextBattle) {
    const int reward = MainModel::levelConfig.GetGoldReward(0);
    const int gold = MainModel::totalGold;
    Press("N");  // nothing while the battle runs
    EXPECT_EQ(MainModel::totalGold, gold);
    enemyStatue->TakeDamage(enemyStatue->healthPoints + 1.0f);
    // Covers the statue's fall and the 1.5 s wait before the panel opens.
    Frames(3.5f);
    ASSERT_TRUE(gc->winPanel->activeSelf());
    // A Ref can still be asked whether its object lives after the battle is destroyed, which a
    // plain pointer cannot.
    bf::Ref<bf::GameObject> oldLevel = &gc->transform().root()->gameObject();
    Press("N");
    EXPECT_EQ(MainModel::totalGold, gold + reward);
    EXPECT_FALSE(oldLevel.IsAlive());
    ASSERT_NE(keys->gameController.Get(), nullptr);
    EXPECT_EQ(keys->gameController->level, 1);  // started on the level the win stored
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(GameController::isPause);
}

TEST_F(BattleKeysTest, NAfterALossPaysNothingAndFightsTheSameLevelAgain) {
    const int gold = MainModel::totalGold;
    const int level = gc->level;
    playerStatue->TakeDamage(playerStatue->healthPoints + 1.0f);
    Frames(3.5f);
    ASSERT_TRUE(gc->losePanel->activeSelf());
    Press("N");
    EXPECT_EQ(MainModel::totalGold, gold);
    ASSERT_NE(keys->gameController.Get(), nullptr);
    EXPECT_EQ(keys->gameController->level, level);
    EXPECT_FALSE(GameController::isPause);
}
