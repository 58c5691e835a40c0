// Arrows: the ballistic launch, hits on the target alone, overshooting into the ground, and the fog's losses.
#include <cmath>

#include "game/battle/Archer.hpp"
#include "game/battle/Projectile.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Arrows are tested in two stages: the launch formula by itself, then real arrows in a running
// battle. The formula either gives a velocity whose arc passes through the aim point or gives no
// value when no such arc exists. In the battle, the fixture freezes an archer and its targets,
// fires on demand and follows the arrow through frames until it hits, sticks in the ground or is
// lost in fog. The last test turns to loading and checks that a troop file naming an unknown
// projectile or blast is refused.
TEST(ProjectileLaunch, TheArcFromTheShotPointEndsAtTheAimPoint) {
    struct Case {
        const char* name;
        bf::Vec2 shooter, from, aim;
    };
    const Case cases[] = {
        {"same lane, to the right", {0.0f, -2.0f}, {0.35f, -0.75f}, {6.0f, -1.5f}},
        {"to the left", {0.0f, -2.0f}, {-0.35f, -0.75f}, {-5.0f, -1.5f}},
        {"a target up the lanes", {0.0f, -3.0f}, {0.35f, -1.75f}, {4.0f, 1.0f}},
        {"a tower far above", {-26.5f, -1.0f}, {-26.2f, 2.1f}, {-18.0f, -3.0f}},
    };
    const float g = -9.81f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<bf::Vec2> v = Projectile::LaunchVelocity(c.shooter, c.from, c.aim, g);
        // An assertion, not an expectation: the lines below dereference the optional, which must
        // not happen when it is empty.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->x > 0.0f, c.aim.x > c.from.x) << "it flies towards the target";
        EXPECT_GE(v->y, 0.0f) << "launched at the elevation, never below the horizontal";
        // Horizontal speed is constant, so the distance gives the flight time, and the height at
        // that time must be the aim's. In the first case the arrow covers 5.65 across while ending
        // 0.75 lower. Gravity is passed as a negative number, hence the plus sign in the next
        // line.
        const float t = (c.aim.x - c.from.x) / v->x;
        EXPECT_NEAR(c.from.y + v->y * t + 0.5f * g * t * t, c.aim.y, 1e-3f);
    }
    // The shot point must lie above the shooter: otherwise the arc has no real speed.
    EXPECT_FALSE(Projectile::LaunchVelocity({0.0f, 0.0f}, {0.3f, -0.5f}, {6.0f, 0.5f}, g).has_value());
    // Here the shot point is above the shooter, but it shares x = 0 with the aim: there is no
    // horizontal distance to fly, so again no velocity is returned.
    EXPECT_FALSE(Projectile::LaunchVelocity({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, g).has_value());
}

class ProjectileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
        // Done after the battle is built and started, because the spawner belongs to the enemy
        // that BuildBattle creates.
        enemy->enemySpawnerConfig.enemyToSpawns.clear();  // the enemy buys nothing here
    }
    // An enemy that stands still, strikes for nothing and senses nobody.
    CharacterController2D* Dummy(bf::Vec2 at) {
        CharacterController2D* u = EnemyUnit(0, at);
        u->movementSpeed = 0.0f;
        u->damage = 0.0f;
        u->attackDuration = 1e6f;
        // Current and maximum health are set together, so the loss after a hit reads directly as
        // 1000 minus what is left.
        u->GetHealth()->healthPoints = u->GetHealth()->maxHealthPoint = 1000.0f;
        return u;
    }
    // A player archer that holds its fire: the test shoots for it.
    CharacterController2D* Archer(bf::Vec2 at) {
        CharacterController2D* a = PlayerUnit(4, at);
        // The order goes to the whole army and runs for 0.05 s first; only then is this archer
        // frozen. Turning its observer off leaves the choice of target to the test.
        player->OnAttackButtonClicked();
        Frames(0.05f);
        a->movementSpeed = 0.0f;
        a->attackDuration = 1e6f;
        a->ActiveObserver(false);
        return a;
    }
    Projectile* Shoot(CharacterController2D* archer, CharacterController2D* at) {
        // The target must be set before the launch, since LaunchProjectile takes none as an
        // argument.
        archer->target = &at->gameObject();
        archer->LaunchProjectile();
        Projectile* found = nullptr;
        // Keeps the last arrow the scene lists, or null if there is none. The result is
        // unambiguous only while a single arrow exists, so tests that use it let the previous one
        // disappear first.
        for (Projectile* p : engine->ActiveScene().FindObjectsOfType<Projectile>(true)) found = p;
        return found;
    }
    // The bonus is read from the arrow template, so expected damage follows the game data. The
    // leading :: is needed because the helper method Archer hides the component class of the same
    // name inside this fixture.
    float Bonus(CharacterController2D* archer) {
        return static_cast<float>(
            archer->GetComponent<::Archer>()->projectileTemplate->GetComponent<Projectile>()->bonusDamage);
    }
};

