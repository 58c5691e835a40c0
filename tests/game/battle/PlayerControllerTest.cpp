// The player's army: purchase rules, the training queue, refunds, orders and the formation.
#include "game/battle/DefencePositionConfig.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// These tests drive the player's army through its public buttons and purchase calls, then read
// back its gold, population, queue, timer and unit state. Setup starts a battle on level 0, reads
// two prices from it and records purchase and refund events in a log, so a test can check that a
// refusal was silent as well as free. Buying adds to the queue and the population at once; running
// frames then advances the timer and turns the front of the queue into a unit. Orders act on
// spawned units and move them between attack, defence slots and home.
class PlayerControllerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);  // no free miners
        BuildBattle();
        MainController::StartGame();
        // Prices come from the running battle, so the expectations follow the game data instead of
        // repeating it. They must be positive: at a price of zero the refusal for lack of gold
        // could not happen.
        swordCost = player->GetCost(0);
        spearCost = player->GetCost(2);
        ASSERT_GT(swordCost, 0.0f);
        ASSERT_GT(spearCost, 0.0f);
        subs.push_back(player->buyTroopEvent.Subscribe([this](int t) { log.push_back("buy " + std::to_string(t)); }));
        subs.push_back(
            player->refundTroopEvent.Subscribe([this](int t) { log.push_back("refund " + std::to_string(t)); }));
    }
    float swordCost = 0.0f, spearCost = 0.0f;
    std::vector<std::string> log;
    // Declared after log because members are destroyed in reverse order: the subscriptions go
    // before the log their handlers write to.
    std::vector<bf::Subscription> subs;
};

TEST_F(PlayerControllerTest, GoldEqualToTheCostIsEnoughAndLessIsRefused) {
    player->coins = swordCost;
    player->BuyTroop(0);
    EXPECT_FLOAT_EQ(player->coins, 0.0f);
    EXPECT_EQ(player->numberOfTroops, 1);
    // The first purchase left 0 gold, which is below the price, so this one must leave the queue,
    // the population and the event log as they were.
    player->BuyTroop(0);
    EXPECT_EQ(player->troopTypeToSpawn, std::vector<int>{0});
    EXPECT_EQ(player->numberOfTroops, 1);
    EXPECT_EQ(log, std::vector<std::string>{"buy 0"});
}

TEST_F(PlayerControllerTest, PopulationCapAllowsExactlyFiftyAndBooksFullSlotOnce) {
    // Gold is plentiful so that only the population can cause a refusal.
    player->coins = 100000.0f;
    player->numberOfTroops = 49;
    // 49 + 4 = 53 is over the cap of 50, so nothing is queued and the quest record stays at 0,
    // although one place is still free.
    player->BuyTroop(5);  // a giant takes four places
    EXPECT_EQ(player->numberOfTroops, 49);
    EXPECT_TRUE(player->troopTypeToSpawn.empty());
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("FullSlot"), 0);
    // 49 + 1 = 50 lands exactly on the cap, which is allowed and books the quest.
    player->BuyTroop(0);
    EXPECT_EQ(player->numberOfTroops, 50);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("FullSlot"), 1);
    // The refund drops the population to 49 and the next purchase fills it again; reaching 50 a
    // second time must not book the quest twice.
    player->RefundTroop(0);
    player->BuyTroop(0);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("FullSlot"), 1);
}

