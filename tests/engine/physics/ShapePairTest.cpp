// Every pair of collider shapes (box, circle, capsule, turned box) forms, keeps and ends trigger pairs exactly
// where the shapes touch; the world's own overlap test agrees with Box2D's exact one on thousands of seeded
// random placements; the trigger callbacks a class overrides are the ones it is sent.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <random>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/WorldShape.hpp"

namespace bf::test {
namespace {

enum class Shape { Box, Circle, Capsule, TurnedBox };

const char* Name(Shape s) {
    switch (s) {
        case Shape::Box:
            return "box";
        case Shape::Circle:
            return "circle";
        case Shape::Capsule:
            return "capsule";
        case Shape::TurnedBox:
            return "turned box";
    }
    return "?";
}

// Each shape spans x in [-0.5, 0.5] around its object (the turned box is a square of diagonal 1).
void AddShape(GameObject& go, Shape s) {
    switch (s) {
        case Shape::Box:
            go.AddComponent<BoxCollider2D>(Vec2{1.0f, 0.6f});
            break;
        case Shape::Circle:
            go.AddComponent<CircleCollider2D>(0.5f);
            break;
        case Shape::Capsule:
            go.AddComponent<CapsuleCollider2D>(Vec2{1.0f, 0.4f}, CapsuleDirection2D::Horizontal);
            break;
        case Shape::TurnedBox:
            go.transform().localRotation = 45.0f;
            go.AddComponent<BoxCollider2D>(Vec2{std::sqrt(0.5f), std::sqrt(0.5f)});
            break;
    }
}

struct ShapeCase {
    Shape trigger;
    Shape other;
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << Name(c.trigger) << " vs " << Name(c.other);
}

class ShapePairTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapePairTest, PairsFormWhileTheShapesTouchAndEndOnceTheyPart) {
    const ShapeCase c = GetParam();
    GameObject* area = Make("Area", {0.0f, 0.0f});
    AddShape(*area, c.trigger);
    area->GetComponent<Collider2D>()->isTrigger = true;
    auto* log = area->AddComponent<TriggerRecorder>();
    GameObject* unit = Make("Unit", {3.0f, 0.0f});
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    AddShape(*unit, c.other);

