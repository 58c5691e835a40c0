// Miners and gold ore: digging a full bag, sharing the two slots of a deposit, wearing a deposit out, and
// paying the gold at the home border.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "game/battle/Border.hpp"
#include "game/battle/GoldOre.hpp"
#include "game/battle/ItemStore.hpp"
#include "game/battle/Miner.hpp"
#include "game/core/GameClock.hpp"
#include "tests/game/battle/BattleFixture.hpp"

class MinerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        PlayerPrefController::SetLastDay(GameClock::NowText());  // the day's records are today's
        BuildBattle();
        MainController::StartGame();
        gc->timeToAddCoin = 1e9f;  // no passive income: every gold gain here is mined
    }
    // The deposit nearest to a point.
    GoldOre* OreNear(bf::Vec2 at) {
        GoldOre* best = nullptr;
        for (GoldOre* ore : engine->ActiveScene().FindObjectsOfType<GoldOre>(true)) {
            if (!best || bf::Vec2::Distance(ore->transform().position(), at) <
                             bf::Vec2::Distance(best->transform().position(), at))
                best = ore;
        }
        return best;
    }
    Miner* PlayerMiner(bf::Vec2 at) { return PlayerUnit(3, at)->GetComponent<Miner>(); }
    Miner* EnemyMiner(bf::Vec2 at) { return EnemyUnit(3, at)->GetComponent<Miner>(); }
    static CharacterController2D* UnitOf(Miner* m) { return m->characterController2D.Get(); }
    // A swing of the miner's pick landing on the ore, as its trigger reports it.
    static void Swing(GoldOre* ore, Miner* m) {
        auto* pick = UnitOf(m)->weapon->GetComponent<bf::Collider2D>();
        ore->OnTriggerEnter2D(*pick);
    }
    float PlayerBorderX() const { return player->border->transform().position().x; }
};

TEST_F(MinerTest, AMinerDigsFiveSwingsForAFullBagThenCarriesItHome) {
    GoldOre* ore = OreNear({-20.0f, 0.2f});
    Miner* miner = PlayerMiner({-24.0f, 0.2f});
    Frames(0.05f);
    ASSERT_EQ(miner->GetTargetOre(), ore);
    EXPECT_EQ(miner->maxGold, 100);
    EXPECT_FALSE(UnitOf(miner)->observer->activeSelf()) << "a miner senses no enemies";
    // Walk to the slot and dig until the bag is full: five landing swings of 20.
    for (int second = 0; second < 30 && !miner->IsFull(); ++second) Frames(1.0f);
    ASSERT_TRUE(miner->IsFull());
    EXPECT_EQ(miner->GetNumberOfGold(), 100);
    EXPECT_EQ(ore->remainingGold, ore->amount - 100);
    EXPECT_EQ(miner->GetTargetOre(), nullptr) << "a full miner gives up its slot";
    EXPECT_TRUE(ore->isLSAvailable);
    EXPECT_FLOAT_EQ(UnitOf(miner)->GetDestination().x, PlayerBorderX()) << "it heads for its border";
    EXPECT_TRUE(miner->goldBag->activeSelf()) << "the gold is seen on its back";
    EXPECT_FALSE(UnitOf(miner)->weapon->activeSelf()) << "the pick is put away for the walk home";

    // Home with the gold: the army is paid, the day's mining record grows, and it goes back to dig.
    const float coins = player->coins;
    for (int second = 0; second < 20 && miner->GetNumberOfGold() > 0; ++second) Frames(1.0f);
    EXPECT_EQ(miner->GetNumberOfGold(), 0);
    EXPECT_FLOAT_EQ(player->coins, coins + 100.0f);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("Mining"), 100);
    EXPECT_TRUE(miner->goldCanvas->activeSelf()) << "the \"+100\" floats up";
    EXPECT_EQ(miner->goldText->text, "+100");
    EXPECT_EQ(miner->GetTargetOre(), ore);
    EXPECT_FALSE(miner->goldBag->activeSelf());
}

