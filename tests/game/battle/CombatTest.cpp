// Sensing, strikes, death and knock-down on the battlefield.
#include "engine/anim/AnimationState.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/WeaponCollider.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Puts single units on the level 0 battlefield and checks whom they sense, whom their weapon hits,
// and what death and a knock-down do to them. Units come from PlayerUnit and EnemyUnit; a test
// then sets fields such as target, attackTimer or characterClass directly to reach the situation
// it needs, and runs frames so that sensing, physics and animation react. Waits are chosen to end
// just before or after the expected moment, so a change of duration in the game code can move a
// check to the wrong side.
class CombatTest : public BattleTest {
protected:
    // The base SetUp creates the engine and the profile, so it comes first; the level is stored
    // before BuildBattle reads it.
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
    }
};

TEST_F(CombatTest, SensingPrefersAUnitToTheStatueAndNeverTheReverse) {
    CharacterController2D* mine = PlayerUnit(0, {18.0f, -2.0f});
    Frames(0.05f);
    player->OnAttackButtonClicked();
    // Time for the unit to walk up until the statue is its target. The ASSERT below makes sure the
    // later change is truly from statue to unit.
    Frames(3.0f);
    ASSERT_EQ(mine->target.Get(), gc->enemyStatue.Get());
    // Placed relative to where the unit has walked to, 2 units ahead on the same height, so it is
    // within reach of its sensing.
    CharacterController2D* theirs = EnemyUnit(0, {mine->transform().position().x + 2.0f, -2.0f});
    Frames(0.1f);
    EXPECT_EQ(mine->target.Get(), &theirs->gameObject());
    // The statue is in the area all along but never takes the unit's place.
    Frames(0.5f);
    EXPECT_EQ(mine->target.Get(), &theirs->gameObject());
}

TEST_F(CombatTest, SensingIgnoresBodiesBehindTheEnemyBorderAndTowers) {
    player->OnAttackButtonClicked();
    CharacterController2D* mine = PlayerUnit(0, {22.0f, 0.5f});
    const float border = enemy->border->transform().position().x;
    CharacterController2D* behind = EnemyUnit(0, {border + 0.5f, 0.5f});
    behind->movementSpeed = 0.0f;  // stands still behind its border
    Frames(0.5f);
    EXPECT_NE(mine->target.Get(), &behind->gameObject());
    // Now in front of the border, so only the tower class can keep it from being sensed. Changing
    // nothing but the class to Sword below then makes it the target.
    behind->transform().SetPosition({border - 1.0f, 0.5f});
    behind->characterClass = CharacterClass::Archer_Tower;
    Frames(0.1f);
    EXPECT_NE(mine->target.Get(), &behind->gameObject());
    behind->characterClass = CharacterClass::Sword;
    Frames(0.1f);
    EXPECT_EQ(mine->target.Get(), &behind->gameObject());
}

TEST_F(CombatTest, AStrikeLandsOnceAndOnlyOnTheTarget) {
    CharacterController2D* mine = PlayerUnit(0, {0.0f, -2.0f});
    CharacterController2D* target = EnemyUnit(0, {0.8f, -2.0f});
    // Stands 0.1 across and 0.2 down from the target, close enough that a weapon hitting whatever
    // it touches would hurt it too.
    CharacterController2D* bystander = EnemyUnit(0, {0.9f, -2.2f});
    player->OnAttackButtonClicked();
    Frames(0.05f);
    // Keep both enemies still and harmless.
    for (auto* e : {target, bystander}) {
        // Setting the flag directly skips the death handling, so both keep full health and stay in
        // place to be measured.
        e->isDead = true;
        e->ActiveObserver(false);
    }
    // With its sensing off the unit can't swap the target assigned by hand on the next line.
    mine->ActiveObserver(false);
    mine->target = &target->gameObject();
    // Starts the count from zero, so the first strike is due exactly attackDuration from here.
    mine->attackTimer = 0.0f;
    const float full = target->GetHealth()->healthPoints;
    const float bystanderFull = bystander->GetHealth()->healthPoints;
    const float damage = mine->damage;
    // With zero damage the health comparisons below would prove nothing.
    ASSERT_GT(damage, 0.0f);
    // The first strike comes when the timer reaches attackDuration, and the weapon hits once.
    Frames(mine->attackDuration - 0.1f);
    EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, full);
    // Ends 0.9 s after the first strike is due. The single hit expected here holds as long as
    // attackDuration is longer than that.
    Frames(1.0f);
    EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, full - damage);
    EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, bystanderFull);
    EXPECT_FALSE(mine->weapon->activeSelf());
    Frames(mine->attackDuration);
    EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, full - 2.0f * damage);
    EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, bystanderFull);
}