    // Along x the shapes' facing points meet at a distance of 1 between the centres.
    RunSteps(1);
    EXPECT_TRUE(log->log.empty());
    unit->transform().SetPosition({1.05f, 0.0f});  // a gap of 0.05
    RunSteps(1);
    EXPECT_TRUE(log->log.empty());
    unit->transform().SetPosition({0.95f, 0.0f});  // 0.05 deep
    RunSteps(2);
    unit->transform().SetPosition({0.0f, 0.0f});  // one over the other
    RunSteps(1);
    unit->transform().SetPosition({-1.05f, 0.0f});  // through and out the other side
    RunSteps(1);
    const std::vector<std::string> expect{"enter Unit", "stay Unit", "stay Unit", "stay Unit", "exit Unit"};
    EXPECT_EQ(log->log, expect);
    EXPECT_EQ(physics->triggerPairCount(), 0u);
}

std::vector<ShapeCase> AllShapePairs() {
    std::vector<ShapeCase> out;
    for (Shape a : {Shape::Box, Shape::Circle, Shape::Capsule, Shape::TurnedBox}) {
        for (Shape b : {Shape::Box, Shape::Circle, Shape::Capsule, Shape::TurnedBox}) out.push_back({a, b});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryShapePair, ShapePairTest, ::testing::ValuesIn(AllShapePairs()));

// A random circle, box or rounded polygon placed by a random pose, as Box2D and as the world see it.
struct RandomShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = false;
    b2Transform xf;
    physics_detail::WorldShape world;

    const b2Shape& shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
};

RandomShape MakeRandomShape(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    RandomShape r;
    r.xf.Set(b2Vec2{unit(rng) * 3.0f - 1.5f, unit(rng) * 3.0f - 1.5f}, unit(rng) < 0.5f ? 0.0f : unit(rng) * 6.28f);
    const int kind = static_cast<int>(unit(rng) * 3.0f);
    if (kind == 0) {
        r.isCircle = true;
        r.circle.m_p.Set(unit(rng) - 0.5f, unit(rng) - 0.5f);
        r.circle.m_radius = 0.05f + unit(rng);
        r.world.circle = true;
        r.world.center = {b2Mul(r.xf, r.circle.m_p).x, b2Mul(r.xf, r.circle.m_p).y};
        r.world.radius = r.circle.m_radius;
        return r;
    }
    if (kind == 1) {
        r.polygon.SetAsBox(0.05f + unit(rng), 0.05f + unit(rng));
    } else {
        b2Vec2 v[6];
        for (int i = 0; i < 6; ++i) {
            const float a = (static_cast<float>(i) + unit(rng) * 0.8f) * 6.2831853f / 6.0f;
            const float len = 0.3f + unit(rng);
            v[i].Set(len * std::cos(a), len * std::sin(a));
        }
        r.polygon.Set(v, 6);
    }
    r.polygon.m_radius = unit(rng) < 0.5f ? 0.0f : unit(rng) * 0.4f;
    r.world.radius = r.polygon.m_radius;
    r.world.count = r.polygon.m_count;
    for (int i = 0; i < r.polygon.m_count; ++i) {
        const b2Vec2 p = b2Mul(r.xf, r.polygon.m_vertices[i]);
        r.world.v[static_cast<std::size_t>(i)] = {p.x, p.y};
    }
    r.world.Finish();
    return r;
}

// The distance between the shapes' outlines, rounding included (0 when they overlap).
float Gap(const RandomShape& a, const RandomShape& b) {
    b2DistanceInput in;
    in.proxyA.Set(&a.shape(), 0);
    in.proxyB.Set(&b.shape(), 0);
    in.transformA = a.xf;
    in.transformB = b.xf;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

TEST(ShapeOverlapTest, AgreesWithBoxTwoDsExactTestAwayFromTheTouchingLine) {
    std::mt19937 rng(20261224);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 20000; ++i) {
        const RandomShape a = MakeRandomShape(rng);
        const RandomShape b = MakeRandomShape(rng);
        const float gap = Gap(a, b);
        // Box2D's own answer is only as exact as its iterations: leave out the hair's breadth around contact.
        if (gap > 0.0f && gap < 1e-4f) continue;
        const bool expected = b2TestOverlap(&a.shape(), 0, &b.shape(), 0, a.xf, b.xf);
        ASSERT_EQ(physics_detail::Overlap(a.world, b.world), expected) << "case " << i << " gap " << gap;
        ASSERT_EQ(physics_detail::Overlap(b.world, a.world), expected) << "case " << i << " swapped";
        (expected ? overlapping : apart) += 1;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

// Hears only the enter; a subclass adds the exit.
class EnterOnly : public Component {
    BF_COMPONENT(EnterOnly)
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};
class EnterAndExit : public EnterOnly {
    BF_COMPONENT(EnterAndExit)
public:
    int exits = 0;
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST_F(PhysicsTest, EachClassIsSentTheTriggerCallbacksItOrItsBasesOverride) {
    EXPECT_EQ(EnterOnly().TriggerHooks(), Component::HookEnter);
    EXPECT_EQ(EnterAndExit().TriggerHooks(), Component::HookEnter | Component::HookExit);
    EXPECT_EQ(TriggerRecorder().TriggerHooks(), Component::HookAll);
    EXPECT_EQ(BoxCollider2D().TriggerHooks(), 0);

    GameObject* area = Make("Area", {0.0f, 0.0f});
    area->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f})->isTrigger = true;
    auto* both = area->AddComponent<EnterAndExit>();
    GameObject* unit = Make("Unit", {0.2f, 0.0f});
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    unit->AddComponent<CircleCollider2D>(0.2f);
    auto* late = unit->AddComponent<EnterOnly>();
    RunSteps(3);
    unit->transform().SetPosition({4.0f, 0.0f});
    RunSteps(1);
    EXPECT_EQ(both->enters, 1);
    EXPECT_EQ(both->exits, 1);
    EXPECT_EQ(late->enters, 1);
}

}  // namespace
}  // namespace bf::test