TEST_F(PlayerControllerTest, RefundTakesTheEarliestOfTheTypeAndResetsTheTimerOnlyForTheTroopInTraining) {
    player->coins = 10000.0f;
    const float start = player->coins;
    player->BuyTroop(0);
    player->BuyTroop(2);
    player->BuyTroop(0);
    // The timer belongs to the front of the queue, here the first sword of {0, 2, 0}. Setting it
    // by hand stands for one second of training without running frames.
    player->timer = 1.0f;
    player->RefundTroop(0);  // the sword in training goes, and its progress with it
    EXPECT_EQ(player->troopTypeToSpawn, (std::vector<int>{2, 0}));
    EXPECT_FLOAT_EQ(player->timer, 0.0f);
    player->timer = 1.0f;
    player->RefundTroop(0);  // a queued sword behind the spear: the spear keeps its progress
    EXPECT_EQ(player->troopTypeToSpawn, std::vector<int>{2});
    EXPECT_FLOAT_EQ(player->timer, 1.0f);
    // The spear is now at the front, so its refund clears the timer again and leaves an empty
    // queue.
    player->RefundTroop(2);
    EXPECT_FLOAT_EQ(player->timer, 0.0f);
    // The whole price comes back even for troops whose training had begun, so three purchases and
    // three refunds end at the starting gold.
    EXPECT_FLOAT_EQ(player->coins, start);
    EXPECT_EQ(player->numberOfTroops, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"buy 0", "buy 2", "buy 0", "refund 0", "refund 0", "refund 2"}));
    // A type that is not queued changes nothing, not even the progress of the troop in training.
    player->BuyTroop(1);
    player->timer = 0.5f;
    player->RefundTroop(4);
    EXPECT_FLOAT_EQ(player->timer, 0.5f);
    // Only the purchase of type 1 was charged; the refund of the absent type 4 paid nothing back.
    EXPECT_FLOAT_EQ(player->coins, start - player->GetCost(1));
}

TEST_F(PlayerControllerTest, TroopsTrainOneAtATimeEachFromZero) {
    player->coins = 10000.0f;
    const float trainingTime = player->troopTemplate[0]->GetComponent<ISpawnable>()->GetTrainingTime();
    // The frame spans below subtract up to 0.2 s from the training time, so it has to be
    // comfortably longer than that.
    ASSERT_GT(trainingTime, 0.5f);
    std::vector<int> spawned;
    subs.push_back(player->spawnTroopEvent.Subscribe([&](int t) { spawned.push_back(t); }));
    player->BuyTroop(0);
    player->BuyTroop(0);
    // With training time T, the checks fall at T - 0.1, T + 0.1, 2T - 0.1 and 2T + 0.1. Troops
    // training side by side would both appear near T; the third check rules that out.
    Frames(trainingTime - 0.1f);
    EXPECT_TRUE(spawned.empty());
    Frames(0.2f);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(player->spawnedTroops.size(), 1u);
    Frames(trainingTime - 0.2f);
    EXPECT_EQ(spawned.size(), 1u);
    Frames(0.2f);
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_TRUE(player->troopTypeToSpawn.empty());
    // Spawning moves a troop from the queue to the field without freeing its place: the population
    // counts both.
    EXPECT_EQ(player->numberOfTroops, 2);
}

TEST_F(PlayerControllerTest, OrdersReachEveryUnit) {
    std::vector<CharacterController2D*> units;
    for (int i = 0; i < 4; ++i) units.push_back(PlayerUnit(i % 2 == 0 ? 0 : 2, {-20.0f + i, -3.0f + i}));
    Frames(0.1f);
    player->OnAttackButtonClicked();
    Frames(0.1f);
    const float statueX = gc->enemyStatue->transform().position().x;
    for (auto* u : units) {
        EXPECT_EQ(u->status, ArmyStatus::Attack);
        EXPECT_FLOAT_EQ(u->m_destination.x, statueX);
        // Slot 0 is also a real place in the formation, so a 0 here does not by itself tell an
        // attacking unit from the one standing first.
        EXPECT_EQ(u->slotIndex, 0);
    }
    // No frame runs between this order and the checks, so the status and the destination must
    // change within the call.
    player->OnBackButtonClicked();
    for (auto* u : units) {
        EXPECT_EQ(u->status, ArmyStatus::Back);
        EXPECT_EQ(u->m_destination, player->GetHomePos());
    }
}

