// The moves of the troop types beyond a plain strike: a wizard's summons, a giant's ground blast and a
// healer's heal timer.
#include <algorithm>

#include "game/battle/Explosion.hpp"
#include "game/battle/Giant.hpp"
#include "game/battle/Healer.hpp"
#include "game/battle/Wizard.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Each test starts from a running battle at level 0 in which the enemy has nothing to buy, so the
// units on the field are the ones a test places itself or the ones they summon. SetUp loads the
// level before BuildBattle and starts the game last, since the spawner and the coin clock are
// adjusted on objects that exist only after the build.
class TroopMovesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
        enemy->enemySpawnerConfig.enemyToSpawns.clear();  // the enemy buys nothing here
        gc->timeToAddCoin = 1e9f;
    }
    // Counts entries of the player's list that carry the clone flag. An entry can be an empty
    // reference, so it is tested before it is followed.
    int Clones() const {
        return static_cast<int>(std::count_if(player->spawnedTroops.begin(), player->spawnedTroops.end(),
                                              [](const bf::Ref<CharacterController2D>& r) { return r && r->isClone; }));
    }
    // An enemy that stands still, strikes for nothing and senses nobody.
    CharacterController2D* Dummy(int troopType, bf::Vec2 at) {
        // The changes come after EnemyUnit returns, so they override whatever the placing set up.
        CharacterController2D* u = EnemyUnit(troopType, at);
        u->movementSpeed = 0.0f;
        u->damage = 0.0f;
        u->attackDuration = 1e6f;
        return u;
    }
    static constexpr int SWORD = 0, WIZARD = 1, SPEAR = 2, MINER = 3, ARCHER = 4, GIANT = 5, HEALER = 9;
};

TEST_F(TroopMovesTest, AWizardSummonsUpToItsLimitOnePerEvocationWithoutATarget) {
    CharacterController2D* unit = PlayerUnit(WIZARD, {-14.0f, -1.0f});
    Frames(0.05f);
    auto* wizard = unit->GetComponent<Wizard>();
    ASSERT_EQ(wizard->maxSoldier, static_cast<int>(unit->summonLimit));
    ASSERT_EQ(wizard->maxSoldier, 3);
    const int population = player->numberOfTroops;
    const float every = wizard->evocationDuration;
    // With the 0.05 already run this stops at every - 0.15, just short of the first evocation.
    Frames(every - 0.2f);
    EXPECT_EQ(Clones(), 0);
    Frames(1.2f);  // the evocation's event brings the soldier
    ASSERT_EQ(Clones(), 1);
    const CharacterController2D* soldier = nullptr;
    for (const auto& r : player->spawnedTroops) {
        if (r && r->isClone) soldier = r.Get();
    }
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->transform().parent(), unit->transform().parent()) << "it joins the wizard's army";
    EXPECT_TRUE(soldier->isPlayerTrooper);
    EXPECT_EQ(player->numberOfTroops, population) << "summons take no population";

    // With a target it does not summon, however long it waits.
    const bf::Vec2 at = unit->transform().position();
    CharacterController2D* far = Dummy(SWORD, {at.x + 3.0f, at.y});  // in reach, so it stays put
    unit->target = &far->gameObject();
    // As in Dummy, the huge interval keeps the wizard from striking, so its target outlives the
    // two whole periods of the wait.
    unit->attackDuration = 1e6f;
    Frames(2.0f * every);
    EXPECT_EQ(Clones(), 1);
    // The target is let go before the dummy is killed, so the wizard is free to summon again and
    // finds no living enemy to hold it back.
    unit->target.Reset();
    far->GetHealth()->TakeDamage(1e6f);

    // Two more, then never again in its life.
    Frames(2.0f * every + 3.0f);
    EXPECT_EQ(Clones(), 3);
    EXPECT_EQ(wizard->soldierSpawned, 3);
    // Four more periods would be enough for four more soldiers, so an unchanged count shows the
    // limit and not a lack of time.
    Frames(4.0f * every);
    EXPECT_EQ(wizard->soldierSpawned, 3);
    EXPECT_EQ(player->numberOfTroops, population);
}

TEST_F(TroopMovesTest, AWizardsSummonTimerStandsStillUnderBackAndGoesOnAfter) {
    CharacterController2D* unit = PlayerUnit(WIZARD, {-14.0f, -1.0f});
    Frames(0.05f);
    auto* wizard = unit->GetComponent<Wizard>();
    Frames(3.0f);
    const float waited = wizard->evoTimer;
    ASSERT_GT(waited, 2.9f);
    player->OnBackButtonClicked();
    // A running timer would pass three evocations here. The exact comparison below holds because
    // the timer is not advanced at all, rather than restarted.
    Frames(3.0f * wizard->evocationDuration);
    EXPECT_FLOAT_EQ(wizard->evoTimer, waited);
    EXPECT_EQ(Clones(), 0);
    EXPECT_FALSE(wizard->magicFX->isPlaying());
    player->OnDefenceButtonClicked();
    // Only the rest of the period is waited for: the part counted before the order is subtracted,
    // and 0.2 keeps the check short of the event. A timer that had restarted would bring no
    // soldier in the 1.2 seconds that follow.
    Frames(wizard->evocationDuration - waited - 0.2f);
    EXPECT_EQ(Clones(), 0);
    Frames(1.2f);
    EXPECT_EQ(Clones(), 1) << "the timer went on from where it stood";
}

