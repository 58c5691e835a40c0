// The computer's army: its plan bought strictly in order, the opening delay, the order rules against the
// player's population, the towers at the first hit on its statue, key drops and the plan after a battle.
#include "tests/game/battle/BattleFixture.hpp"

namespace {
// A plan from class numbers ("4 4 0"), with the entries at attackAt sending the army to Attack.
EnemySpawnerConfig Plan(const std::string& classes, float prepareTime, std::initializer_list<int> attackAt = {}) {
    EnemySpawnerConfig plan;
    plan.name = "Level test";
    plan.prepareTime = prepareTime;
    plan.troopIndexs = classes;
    // Turns the class text into entries; it has to run before the loop below, which marks entries
    // by their index counted from 0.
    EXPECT_TRUE(plan.InitTroop());
    for (int i : attackAt) plan.enemyToSpawns[static_cast<std::size_t>(i)].willChangeStatus = true;
    plan.enemyCharacterLevelConfigs = std::vector<EnemyCharacterLevelConfig>{};
    return plan;
}
// These are class numbers as a plan writes them, not the troop types that index the templates: a 4
// in a plan costs Cost(0), a 0 costs Cost(4) and a 2 costs Cost(5).
constexpr int SWORD = 4, ARCHER = 0, GIANT = 2;
}  // namespace

// Tests the enemy's decisions with plans of their own. Start opens the level, after which
// SetSpawnerConfig replaces the level's plan; an empty plan keeps purchases out of tests about
// orders, towers or keys. OnCoinAdded is called by hand to stand for one gold event, and without
// frames in between no income or opening delay interferes. Tests that run several battles in one
// engine destroy the old battle's root and run a few frames before the next Start.
class EnemyArmyTest : public BattleTest {
protected:
    void Start(int level) {
        PlayerPrefController::SetLevel(level);
        BuildBattle();
        MainController::StartGame();
        Frames(0.3f);  // the free miners are out
    }
    int Bought() const {
        int n = 0;
        // Counts the marks in the enemy's own plan, not in the level table.
        for (const auto& e : enemy->enemySpawnerConfig.enemyToSpawns) n += e.isSpawned ? 1 : 0;
        return n;
    }
    float Cost(int troopType) const {
        // Prices are read from the template, so the tests hold no gold amounts that a change of
        // content would break.
        return enemy->troopTemplates[static_cast<std::size_t>(troopType)]->GetComponent<CharacterController2D>()->cost;
    }
};

TEST_F(EnemyArmyTest, ThePlanIsBoughtOneEntryPerGoldEventInOrderAndAnUnaffordableEntryBlocksTheRest) {
    Start(2);
    enemy->SetSpawnerConfig(Plan("4 4 0", 0.0f, {1}));
    enemy->coins = 10000.0f;
    // Units the army already has, such as the free miners, are in this count, so purchases are
    // measured from here.
    const int before = enemy->numberOfTroops;
    enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 1);
    EXPECT_EQ(enemy->armyStatus, ArmyStatus::Defence);
    enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 2);
    EXPECT_EQ(enemy->armyStatus, ArmyStatus::Attack) << "the flagged second entry sends the army out";
    enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 3);
    EXPECT_EQ(enemy->numberOfTroops, before + 3);
    EXPECT_FLOAT_EQ(enemy->coins, 10000.0f - 2.0f * Cost(0) - Cost(4));
    enemy->OnCoinAdded();  // the plan is done: nothing more this battle
    EXPECT_EQ(enemy->enemySpawnedTroops.size(), 3u);

    // A giant first in line that the army cannot pay for holds back the cheap swordsman behind it.
    enemy->SetSpawnerConfig(Plan("2 4", 0.0f));
    // One coin short of the giant but, as the next line makes sure, enough for the swordsman; only
    // the order of the plan can hold the purchase back.
    enemy->coins = Cost(5) - 1.0f;
    ASSERT_GT(enemy->coins, Cost(0));
    for (int i = 0; i < 3; ++i) enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 0);
    EXPECT_EQ(enemy->enemySpawnedTroops.size(), 3u);
    // Gold exactly equal to the price is enough and leaves the purse at zero.
    enemy->AddCoins(1.0f);
    enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 1);
    EXPECT_FLOAT_EQ(enemy->coins, 0.0f);
    EXPECT_EQ(enemy->enemySpawnedTroops.back()->characterClass, CharacterClass::Giant);
}