TEST_F(CombatTest, DeathGivesBackPopulationFreesTheSlotAndBooksTheKill) {
    PlayerPrefController::SetLastDay(GameClock::NowText());  // the day's records are today's
    CharacterController2D* mine = PlayerUnit(2, {-20.0f, -1.0f});
    CharacterController2D* hunter = PlayerUnit(0, {5.0f, -1.0f});
    CharacterController2D* theirs = EnemyUnit(0, {6.0f, -1.0f});
    Frames(0.1f);
    hunter->status = ArmyStatus::Attack;  // stays out in the field
    hunter->target = &theirs->gameObject();
    Frames(1.0f / 60.0f);
    ASSERT_EQ(hunter->target.Get(), &theirs->gameObject());
    auto* cfg = player->GetComponent<DefencePositionConfig>();
    // Taken while the unit still holds the slot; the number is needed after its death to see that
    // the slot is free again.
    const int slot = mine->slotIndex;
    ASSERT_FALSE(cfg->GetDefencePosition(slot)->available);
    const int population = player->numberOfTroops;
    mine->GetHealth()->TakeDamage(1e6f);
    mine->GetHealth()->TakeDamage(1e6f);  // a second call at zero changes nothing
    // This troop type counts for 2, so a second booking by the repeated hit would show as a drop
    // of 4.
    EXPECT_EQ(player->numberOfTroops, population - 2);
    EXPECT_TRUE(cfg->GetDefencePosition(slot)->available);
    // Compares addresses. The body remains for 5 s, so a reference left in the list would still
    // resolve to it and be counted.
    EXPECT_EQ(std::count_if(player->spawnedTroops.begin(), player->spawnedTroops.end(),
                            [mine](const bf::Ref<CharacterController2D>& r) { return r.Get() == mine; }),
              0);
    const int enemies = enemy->numberOfTroops;
    theirs->GetHealth()->TakeDamage(1e6f);
    // No frame runs between the blow and this check: the death itself must clear the target, not a
    // later round of sensing.
    EXPECT_EQ(hunter->target.Get(), nullptr);
    EXPECT_EQ(enemy->numberOfTroops, enemies - 1);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("KillSword"), 1);
    // A clone gives nothing back; the bodies are removed 5 s after death.
    CharacterController2D* clone = PlayerUnit(0, {-20.0f, 0.0f});
    Frames(0.05f);
    // Marked only after its start, so the difference to an ordinary unit lies in how its death is
    // handled.
    clone->isClone = true;
    const int before = player->numberOfTroops;
    clone->GetHealth()->TakeDamage(1e6f);
    EXPECT_EQ(player->numberOfTroops, before);
    // A checked reference, since the raw pointer may not be used once the body is removed. The
    // unit died 0.05 s ago, so the waits below test at 4.85 s and 5.25 s, either side of the 5 s.
    bf::Ref<bf::GameObject> body = &mine->gameObject();
    Frames(4.8f);
    EXPECT_TRUE(body.IsAlive());
    Frames(0.4f);
    EXPECT_FALSE(body.IsAlive());
}

