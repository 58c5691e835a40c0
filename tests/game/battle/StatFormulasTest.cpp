// Unit stats: the level bonus, upgrades, the enemy's strength records and win-streak bonus, map types.
#include "tests/game/battle/BattleFixture.hpp"

namespace {
// Both armies' swordsman templates are pointed at one small table of round numbers, so each
// expected value can be worked out by hand. A test sets the player's levels, the win streak or the
// map type, calls SetupStats and reads the unit's fields. Repeated calls must start again from the
// table instead of building on the previous result.
StatManager Table() {
    StatManager t;
    StatCharacterClass sword;
    sword.characterClass = CharacterClass::Sword;
    sword.stats = {{Stat::Health, 100.0f},      {Stat::Damage, 10.0f},     {Stat::Cost, 50.0f},
                   {Stat::TrainingTime, 10.0f}, {Stat::AttackSpeed, 1.0f}, {Stat::MovementSpeed, 2.0f}};
    t.statCharacterClasses = {sword};
    return t;
}
}  // namespace

class StatFormulasTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BuildBattle();
        table = Table();
        for (auto* army : {&player->troopTemplate, &enemy->troopTemplates}) {
            auto* unit = (*army)[0]->GetComponent<CharacterController2D>();
            // The units keep the address of the table, so it has to be a fixture member that lasts
            // through the test and not a local of SetUp.
            unit->baseStat = &table;
        }
        mine = player->troopTemplate[0]->GetComponent<CharacterController2D>();
        theirs = enemy->troopTemplates[0]->GetComponent<CharacterController2D>();
    }
    float Hp(CharacterController2D* u) { return u->GetHealth()->healthPoints; }
    StatManager table;
    CharacterController2D* mine = nullptr;
    CharacterController2D* theirs = nullptr;
};

TEST_F(StatFormulasTest, PlayerDamageAddsLevelBonusAndUpgradesAndTrainingTimeFalls) {
    struct Case {
        // The level bonus scales the base of 10 by 0, 10, 15 and 30 percent for levels 1 to 4, and
        // level 5 gives none. The upgrades add 2 x 4 = 8 afterwards, unscaled: level 4 gives 13 +
        // 8 = 21, not 18 x 1.3 = 23.4.
        int classLevel;
        float damage;
    } cases[] = {{1, 10.0f + 8.0f}, {2, 11.0f + 8.0f}, {3, 11.5f + 8.0f}, {4, 13.0f + 8.0f}, {5, 10.0f + 8.0f}};
    PlayerPrefController::SetImpactAmount(CharacterClass::Sword, Stat::Damage, 2.0f);
    PlayerPrefController::SetUpgradeLevel(CharacterClass::Sword, Stat::Damage, 4);
    PlayerPrefController::SetImpactAmount(CharacterClass::Sword, Stat::TrainingTime, 0.5f);
    PlayerPrefController::SetUpgradeLevel(CharacterClass::Sword, Stat::TrainingTime, 6);
    MainModel::mapConfig.reset();
    for (const Case& c : cases) {
        PlayerPrefController::SetCharacterClassLevel(CharacterClass::Sword, c.classLevel, true);
        mine->SetupStats();
        EXPECT_FLOAT_EQ(mine->damage, c.damage) << "class level " << c.classLevel;
    }
    // Upgrades are subtracted from training time: 10 - 6 x 0.5 = 7.
    EXPECT_FLOAT_EQ(mine->GetSpawnable()->GetTrainingTime(), 7.0f);
    EXPECT_FLOAT_EQ(mine->cost, 50.0f);
    EXPECT_FLOAT_EQ(mine->summonLimit, 0.0f);  // a stat missing from the table is 0
}

TEST_F(StatFormulasTest, EnemyWinStreakBonusIsAWholeMultipleAndTheLastStrengthRecordWins) {
    MainModel::mapConfig.reset();
    MainModel::enemyStatBonus = 10;
    // A streak of 9 contains no whole 10, so there is no bonus, not a 90 percent one. At 10 the
    // bonus is one whole multiple and both damage and health double.
    MainModel::winStreark = 9;
    theirs->SetupStats(1.0f);
    EXPECT_FLOAT_EQ(theirs->damage, 10.0f);
    MainModel::winStreark = 10;
    theirs->SetupStats(1.0f);
    EXPECT_FLOAT_EQ(theirs->damage, 20.0f);
    EXPECT_FLOAT_EQ(Hp(theirs), 200.0f);

    MainModel::winStreark = 0;
    // Two records match the same class. The result is 10 x 1.5 = 15, so the later one replaces the
    // earlier; multiplying both would give 18.
    enemy->enemyCharacterLevelConfigs = {{CharacterClass::Sword, CharacterLevel::Level_1, 1.2f},
                                         {CharacterClass::Sword, CharacterLevel::Level_2, 1.5f}};
    enemy->SetupStats();
    EXPECT_FLOAT_EQ(theirs->damage, 15.0f);
    EXPECT_FLOAT_EQ(Hp(theirs), 150.0f);
}

TEST_F(StatFormulasTest, MapTypesAdjustBothSidesOrOnlyThePlayer) {
    MainModel::mapConfig = MapConfig{};
    MainModel::mapConfig->type = MapType::Snow;
    mine->SetupStats();
    theirs->SetupStats();
    // Snow takes a fifth off: movement 2 x 0.8 = 1.6 on the player's side and attack speed 1 x 0.8
    // on the enemy's.
    EXPECT_FLOAT_EQ(mine->movementSpeed, 1.6f);
    EXPECT_FLOAT_EQ(theirs->attackSpeed, 0.8f);
    MainModel::mapConfig->type = MapType::Meadow;
    mine->SetupStats();
    theirs->SetupStats();
    // Meadow raises the player's health by a fifth, 100 to 120, and leaves the enemy at the
    // table's value.
    EXPECT_FLOAT_EQ(Hp(mine), 120.0f);
    EXPECT_FLOAT_EQ(Hp(theirs), 100.0f);
    // Fog shortens an archer's reach once, however often the stats are set up.
    MainModel::mapConfig->type = MapType::Fog;
    theirs->characterClass = CharacterClass::Archer;
    // Read before any setup in fog, as the reference for both checks below.
    const float reach = theirs->attackRange;
    theirs->SetupStats(1.0f);
    theirs->SetupStats(1.5f);
    // Two setups give 0.7 of the reach, not 0.7 x 0.7 = 0.49, and the strength of 1.5 does not
    // stretch it either.
    EXPECT_FLOAT_EQ(theirs->attackRange, reach * 0.7f);
    EXPECT_FLOAT_EQ(theirs->baseAttackRange, reach * 0.7f);
}
