// Every troop type from its template: bought (types 0-5) or sent as support (8, 9, 10), it trains, appears
// with its class, side tag, rig, skin and population value on both sides, and fights an enemy placed in front
// of it, or, for miners and healers, leaves it alone. Archer towers never walk.
#include <cmath>

#include "game/battle/Archer.hpp"
#include "game/battle/ArcherTower.hpp"
#include "game/battle/Giant.hpp"
#include "game/battle/Healer.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/Projectile.hpp"
#include "game/battle/Spear.hpp"
#include "game/battle/Swordman.hpp"
#include "game/battle/Wizard.hpp"
#include "game/core/GameConstant.hpp"
#include "tests/game/battle/BattleFixture.hpp"

namespace {

// Turns a component type into a plain function, so that a table row can hold the check as a
// pointer, such as &Has<Swordman>.
template <class T>
bool Has(const bf::GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}

// One row of the type table: how the troop is obtained, and what it must look like and do once it
// is there.
struct TroopCase {
    const char* name;
    int troopType;
    bool bought;  // else sent as support
    CharacterClass characterClass;
    bool (*hasKind)(const bf::GameObject&);
    const char* rig;
    const char* playerSkin;
    // Places the troop takes in the army's population.
    int value;
    // False for types that must leave an enemy's health untouched.
    bool fights;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TroopCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TroopCase& c, std::ostream* os) { *os << c.name; }

// The king types share the component and the population value of the plain type and differ in
// class, rig and skin. Type 6, the archer tower, is tested apart below.
const TroopCase kCases[] = {
    {"Sword", 0, true, CharacterClass::Sword, &Has<Swordman>, "unit_sword", "black_0", 1, true},
    {"Wizard", 1, true, CharacterClass::Wizard, &Has<Wizard>, "unit_wizard", "black_0", 3, true},
    {"Spear", 2, true, CharacterClass::Spear, &Has<Spear>, "unit_spear", "black_0", 2, true},
    {"Miner", 3, true, CharacterClass::Miner, &Has<Miner>, "unit_miner", "black_0", 1, false},
    {"Archer", 4, true, CharacterClass::Archer, &Has<Archer>, "unit_archer", "black_0", 1, true},
    {"Giant", 5, true, CharacterClass::Giant, &Has<Giant>, "unit_giant", "black_0", 4, true},
    {"SpearKing", 8, false, CharacterClass::Spear_King, &Has<Spear>, "unit_spear_king", "black_legend", 2, true},
    {"Healer", 9, false, CharacterClass::Healer, &Has<Healer>, "unit_healer", "default", 1, false},
    {"GiantKing", 10, false, CharacterClass::Giant_King, &Has<Giant>, "unit_giant_king", "black_king", 4, true},
};

}  // namespace

// BattleTest is a plain fixture, so the parameter comes in through WithParamInterface.
class TroopTypeTest : public BattleTest, public ::testing::WithParamInterface<TroopCase> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
    }
};