TEST_F(EnemyArmyTest, GoldDuringTheOpeningDelayBuysNothingAndTheFirstEventAfterItBuys) {
    Start(2);
    gc->timeToAddCoin = 1.0e9f;  // gold events only by hand
    enemy->SetSpawnerConfig(Plan("4 4", 3.0f));
    enemy->coins = 1000.0f;
    // Even with the 0.3 s spent in Start this makes 2.8 s, short of the delay of 3; the 0.6 s
    // below takes it past.
    Frames(2.5f);
    for (int i = 0; i < 5; ++i) enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 0) << "refused attempts mark nothing";
    EXPECT_FLOAT_EQ(enemy->coins, 1000.0f);
    Frames(0.6f);
    enemy->OnCoinAdded();
    EXPECT_EQ(Bought(), 1);

    // The battle's income makes the attempts: one purchase per payment.
    gc->timeToAddCoin = 5.0f;
    // The timer starts from zero, so 5.1 s holds exactly one payment and with it one purchase.
    gc->addCoinTimer = 0.0f;
    Frames(5.1f);
    EXPECT_EQ(Bought(), 2);
}

TEST_F(EnemyArmyTest, FarOutnumberedTheAttackGoesOnTenSecondsThenTurnsToDefence) {
    struct Case {
        int player;
        bool fallsBack;
    };
    // With 10 units of its own the enemy gives way only when the player has more than 20 beyond
    // that: 31 is over the limit, 30 is just on it.
    for (const Case c : {Case{31, true}, Case{30, false}}) {
        SCOPED_TRACE(c.player);
        Start(2);
        enemy->SetSpawnerConfig(Plan("", 0.0f));
        enemy->numberOfTroops = 10;
        enemy->SetArmyStatus(ArmyStatus::Attack);
        // Both populations are in place before the player's order, so that the enemy weighs these
        // numbers when it reacts.
        player->numberOfTroops = c.player;
        player->OnAttackButtonClicked();
        Frames(9.8f);
        EXPECT_EQ(enemy->armyStatus, ArmyStatus::Attack);
        // Brings the time since the order to 10.2 s; at 9.8 s the attack still had to be going on.
        Frames(0.4f);
        EXPECT_EQ(enemy->armyStatus, c.fallsBack ? ArmyStatus::Defence : ArmyStatus::Attack);
        // The player's Defence order leaves an attacking enemy attacking.
        if (!c.fallsBack) {
            player->OnDefenceButtonClicked();
            EXPECT_EQ(enemy->armyStatus, ArmyStatus::Attack);
        }
        // The next round builds another battle in the same scene, so this one has to be gone
        // first.
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}

TEST_F(EnemyArmyTest, ALossTurnsTheArmyToDefenceOnlyBeyondTheMarginOfItsOrder) {
    struct Case {
        ArmyStatus status;
        int player;  // the player's population when an enemy unit dies
        ArmyStatus after;
    };
    // Population 5 after the death: margin 10 while attacking, 20 while defending.
    const Case cases[] = {{ArmyStatus::Attack, 15, ArmyStatus::Attack},
                          {ArmyStatus::Attack, 16, ArmyStatus::Defence},
                          {ArmyStatus::Defence, 25, ArmyStatus::Defence}};
    Start(2);
    enemy->SetSpawnerConfig(Plan("", 0.0f));
    for (const Case& c : cases) {
        enemy->SetArmyStatus(c.status);
        int changes = 0;
        // Subscribed after the order is set, so only a change caused by the death is counted.
        auto sub = enemy->changeStatusEvent.Subscribe([&changes](ArmyStatus) { ++changes; });
        CharacterController2D* unit = EnemyUnit(0, {20.0f, -1.0f});
        // Written after the unit is placed, because placing it changes the count; its death then
        // leaves exactly 5. Against that, 15 is just within the attacking margin of 10 and 16 is
        // beyond it.
        enemy->numberOfTroops = 6;
        player->numberOfTroops = c.player;
        unit->GetHealth()->TakeDamage(1.0e6f);
        EXPECT_EQ(enemy->numberOfTroops, 5);
        EXPECT_EQ(enemy->armyStatus, c.after);
        // An army that keeps its order must not announce it again.
        EXPECT_EQ(changes, c.status == c.after ? 0 : 1);
    }
}

TEST_F(EnemyArmyTest, FromLevelThreeTheFirstHitOnTheStatueRaisesExactlyTwoTowersThatComeOut) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        Start(level);
        enemy->SetSpawnerConfig(Plan("", 0.0f));
        // Two hits without a frame between them: the second must not raise another pair while the
        // first is still new.
        enemyStatue->TakeDamage(1.0f);
        enemyStatue->TakeDamage(1.0f);
        const std::size_t expected = level >= 3 ? 2u : 0u;
        ASSERT_EQ(enemy->myArcherTower.size(), expected);
        EXPECT_EQ(enemy->archerTowerSpawned, level >= 3) << "below level 3 the next hit asks again";
        // Gives the towers time to come out, and shows that a hit much later still adds none.
        Frames(4.0f);
        enemyStatue->TakeDamage(1.0f);
        EXPECT_EQ(enemy->myArcherTower.size(), expected) << "later hits raise none";
        for (const auto& ref : enemy->myArcherTower) {
            auto* tower = ref->GetComponent<CharacterController2D>();
            EXPECT_EQ(tower->characterClass, CharacterClass::Archer_Tower);
            EXPECT_FALSE(tower->isPlayerTrooper);
            // Out to just behind the army's border, on a random lane.
            EXPECT_FLOAT_EQ(tower->m_destination.x, enemy->GetBorderPos().x + 1.0f);
            EXPECT_GE(tower->m_destination.y, -4.0f);
            EXPECT_LE(tower->m_destination.y, 0.0f);
        }
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}