TEST_F(ProjectileTest, AnArrowFliesThroughABystanderAndHitsOnlyItsTarget) {
    CharacterController2D* archer = Archer({0.0f, -2.0f});
    CharacterController2D* bystander = Dummy({1.5f, -2.0f});  // right on the arc
    CharacterController2D* target = Dummy({5.0f, -2.0f});
    Frames(0.1f);
    // A Ref can be asked whether its object still exists; a raw pointer would dangle once the
    // arrow is removed at the hit.
    bf::Ref<Projectile> arrow = Shoot(archer, target);
    ASSERT_TRUE(arrow.IsAlive());
    Frames(0.05f);
    EXPECT_TRUE(arrow->launching);
    EXPECT_GT(arrow->rb->velocity().x, 0.0f);
    Frames(1.5f);
    EXPECT_FALSE(arrow.IsAlive()) << "removed at the hit";
    EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, 1000.0f);
    // One hit costs the archer's own damage plus the arrow's bonus, taken once.
    EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, 1000.0f - archer->damage - Bonus(archer));
}

TEST_F(ProjectileTest, AnArrowPassesADeadTargetAndSticksInTheGroundBehindIt) {
    // Both directions are run because passing the aim is a mirrored comparison: x grows beyond it
    // to the right and falls below it to the left.
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "target to the right" : "target to the left");
        CharacterController2D* archer = Archer({0.0f, side > 0 ? -2.0f : 0.5f});
        CharacterController2D* target = Dummy({5.0f * side, archer->transform().position().y});
        Frames(0.1f);
        bf::Ref<Projectile> arrow = Shoot(archer, target);
        ASSERT_TRUE(arrow.IsAlive());
        target->GetHealth()->healthPoints = 0.0f;  // dead before the arrow arrives, its body still there
        const float aimX = arrow->targetPos.x;
        Frames(0.05f);
        ASSERT_TRUE(arrow->launching);
        // At most 120 frames, or 2 s, taken one by one so that the position read below is where
        // the arrow stopped, not somewhere later.
        for (int i = 0; i < 120 && !arrow->stop; ++i) Frames(1.0f / 60.0f);
        ASSERT_TRUE(arrow.IsAlive());
        EXPECT_TRUE(arrow->stop);
        EXPECT_EQ(arrow->isTargetOnLeft, side < 0);
        const bf::Vec2 stuckAt = arrow->transform().position();
        EXPECT_TRUE(side > 0 ? stuckAt.x >= aimX : stuckAt.x < aimX) << "it passed the aim";
        EXPECT_NEAR(stuckAt.x, aimX, 0.5f);
        EXPECT_TRUE(arrow->noHeadSprite->activeSelf()) << "stuck head first";
        EXPECT_FALSE(arrow->myCollider->enabled());
        Frames(1.0f);
        EXPECT_LT(bf::Vec2::Distance(arrow->transform().position(), stuckAt), 1e-4f) << "it does not move";
        EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, 0.0f);
        // Together with the second above this makes 3.1 s since the arrow stuck, just past its 3 s
        // on the ground.
        Frames(2.1f);
        EXPECT_FALSE(arrow.IsAlive()) << "gone 3 s after it stuck";
        // The pair is removed before the other direction runs, so the second shot meets no
        // leftovers from the first.
        engine->Destroy(&archer->gameObject());
        engine->Destroy(&target->gameObject());
        Frames(0.05f);
    }
}