TEST_F(PlayerControllerTest, FormationPutsTheHigherPriorityInFront) {
    auto* cfg = player->GetComponent<DefencePositionConfig>();
    const bf::Vec2 first = cfg->firstPos;
    // Slots fill in groups of five, so slot 7 is the third place of the second group: 1.6 to the
    // left of the first slot and 2 below it.
    EXPECT_FLOAT_EQ(cfg->GetDefencePosition(7)->position.x, first.x - 1.0f - 0.6f);
    EXPECT_FLOAT_EQ(cfg->GetDefencePosition(7)->position.y, first.y - 2.0f);
    // Three swordsmen (priority 2) and then one spearman (priority 3).
    std::vector<CharacterController2D*> swords;
    for (int i = 0; i < 3; ++i) {
        swords.push_back(PlayerUnit(0, {-22.0f, -1.0f}));
        // A frame after each spawn lets that unit take its slot before the next arrives, which
        // gives the swordsmen slots 0, 1 and 2 in order.
        Frames(1.0f / 60.0f);
    }
    EXPECT_EQ(swords[2]->slotIndex, 2);
    CharacterController2D* spear = PlayerUnit(2, {-22.0f, -1.0f});
    Frames(1.0f / 60.0f);
    EXPECT_EQ(spear->slotIndex, 0);
    // The spearman claims the whole first group, not one slot, so every swordsman moves back by
    // five: 0 to 5, 1 to 6, 2 to 7.
    EXPECT_EQ(swords[0]->slotIndex, 5);
    EXPECT_EQ(swords[1]->slotIndex, 6);
    EXPECT_EQ(swords[2]->slotIndex, 7);
    EXPECT_EQ(swords[1]->defencePos, cfg->GetDefencePosition(6)->position);
    // A group carries one priority even where its slots are empty: one spearman reserves all of 0
    // to 4.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cfg->GetDefencePosition(i)->priorityValue, spear->GetPriority());
    for (int i = 5; i < 10; ++i) EXPECT_EQ(cfg->GetDefencePosition(i)->priorityValue, swords[0]->GetPriority());
    // Regrouping on Defence gives the same formation.
    player->OnAttackButtonClicked();
    // The attack order set the slots to 0, so the 5 and 7 below show that the formation was really
    // rebuilt. The spearman's 0 would look the same either way.
    player->OnDefenceButtonClicked();
    EXPECT_EQ(spear->slotIndex, 0);
    EXPECT_EQ(swords[0]->slotIndex, 5);
    EXPECT_EQ(swords[2]->slotIndex, 7);
}

TEST_F(PlayerControllerTest, BackOrderPlacesTowersByPopulation) {
    player->troopTemplate[6] = player->troopTemplate[0];  // any template stands in for a tower here
    // With a population of zero the order places no towers.
    player->OnBackButtonClicked();
    EXPECT_TRUE(player->myArcherTowers.empty());
    player->OnDefenceButtonClicked();
    player->coins = 10000.0f;
    // The spear is only queued, as no frame runs here, yet it already counts as population and
    // brings two towers.
    player->BuyTroop(2);
    player->OnBackButtonClicked();
    EXPECT_EQ(player->myArcherTowers.size(), 2u);
    player->OnAttackButtonClicked();
    EXPECT_TRUE(player->myArcherTowers.empty());
}

TEST_F(PlayerControllerTest, HealingReachesTheThreeWeakestAndCapsAtTheMaximum) {
    std::vector<CharacterController2D*> units;
    for (int i = 0; i < 5; ++i) units.push_back(PlayerUnit(0, {-22.0f, -3.0f + i}));
    Frames(0.1f);
    const float max = units[0]->GetHealth()->maxHealthPoint;
    // In rising order the units are 1, 4, 2, 0 and 3. The first three are to be healed; unit 0,
    // which does the healing, is wounded too but not among them.
    const float points[] = {max * 0.9f, max * 0.2f, max * 0.5f, max * 0.96f, max * 0.3f};
    for (int i = 0; i < 5; ++i) units[static_cast<std::size_t>(i)]->GetHealth()->healthPoints = points[i];
    EXPECT_TRUE(player->HasWounded());
    units[0]->Heal(20.0f);
    // The heal adds a fifth of the maximum: 0.2 becomes 0.4, 0.3 becomes 0.5 and 0.5 becomes 0.7.
    EXPECT_FLOAT_EQ(units[1]->GetHealth()->healthPoints, max * 0.4f);
    EXPECT_FLOAT_EQ(units[4]->GetHealth()->healthPoints, max * 0.5f);
    EXPECT_FLOAT_EQ(units[2]->GetHealth()->healthPoints, max * 0.7f);
    EXPECT_FLOAT_EQ(units[0]->GetHealth()->healthPoints, max * 0.9f);
    EXPECT_FLOAT_EQ(units[3]->GetHealth()->healthPoints, max * 0.96f);
    // Healing through the health component skips the choice of the weakest. From 0.96 there is
    // room for only 0.04, so the result stops at the maximum.
    units[3]->GetHealth()->Heal(20.0f);
    EXPECT_FLOAT_EQ(units[3]->GetHealth()->healthPoints, max);
}