TEST_F(EnemyArmyTest, KeysDropWithinTheBattlesLimitAndNeverPastThreeHeld) {
    // Below the level fought, so that keys may drop in this battle.
    MainModel::levelDropKeyTreasure = 3;
    Start(5);
    enemy->SetSpawnerConfig(Plan("", 0.0f));
    // Set after Start, which would otherwise leave the limit to the battle's own setup.
    enemy->maxKeyDropable = 2;
    const int keys = MainModel::keyTreasure;
    // At a chance of one in five, 200 deaths would give about 40 keys, so the limit of 2 is
    // certain to be tested; the engine's fixed seed keeps the run repeatable.
    for (int i = 0; i < 200; ++i) {
        CharacterController2D* unit = EnemyUnit(3, {20.0f, -1.0f});
        unit->GetHealth()->TakeDamage(1.0e6f);
    }
    EXPECT_EQ(enemy->keyDropped, 2) << "200 deaths at a fifth each reach the limit";
    EXPECT_EQ(MainModel::keyTreasure, keys + 2) << "without a HUD a dropped key is credited at once";
    // A direct drop has to respect the limit as well, not only the drops from dying units.
    enemy->DropKey();
    EXPECT_EQ(enemy->keyDropped, 2);

    // Holding three keys, the army drops none however many die or the statue falls.
    engine->Destroy(&gc->transform().root()->gameObject());
    Frames(0.05f);
    MainModel::keyTreasure = 3;
    Start(5);
    enemy->SetSpawnerConfig(Plan("", 0.0f));
    // Raised well above what could drop before, so that only the three keys already held can be
    // the reason for none.
    enemy->maxKeyDropable = 5;
    for (int i = 0; i < 100; ++i) EnemyUnit(3, {20.0f, -1.0f})->GetHealth()->TakeDamage(1.0e6f);
    enemy->DropKey();
    EXPECT_EQ(enemy->keyDropped, 0);
    EXPECT_EQ(MainModel::keyTreasure, 3);
}

TEST_F(EnemyArmyTest, AFallenStatueDropsAKeyFromTheKeyLevelOn) {
    MainModel::levelDropKeyTreasure = 4;
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        // Cleared in each round, so that the limit of three held keys plays no part.
        MainModel::keyTreasure = 0;
        Start(level);
        enemy->SetSpawnerConfig(Plan("", 0.0f));
        enemyStatue->TakeDamage(1.0e7f);
        // The fallen statue's drop is certain, unlike that of a dying unit: none at level 3,
        // exactly one at level 4.
        EXPECT_EQ(enemy->keyDropped, level >= 4 ? 1 : 0);
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}

TEST_F(EnemyArmyTest, AfterABattleThePlanOfTheLevelHasNoEntryMarkedAndTheNextBattleBuysFromTheStart) {
    Start(4);
    // The level's own plan is kept here, so its opening delay is cancelled on the enemy directly.
    enemy->prepareTime = 0.0f;
    enemy->coins = 5000.0f;
    for (int i = 0; i < 4; ++i) enemy->OnCoinAdded();
    ASSERT_EQ(Bought(), 4);
    engine->Destroy(&gc->transform().root()->gameObject());
    Frames(0.05f);
    // The marks belong to the copy the battle worked on. If they reached the level table, a
    // repeated level would start with its first entries already counted as bought.
    for (const auto& entry : MainModel::levelConfig.GetSpawnerConfig(4).enemyToSpawns) EXPECT_FALSE(entry.isSpawned);
    Start(4);
    EXPECT_EQ(Bought(), 0);
    // The plan must also come back at full length, with no bought entries removed from it.
    EXPECT_EQ(enemy->enemySpawnerConfig.enemyToSpawns.size(),
              MainModel::levelConfig.GetSpawnerConfig(4).enemyToSpawns.size());
}