TEST_F(MinerTest, BothSlotsAreDugWhicheverSideTheMinerComesFrom) {
    // The player's miners come from the left, the enemy's from the right; each takes one of the two slots.
    Miner* miners[] = {PlayerMiner({-24.0f, 0.3f}), PlayerMiner({-24.0f, 0.4f}), EnemyMiner({-16.0f, -3.2f}),
                       EnemyMiner({-16.0f, -3.1f})};
    Frames(0.05f);
    EXPECT_EQ(miners[0]->GetTargetOre(), OreNear({-20.0f, 0.2f}));
    EXPECT_EQ(miners[1]->GetTargetOre(), OreNear({-20.0f, 0.2f}));
    EXPECT_EQ(miners[2]->GetTargetOre(), OreNear({-20.0f, -3.2f}));
    EXPECT_EQ(miners[3]->GetTargetOre(), OreNear({-20.0f, -3.2f}));
    int most[4] = {0, 0, 0, 0};
    for (int frame = 0; frame < 12 * 60; ++frame) {
        engine->Frame(1.0f / 60.0f);
        for (int i = 0; i < 4; ++i) most[i] = std::max(most[i], miners[i]->GetNumberOfGold());
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(most[i], 100) << "miner " << i << " filled its bag";
}

// The mining item promises miners that dig twice as fast: a bag fills in half the digging time, whatever
// pace the miner's upgrades gave it, and each swing still brings 20.
TEST_F(MinerTest, TheMiningItemFillsABagInHalfTheDiggingTime) {
    ItemStore* store = player->GetComponent<ItemStore>();
    ASSERT_NE(store, nullptr);
    PlayerPrefController::SetItemAmount(BonusType::IncreaseAttackSpeed, 4);
    // Seconds from the first swing to a full bag.
    const auto digTime = [&](float attackSpeed, bool boosted) {
        Miner* miner = PlayerMiner({-24.0f, 0.2f});
        Frames(0.05f);
        UnitOf(miner)->attackSpeed = attackSpeed;
        if (boosted) store->UseItem(BonusType::IncreaseAttackSpeed);
        int frames = 0;
        for (int i = 0; i < 60 * 30 && UnitOf(miner)->bodyState != BodyState::Attacking; ++i) Frames(1.0f / 60.0f);
        EXPECT_EQ(UnitOf(miner)->bodyState, BodyState::Attacking);
        for (; frames < 60 * 30 && !miner->IsFull(); ++frames) Frames(1.0f / 60.0f);
        EXPECT_TRUE(miner->IsFull());
        store->RemoveMiningBoost();
        UnitOf(miner)->GetHealth()->TakeDamage(1e6f);
        Frames(0.1f);
        return static_cast<float>(frames) / 60.0f;
    };
    for (const float attackSpeed : {1.0f, 1.6f}) {
        SCOPED_TRACE(attackSpeed);
        const float plain = digTime(attackSpeed, false);
        const float boosted = digTime(attackSpeed, true);
        ASSERT_GT(plain, 1.0f);
        EXPECT_NEAR(boosted / plain, 0.5f, 0.08f) << plain << " s unboosted, " << boosted << " s boosted";
    }
}

TEST_F(MinerTest, TwoMinersShareADepositAndTheThirdTakesTheNextNearest) {
    GoldOre* near = OreNear({-20.0f, 0.2f});
    Miner* a = PlayerMiner({-24.0f, 0.3f});
    Miner* b = PlayerMiner({-24.0f, 0.4f});
    Miner* c = PlayerMiner({-24.0f, 0.5f});
    Frames(0.05f);
    EXPECT_EQ(a->GetTargetOre(), near);
    EXPECT_FALSE(a->lastSlot);
    EXPECT_EQ(b->GetTargetOre(), near);
    EXPECT_TRUE(b->lastSlot);
    EXPECT_FALSE(near->CanMine());
    ASSERT_NE(c->GetTargetOre(), nullptr);
    EXPECT_EQ(c->GetTargetOre(), OreNear({-20.0f, -3.2f})) << "the next nearest deposit";
    EXPECT_EQ(near->workers.size(), 2u);

    // A slot given up goes to the first idle miner of either army.
    Miner* idle = EnemyMiner({-15.0f, 0.0f});
    Frames(0.05f);
    idle->FreeMiningSlot();  // it took a deposit of its own; free it to leave it idle
    ASSERT_EQ(idle->GetTargetOre(), nullptr);
    UnitOf(a)->OnChangeStatus(ArmyStatus::Back);
    EXPECT_EQ(a->GetTargetOre(), nullptr);
    EXPECT_EQ(idle->GetTargetOre(), near) << "the enemy's idle miner was called to the freed slot";
    EXPECT_FALSE(idle->lastSlot);
}

TEST_F(MinerTest, ADepositWearsBelowAThirdAndVanishesAfterItsLastSwing) {
    GoldOre* ore = OreNear({-20.0f, 0.2f});
    Miner* digger = PlayerMiner({-24.0f, 0.3f});
    Miner* partner = PlayerMiner({-24.0f, 0.4f});
    Frames(0.05f);
    ASSERT_EQ(digger->GetTargetOre(), ore);
    ASSERT_EQ(partner->GetTargetOre(), ore);
    ASSERT_EQ(ore->amount, 5000);
    digger->SetBonusMaxGold(100000);  // a bag that never fills
    bf::GameObject* picture = &ore->transform().GetChild(0)->gameObject();
    for (int swing = 1; swing <= 250; ++swing) {
        Swing(ore, digger);
        // 5000 - 20 * 166 = 1680 is still a third or more; 1660 is not.
        if (swing == 166) {
            EXPECT_FALSE(ore->ore2->activeSelf());
        } else if (swing == 167) {
            EXPECT_TRUE(ore->ore2->activeSelf());
        } else if (swing == 249) {
            EXPECT_TRUE(picture->activeSelf());
        }
    }
    EXPECT_EQ(ore->remainingGold, 0);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(ore->GetComponent<bf::Collider2D>()->enabled());
    EXPECT_FALSE(ore->CanMine());
    // Both workers go on to the next deposit; nobody is sent to the empty one again.
    EXPECT_NE(digger->GetTargetOre(), nullptr);
    EXPECT_NE(digger->GetTargetOre(), ore);
    EXPECT_NE(partner->GetTargetOre(), nullptr);
    EXPECT_NE(partner->GetTargetOre(), ore);
    Miner* late = PlayerMiner({-21.0f, 0.2f});
    Frames(0.05f);
    EXPECT_NE(late->GetTargetOre(), ore);
}

TEST_F(MinerTest, WithNoOreLeftAMinerAtHomeStaysAndOneInTheFieldWalksHome) {
    for (GoldOre* ore : engine->ActiveScene().FindObjectsOfType<GoldOre>(true)) ore->remainingGold = 0;
    Miner* atHome = PlayerMiner({-26.5f, 0.0f});
    Miner* inField = PlayerMiner({-5.0f, -1.0f});
    Frames(0.05f);
    EXPECT_EQ(atHome->GetTargetOre(), nullptr);
    const bf::Vec2 start = UnitOf(atHome)->transform().position();
    inField->ChooseOre(false);
    EXPECT_FLOAT_EQ(UnitOf(inField)->GetDestination().x, PlayerBorderX());
    Frames(2.0f);
    EXPECT_LT(bf::Vec2::Distance(UnitOf(atHome)->transform().position(), start), 1e-3f);
    EXPECT_LT(UnitOf(inField)->transform().position().x, -5.5f);
}

TEST_F(MinerTest, BackSendsMinersHomeWithTheirGoldAndTheNextOrderSendsThemDigging) {
    Miner* miner = PlayerMiner({-24.0f, 0.2f});
    Frames(0.05f);
    GoldOre* ore = miner->GetTargetOre();
    ASSERT_NE(ore, nullptr);
    for (int i = 0; i < 300 && miner->GetNumberOfGold() < 40; ++i) Frames(0.1f);
    ASSERT_EQ(miner->GetNumberOfGold(), 40);
    player->OnBackButtonClicked();
    EXPECT_EQ(miner->GetTargetOre(), nullptr);
    EXPECT_TRUE(ore->isLSAvailable && ore->isRSAvailable);
    EXPECT_LT(UnitOf(miner)->GetDestination().x, PlayerBorderX()) << "home lies behind the border";
    // A bag that fills now does not turn the miner towards the border: it is already going home.
    const bf::Vec2 home = UnitOf(miner)->GetDestination();
    miner->TakeGold(60);
    EXPECT_TRUE(miner->IsFull());
    EXPECT_FLOAT_EQ(UnitOf(miner)->GetDestination().x, home.x);
    const float coins = player->coins;
    Frames(8.0f);
    EXPECT_FLOAT_EQ(player->coins, coins + 100.0f) << "paid when it crossed its border";
    EXPECT_EQ(miner->GetTargetOre(), nullptr) << "no digging under the Back order";
    player->OnDefenceButtonClicked();
    ASSERT_NE(miner->GetTargetOre(), nullptr) << "it goes digging again";
    EXPECT_EQ(UnitOf(miner)->target.Get(),
              miner->lastSlot ? miner->GetTargetOre()->rightSlot.Get() : miner->GetTargetOre()->leftSlot.Get());
}

TEST_F(MinerTest, BordersPayOnlyTheirOwnSideAndIgnoreEmptyHands) {
    auto* playerBorder = player->border->GetComponent<Border>();
    auto* enemyBorder = enemy->border->GetComponent<Border>();
    auto playerBody = [](Miner* m) { return UnitOf(m)->GetComponent<bf::Collider2D>(); };
    Miner* mine = PlayerMiner({-24.0f, 0.2f});
    Miner* theirs = EnemyMiner({24.0f, 0.2f});
    Frames(0.05f);
    int enemyDeposits = 0;
    auto sub = Border::addCoinEvent.Subscribe([&enemyDeposits] { ++enemyDeposits; });

    // Empty hands change nothing.
    const float coins = player->coins;
    playerBorder->OnTriggerEnter2D(*playerBody(mine));
    EXPECT_FLOAT_EQ(player->coins, coins);

    // Ten gold at the player's border: ten battle gold, ten for the day's record, back to work.
    mine->FreeMiningSlot();
    mine->TakeGold(10);
    enemyBorder->OnTriggerEnter2D(*playerBody(mine));
    EXPECT_FLOAT_EQ(player->coins, coins) << "not at the enemy's border";
    EXPECT_EQ(mine->GetNumberOfGold(), 10);
    playerBorder->OnTriggerEnter2D(*playerBody(mine));
    EXPECT_FLOAT_EQ(player->coins, coins + 10.0f);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("Mining"), 10);
    EXPECT_EQ(mine->GetNumberOfGold(), 0);
    EXPECT_NE(mine->GetTargetOre(), nullptr);
    EXPECT_EQ(enemyDeposits, 0);

    // The enemy's miner pays the enemy and tells its army.
    const float enemyCoins = enemy->coins;
    theirs->TakeGold(20);
    enemyBorder->OnTriggerEnter2D(*playerBody(theirs));
    EXPECT_FLOAT_EQ(enemy->coins, enemyCoins + 20.0f);
    EXPECT_EQ(enemyDeposits, 1);
    EXPECT_FLOAT_EQ(player->coins, coins + 10.0f);
}