// A blast of the test's own: knocks down every unit its box overlaps.
class TestBlast : public bf::Component {
    BF_COMPONENT(TestBlast)
public:
    void OnTriggerEnter2D(bf::Collider2D& other) override {
        // Calls Fall on a unit of any class, so the choice to stay standing is left to the unit.
        // Colliders without a character are skipped.
        if (auto* u = other.gameObject().GetComponent<CharacterController2D>()) u->Fall();
    }
};

TEST_F(CombatTest, ABlastKnocksDownSwordsmenButNotGiantsAndAFallenUnitDoesNotStrike) {
    CharacterController2D* sword = EnemyUnit(0, {3.0f, -2.0f});
    CharacterController2D* giant = EnemyUnit(0, {3.5f, -1.0f});
    Frames(0.05f);
    // Both are the same troop type, and only the class is overwritten, so nothing but the class
    // can explain a different outcome.
    giant->characterClass = CharacterClass::Giant;
    bf::GameObject* blast = engine->ActiveScene().CreateGameObject("Blast");
    blast->transform().SetPosition({3.2f, -1.5f});
    blast->layer = 10;  // the weapon layer reaches bodies
    // Centred on (3.2, -1.5), the box spans x 1.7 to 4.7 and y -3 to 0, which takes in both units.
    blast->AddComponent<bf::BoxCollider2D>(bf::Vec2{3.0f, 3.0f})->isTrigger = true;
    blast->AddComponent<TestBlast>();
    Frames(1.0f / 60.0f * 3);
    EXPECT_EQ(sword->bodyState, BodyState::Falling);
    EXPECT_NE(giant->bodyState, BodyState::Falling);
    // Far beyond any wait between strikes, so the fall is the one thing left to stop the attack
    // called next.
    sword->attackTimer = 100.0f;
    sword->AttackBehaviour();
    EXPECT_EQ(sword->bodyState, BodyState::Falling);
    Frames(1.2f);
    EXPECT_NE(sword->bodyState, BodyState::Falling);
}

// A knocked-down unit stays down until "fall" ends: not standing up idle at its slot, not walking off on an
// order given meanwhile. Then it gets up and does what it was told.
TEST_F(CombatTest, AFallenUnitStaysDownUntilItsFallEnds) {
    for (const bool orderedBack : {false, true}) {
        SCOPED_TRACE(orderedBack ? "ordered back while down" : "down at its slot");
        CharacterController2D* unit = PlayerUnit(0, {-12.0f, -2.0f});
        // Runs frame by frame and stops as soon as the unit is idle, giving up after 1200 frames,
        // or 20 s, so a unit that never arrives fails the ASSERT instead of hanging the test.
        for (int i = 0; i < 60 * 20 && unit->bodyState != BodyState::Idle; ++i) Frames(1.0f / 60.0f);
        ASSERT_EQ(unit->bodyState, BodyState::Idle) << "at its slot with nothing to fight";
        unit->Fall();
        if (orderedBack) player->OnBackButtonClicked();
        // Read after the order and before the next frame, so even a single step taken while down
        // would show in the exact comparison below.
        const bf::Vec2 at = unit->transform().position();
        Frames(0.3f);
        EXPECT_EQ(unit->bodyState, BodyState::Falling);
        EXPECT_EQ(unit->skeleton->state()->GetCurrent(0)->AnimationName(), "fall");
        EXPECT_EQ(unit->transform().position(), at);
        Frames(1.2f);
        EXPECT_NE(unit->bodyState, BodyState::Falling);
        if (orderedBack) {
            // Home lies towards lower x; half a unit is more than a slight shift while getting up.
            EXPECT_LT(unit->transform().position().x, at.x - 0.5f) << "it walks home once up";
        }
        player->OnDefenceButtonClicked();
        // The second pass runs in the same battle, so this unit is killed and the defence order
        // given again before the next one is placed.
        unit->GetHealth()->TakeDamage(1e6f);
        Frames(0.1f);
    }
}