TEST_P(TroopTypeTest, TrainsAppearsAsItsTypeOnBothSidesAndFightsAsItsTypeDoes) {
    const TroopCase& c = GetParam();
    // Plenty of coins, so that no type's price can block the purchase.
    player->coins = 5000.0f;
    const int population = player->numberOfTroops;
    if (c.bought) {
        player->BuyTroop(c.troopType);
        ASSERT_EQ(player->troopTypeToSpawn.size(), 1u) << "for sale";
        // The places are taken at the purchase, before the troop exists. The same sum is checked
        // again once it has appeared, so it must not be counted twice.
        EXPECT_EQ(player->numberOfTroops, population + c.value);
        const float training =
            player->troopTemplate[static_cast<std::size_t>(c.troopType)]->GetComponent<ISpawnable>()->GetTrainingTime();
        // Keeps the wait below positive and well clear of zero.
        ASSERT_GT(training, 0.5f);
        // Looks a quarter second before and after the end of training: for a training time of 3,
        // at 2.75 and at 3.25.
        Frames(training - 0.25f);
        EXPECT_TRUE(player->spawnedTroops.empty()) << "still training";
        Frames(0.5f);
    } else {
        // Support does not train, so a few frames are enough for it to appear.
        player->SpawnSupport(c.troopType, 1, true);
        Frames(0.05f);
    }
    ASSERT_EQ(player->spawnedTroops.size(), 1u);
    CharacterController2D* unit = player->spawnedTroops[0].Get();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(player->numberOfTroops, population + c.value);
    EXPECT_EQ(unit->characterClass, c.characterClass);
    EXPECT_TRUE(c.hasKind(unit->gameObject()));
    EXPECT_EQ(unit->gameObject().tag, GameConstant::PLAYER_TROOPER_TAG);
    EXPECT_EQ(unit->skeleton->rigName, c.rig);
    EXPECT_EQ(unit->skeleton->skinName, c.playerSkin);
    EXPECT_GT(unit->GetHealth()->healthPoints, 0.0f);
    if (c.characterClass == CharacterClass::Miner) {
        EXPECT_EQ(unit->weapon->tag, GameConstant::PICK_AXE_TAG);
    }

    // The same type on the enemy's side, counted in the enemy's population.
    CharacterController2D* theirs = enemy->PlaceTroop(c.troopType, enemy->GetHomePos());
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->characterClass, c.characterClass);
    EXPECT_TRUE(c.hasKind(theirs->gameObject()));
    EXPECT_EQ(theirs->gameObject().tag, GameConstant::ENEMY_TROOPER_TAG);
    EXPECT_EQ(theirs->skeleton->rigName, c.rig);
    // Compared with the value itself and not with a count taken earlier, so the enemy's army must
    // still be empty when this troop is placed.
    EXPECT_EQ(enemy->numberOfTroops, c.value);
    Frames(0.05f);
    EXPECT_EQ(theirs->skeleton->skinName, "red_0");
    // Removed before the fight, or the unit could spend its strikes on it instead of on the dummy.
    engine->Destroy(&theirs->gameObject());

    // A wizard's own summons would join the fight: this one summons none.
    if (auto* wizard = unit->GetComponent<Wizard>()) wizard->maxSoldier = 0;
    // A harmless enemy standing just beyond the unit's slot, on its lane.
    const bf::Vec2 at{unit->defencePos.x + 2.5f, unit->defencePos.y};
    CharacterController2D* dummy = EnemyUnit(0, at);
    dummy->movementSpeed = 0.0f;
    dummy->damage = 0.0f;
    Health* health = dummy->GetHealth();
    // Far more health than forty seconds of strikes should take, so the damage dealt is not cut
    // short by a death.
    health->healthPoints = health->maxHealthPoint = 100000.0f;
    const float full = health->healthPoints;
    // Stops at the end of the first second in which damage arrived. That second may hold several
    // strikes, which is why a whole multiple is expected below and not exactly one. A type that
    // does not fight is watched for all forty seconds.
    for (int second = 0; second < 40 && health->healthPoints == full; ++second) Frames(1.0f);
    const float dealt = full - health->healthPoints;
    if (c.fights) {
        ASSERT_GT(unit->damage, 0.0f);
        // An archer's arrow adds its own bonus to the archer's damage.
        float perStrike = unit->damage;
        if (auto* archer = unit->GetComponent<Archer>()) {
            perStrike += static_cast<float>(archer->projectileTemplate->GetComponent<Projectile>()->bonusDamage);
        }
        EXPECT_GE(dealt, perStrike) << "the unit's strikes landed on the enemy";
        const float strikes = dealt / perStrike;
        // With 20 damage a strike, 60 dealt gives 3.0 and passes, while 65 gives 3.25 and shows
        // damage from another source.
        EXPECT_NEAR(strikes, std::round(strikes), 1e-3f) << "whole strikes of the unit's own damage";
    } else {
        EXPECT_EQ(dealt, 0.0f) << "this type does not fight";
    }
    EXPECT_FALSE(unit->isDead);
}