TEST_F(ProjectileTest, TheFogLosesAboutTwentyOneArrowsInAHundredAndOneAndOtherMapsNone) {
    CharacterController2D* archer = Archer({0.0f, -2.0f});
    CharacterController2D* target = Dummy({5.0f, -2.0f});
    const bf::GameObject& arrowTemplate = *archer->GetComponent<::Archer>()->projectileTemplate;
    // Fires a batch on the given map and returns how many arrows were lost. The map is set before
    // the arrows are made, and one frame is enough for the loss to be decided but too short for a
    // hit.
    auto lost = [&](MapType type, int shots) {
        MapConfig map;
        map.type = type;
        MainModel::mapConfig = map;
        std::vector<bf::Ref<Projectile>> arrows;
        for (int i = 0; i < shots; ++i) {
            auto* p = engine->Instantiate(arrowTemplate, {0.35f, -0.75f})->GetComponent<Projectile>();
            p->SetTarget(&target->gameObject());
            p->SetParent(archer);
            arrows.emplace_back(p);
        }
        Frames(1.0f / 60.0f);
        int count = 0;
        for (const auto& p : arrows) {
            if (!p->lostInFog) continue;
            ++count;
            EXPECT_FALSE(p->myCollider->enabled()) << "a lost arrow can hit nothing";
        }
        // Each batch is cleared, with a frame for the removal, so the next count starts from an
        // empty field.
        for (const auto& p : arrows) engine->Destroy(&p->gameObject());
        Frames(1.0f / 60.0f);
        return count;
    };
    EXPECT_EQ(lost(MapType::Normal, 500), 0);
    EXPECT_EQ(lost(MapType::Lava, 500), 0);
    const int shots = 2020;
    const double rate = static_cast<double>(lost(MapType::Fog, shots)) / shots;
    // 21 / 101 is about 0.208, or 420 of 2020 arrows. The tolerance of 0.03 accepts roughly 360 to
    // 480, a little over three standard deviations either way.
    EXPECT_NEAR(rate, 21.0 / 101.0, 0.03);

    // A lost arrow still flies its arc, invisible, and passes through its target.
    MainModel::mapConfig->type = MapType::Fog;
    const float before = target->GetHealth()->healthPoints;
    const int fired = 40;
    for (int i = 0; i < fired; ++i) {
        Shoot(archer, target);
        Frames(1.5f);
    }
    const float per = archer->damage + Bonus(archer);
    // Health lost divided by the damage of one hit gives the number of hits; rounding absorbs the
    // float error. About 32 of 40 are expected, and the bounds accept 21 to 39.
    const int hits = static_cast<int>(std::lround((before - target->GetHealth()->healthPoints) / per));
    EXPECT_LT(hits, fired) << "some arrows were lost";
    EXPECT_GT(hits, fired / 2);
    // The map is shared static state, not a member of the fixture, so the fog is taken away at the
    // end.
    MainModel::mapConfig.reset();
}

TEST_F(ProjectileTest, ATroopFileNamingAMissingArrowOrBlastIsRefusedByName) {
    bf::Content content(ShippedContentRoot());
    const auto layout = content.Load(BattleLevelBuilder::LAYOUT_PATH);
    const auto shipped = content.Load(BattleLevelBuilder::TROOPS_PATH);
    ASSERT_TRUE(layout && shipped);
    struct Case {
        const char* field;
        const char* value;
    };
    for (const Case& c : {Case{"projectile", "dart"}, Case{"blast", "fireball"}}) {
        // A fresh copy for each case, so the wrong projectile name is gone when the blast is
        // tested and the error can come from one field only.
        nlohmann::json troops = *shipped;
        for (auto& rec : troops["troops"]) {
            // Only records that already have the field are changed; assigning without the check
            // would add it to troops that have none.
            if (rec.contains(c.field)) rec[c.field] = c.value;
        }
        bf::ContentError error;
        // Refusal means a null result and a filled error. The text must give both the unknown name
        // and the field holding it, such as 'dart' and projectile.
        EXPECT_EQ(BattleLevelBuilder::Build(*engine, *layout, troops, error), nullptr);
        EXPECT_NE(error.What().find(std::string("no template named '") + c.value + "'"), std::string::npos)
            << error.What();
        EXPECT_NE(error.What().find(c.field), std::string::npos) << error.What();
    }
}