TEST_F(TroopMovesTest, AGiantsBlastHitsEveryEnemyInItOnceAndKnocksDownOnlyTheLightOnes) {
    CharacterController2D* giant = PlayerUnit(GIANT, {0.0f, -2.0f});
    player->OnAttackButtonClicked();
    Frames(0.05f);
    // The giant is stilled only after its first frames, and its observer is switched off, so it
    // neither walks off nor finds a target while the blast is measured.
    giant->movementSpeed = 0.0f;
    giant->attackDuration = 1e6f;  // no blow of its own: the test makes the one blast
    giant->ActiveObserver(false);
    // The first three fields are the row's input. The unit and its health before the blast are
    // filled in by the test.
    struct Victim {
        int troopType;
        bf::Vec2 at;
        bool falls;
        CharacterController2D* unit = nullptr;
        float before = 0.0f;
    };
    // All stand within 2.4 to the right of the giant and 0.4 of its lane. The last two rows are
    // the heavy types, which are hurt but stay on their feet.
    Victim victims[] = {
        {SWORD, {0.6f, -2.0f}, true}, {SPEAR, {1.2f, -1.6f}, true},  {ARCHER, {1.8f, -2.4f}, true},
        {MINER, {2.4f, -2.0f}, true}, {GIANT, {1.0f, -2.2f}, false}, {WIZARD, {2.0f, -1.8f}, false},
    };
    for (Victim& v : victims) {
        v.unit = Dummy(v.troopType, v.at);
        // The health is high enough to survive the blast, as a killed unit would not fall. The
        // maximum is raised with it, so current health never exceeds it.
        v.unit->GetHealth()->healthPoints = v.unit->GetHealth()->maxHealthPoint = 5000.0f;
    }
    // Its x lies among the victims, so only the 2.5 between the lanes keeps it out.
    CharacterController2D* otherLane = Dummy(SWORD, {1.2f, 0.5f});
    CharacterController2D* friendInside = PlayerUnit(SWORD, {1.5f, -2.0f});
    Frames(0.1f);
    // Health is read after the units have settled, so the differences below come from the blast
    // alone.
    for (Victim& v : victims) v.before = v.unit->GetHealth()->healthPoints;
    const float otherBefore = otherLane->GetHealth()->healthPoints;
    const float friendBefore = friendInside->GetHealth()->healthPoints;

    giant->GetComponent<Giant>()->Explode();
    Frames(0.45f);  // the whole life of the blast, bodies standing in it all along
    for (const Victim& v : victims) {
        SCOPED_TRACE(ToString(v.unit->characterClass));
        EXPECT_FLOAT_EQ(v.unit->GetHealth()->healthPoints, v.before - giant->damage) << "hit once";
        EXPECT_EQ(v.unit->bodyState == BodyState::Falling, v.falls);
    }
    EXPECT_FLOAT_EQ(otherLane->GetHealth()->healthPoints, otherBefore) << "a far lane is out of the blast";
    EXPECT_FLOAT_EQ(friendInside->GetHealth()->healthPoints, friendBefore) << "the giant's own side is spared";
    // Together with the 0.45 above this makes 0.65 seconds, past the blast's life.
    Frames(0.2f);
    EXPECT_EQ(giant->gameObject().GetComponentInChildren<Explosion>(true), nullptr)
        << "the blast is gone after half a second";

    // A blow that kills knocks nobody down.
    CharacterController2D* weak = Dummy(SWORD, {1.0f, -2.0f});
    Frames(0.1f);
    // One point is less than the giant's damage, so this blow is sure to kill. It is set after the
    // settling frames so that nothing can restore it.
    weak->GetHealth()->healthPoints = 1.0f;
    giant->GetComponent<Giant>()->Explode();
    Frames(0.1f);
    EXPECT_TRUE(weak->isDead);
    EXPECT_NE(weak->bodyState, BodyState::Falling);
}

TEST_F(TroopMovesTest, AHealerWithNobodyWoundedKeepsResettingItsTimerAndHealsOnceSomeoneIs) {
    CharacterController2D* unit = PlayerUnit(HEALER, {-14.0f, -1.0f});
    CharacterController2D* sword = PlayerUnit(SWORD, {-14.0f, -2.0f});
    Frames(0.05f);
    auto* healer = unit->GetComponent<Healer>();
    ASSERT_GT(healer->healDuration, 0.0f);
    bool worked = false;
    // Steps single frames, because a short spell of Working could begin and end between two longer
    // waits. A heal duration of 4 would give 4 * 3 * 60 = 720 frames.
    for (int i = 0; i < static_cast<int>(healer->healDuration * 3.0f * 60.0f); ++i) {
        engine->Frame(1.0f / 60.0f);
        worked = worked || unit->bodyState == BodyState::Working;
        // Checked after each frame: the timer has to be reset in the very frame in which it comes
        // due.
        EXPECT_LT(healer->healTimer, healer->healDuration);
    }
    EXPECT_FALSE(worked) << "no heal without a wounded troop";

    Health* health = sword->GetHealth();
    health->healthPoints = health->maxHealthPoint - 50.0f;
    const float wounded = health->healthPoints;
    // The timer may stand anywhere in its cycle when the wound is made, so a whole cycle is
    // allowed, and two seconds for the heal to finish.
    for (int i = 0; i < static_cast<int>((healer->healDuration + 2.0f) * 60.0f); ++i) {
        engine->Frame(1.0f / 60.0f);
        worked = worked || unit->bodyState == BodyState::Working;
    }
    EXPECT_TRUE(worked);
    // One heal gives a fifth of the maximum, capped at full health. With a maximum of 200, 150
    // becomes 190; with 300, 250 + 60 is cut to 300.
    EXPECT_FLOAT_EQ(health->healthPoints, std::min(health->maxHealthPoint, wounded + 0.2f * health->maxHealthPoint));
    EXPECT_NE(unit->bodyState, BodyState::Working) << "the heal's end lets it walk again";
}