// Makes one named test for each row. GoogleTest requires these names to be unique and made of
// letters, digits and underscores, so a row's name may hold no spaces.
INSTANTIATE_TEST_SUITE_P(AllTypes, TroopTypeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TroopCase>& info) { return std::string(info.param.name); });

// The same start as the type tests, without a parameter.
class ArcherTowerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
    }
};

TEST_F(ArcherTowerTest, TowersRaisedOnTheBackOrderTakeTheirPostsBeforeTheBorderAndShoot) {
    player->coins = 5000.0f;
    for (int i = 0; i < 5; ++i) player->BuyTroop(0);
    // Long enough for all five to finish training one after another. The count below confirms it
    // before the towers are derived from it.
    Frames(20.0f);
    ASSERT_EQ(player->spawnedTroops.size(), 5u);
    const int population = player->numberOfTroops;
    player->OnBackButtonClicked();
    // The five swords take one place each, so 5 / 5 + 1 = 2.
    ASSERT_EQ(player->myArcherTowers.size(), 2u) << "one for every five places, and one more";
    Frames(0.05f);
    for (const auto& ref : player->myArcherTowers) {
        const auto* tower = ref->GetComponent<CharacterController2D>();
        EXPECT_EQ(tower->characterClass, CharacterClass::Archer_Tower);
        EXPECT_NE(ref->GetComponent<Archer>(), nullptr);
        EXPECT_NE(ref->GetComponent<ArcherTower>(), nullptr);
        EXPECT_EQ(ref->tag, GameConstant::PLAYER_TROOPER_TAG);
        EXPECT_EQ(tower->skeleton->rigName, "unit_archer_tower");
        EXPECT_EQ(tower->skeleton->skinName, "tower_black_0");
    }
    EXPECT_EQ(player->numberOfTroops, population) << "towers take no places";
    // Each walks to its post 1.0 before the border, on a lane in [-4, 0], and watches from there.
    Frames(8.0f);
    // The border is read from the scene, so the posts are checked against wherever this level puts
    // it.
    const float border = player->border->transform().position().x;
    for (const auto& ref : player->myArcherTowers) {
        const auto* tower = ref->GetComponent<CharacterController2D>();
        const bf::Vec2 at = ref->transform().position();
        EXPECT_NEAR(at.x, border - 1.0f, 1e-3f);
        EXPECT_GE(at.y, -4.0f);
        EXPECT_LE(at.y, 0.0f);
        EXPECT_EQ(tower->bodyState, BodyState::Idle);
        EXPECT_TRUE(tower->observer->activeSelf());
    }
    // An enemy in range is shot at.
    CharacterController2D* dummy = EnemyUnit(0, {border + 5.0f, -2.0f});
    dummy->movementSpeed = 0.0f;
    dummy->damage = 0.0f;
    Health* health = dummy->GetHealth();
    health->healthPoints = health->maxHealthPoint = 100000.0f;
    Frames(8.0f);
    EXPECT_LT(health->healthPoints, 100000.0f) << "the towers' arrows landed";
    // Another order takes the towers down, and the list is emptied within the 0.6 seconds.
    player->OnDefenceButtonClicked();
    Frames(0.6f);
    EXPECT_TRUE(player->myArcherTowers.empty());

    // An enemy tower placed without an order stays where it was put.
    CharacterController2D* enemyTower = enemy->PlaceTroop(6, enemy->GetHomePos());
    ASSERT_NE(enemyTower, nullptr);
    const bf::Vec2 enemyStart = enemyTower->transform().position();
    Frames(5.0f);
    EXPECT_LT(bf::Vec2::Distance(enemyTower->transform().position(), enemyStart), 1e-4f);
    EXPECT_EQ(enemyTower->skeleton->skinName, "tower_red_0");
}