TEST_F(MinerTest, ADeadMinerGivesUpItsSlot) {
    GoldOre* ore = OreNear({-20.0f, 0.2f});
    Miner* miner = PlayerMiner({-24.0f, 0.2f});
    Frames(0.05f);
    ASSERT_EQ(miner->GetTargetOre(), ore);
    UnitOf(miner)->GetHealth()->TakeDamage(1e6f);
    EXPECT_TRUE(ore->isLSAvailable);
    EXPECT_TRUE(ore->workers.empty());
}

TEST_F(MinerTest, ABorderWakesTheSensingOfItsOwnArchersComingOutFromBehind) {
    const float bx = PlayerBorderX();
    CharacterController2D* archer = PlayerUnit(4, {bx - 1.0f, -1.0f});
    CharacterController2D* enemyArcher = EnemyUnit(4, {bx - 1.0f, 0.0f});
    Frames(0.05f);
    archer->ActiveObserver(false);
    auto* border = player->border->GetComponent<Border>();
    border->OnTriggerEnter2D(*archer->GetComponent<bf::Collider2D>());
    EXPECT_TRUE(archer->observer->activeSelf());
    // Not the other side's archers, and not one that crosses from the field side.
    enemyArcher->ActiveObserver(false);
    border->OnTriggerEnter2D(*enemyArcher->GetComponent<bf::Collider2D>());
    EXPECT_FALSE(enemyArcher->observer->activeSelf());
    archer->ActiveObserver(false);
    archer->transform().SetPosition({bx + 0.2f, -1.0f});
    border->OnTriggerEnter2D(*archer->GetComponent<bf::Collider2D>());
    EXPECT_FALSE(archer->observer->activeSelf());
}
