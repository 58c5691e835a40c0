// Overlap queries, collider bounds and points, and Instantiate'd physics objects.
#include <algorithm>

#include "PhysicsTestSupport.hpp"

namespace bf::test {
namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject().name);
    std::sort(out.begin(), out.end());
    return out;
}

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // A row of things on three layers; Zed is a trigger.
        Add("Box", {0.0f, 0.0f}, 8)->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});
        Add("Ball", {3.0f, 0.0f}, 8)->AddComponent<CircleCollider2D>(0.5f);
        Add("Pill", {6.0f, 0.0f}, 9)->AddComponent<CapsuleCollider2D>(Vec2{1.0f, 3.0f});
        auto* zed = Add("Zed", {9.0f, 0.0f}, 10)->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
        zed->isTrigger = true;
        RunSteps(1);
    }
    GameObject* Add(const std::string& name, Vec2 pos, int layer) {
        GameObject* go = Make(name, pos);
        go->layer = layer;
        go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        return go;
    }
};

TEST_F(QueryTest, CircleBoxAndPointQueriesUseExactShapesAndMasks) {
    // Circle reaching the box corner region exactly: the box spans -1..1, the ball starts at 2.5.
    EXPECT_EQ(Names(physics->OverlapCircle({1.75f, 0.0f}, 0.8f)), (std::vector<std::string>{"Ball", "Box"}));
    EXPECT_EQ(Names(physics->OverlapCircle({1.75f, 0.0f}, 0.7f)), (std::vector<std::string>{}));
    // Corner: the AABBs touch but the circle does not reach the box corner at (1, 1).
    EXPECT_TRUE(physics->OverlapCircle({1.6f, 1.6f}, 0.8f).empty());

    EXPECT_EQ(Names(physics->OverlapBox({4.5f, 0.0f}, {4.0f, 0.2f}, 0.0f)), (std::vector<std::string>{"Ball", "Pill"}));
    EXPECT_EQ(Names(physics->OverlapBox({4.5f, 0.0f}, {4.0f, 0.2f}, 0.0f, LayerMask::Of(9))), (std::vector<std::string>{"Pill"}));
    // A thin box turned upright above the capsule's round top misses; lying flat through it hits.
    EXPECT_TRUE(physics->OverlapBox({6.45f, 1.45f}, {0.05f, 0.05f}, 45.0f).empty());
    EXPECT_EQ(Names(physics->OverlapBox({6.0f, 1.2f}, {3.0f, 0.1f}, 90.0f)), (std::vector<std::string>{"Pill"}));

    EXPECT_EQ(Names(physics->OverlapPoint({6.0f, 1.4f})), (std::vector<std::string>{"Pill"}));
    EXPECT_TRUE(physics->OverlapPoint({6.45f, 1.45f}).empty());
    EXPECT_EQ(Names(physics->OverlapPoint({9.2f, 0.2f})), (std::vector<std::string>{"Zed"}));
    physics->queriesHitTriggers = false;
    EXPECT_TRUE(physics->OverlapPoint({9.2f, 0.2f}).empty());
    physics->queriesHitTriggers = true;
    EXPECT_TRUE(physics->OverlapPoint({9.2f, 0.2f}, LayerMask::Of(8) | LayerMask::Of(9)).empty());
}

TEST_F(QueryTest, OverlapColliderLeavesOutItselfAndItsOwnBody) {
    GameObject* box = engine.ActiveScene().Find("Box");
    // A second collider on the box's own body, reaching over the ball.
    GameObject* arm = Make("Arm", {2.0f, 0.0f}, &box->transform());
    auto* armCol = arm->AddComponent<BoxCollider2D>(Vec2{2.5f, 0.5f});
    RunSteps(1);
    EXPECT_EQ(Names(physics->OverlapCollider(*armCol)), (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(Names(physics->OverlapCollider(*armCol, LayerMask::Of(9))), (std::vector<std::string>{}));

    // After code moves things, a sync lets queries see the new poses before the next step.
    engine.ActiveScene().Find("Zed")->transform().SetPosition({2.5f, 0.0f});
    physics->SyncTransforms();
    EXPECT_EQ(Names(physics->OverlapCollider(*armCol)), (std::vector<std::string>{"Ball", "Zed"}));

    armCol->SetEnabled(false);
    EXPECT_TRUE(physics->OverlapCollider(*armCol).empty());
}

TEST_F(PhysicsTest, BoundsAndOverlapPointFollowTheTransformScaleAndRotation) {
    GameObject* unit = Make("Unit", {10.0f, 0.0f});
    unit->transform().localScale = {-2.0f, 1.0f};  // facing left, twice as wide
    GameObject* weapon = Make("Weapon", {0.5f, 1.0f}, &unit->transform());
    auto* box = weapon->AddComponent<BoxCollider2D>(Vec2{1.0f, 0.5f}, Vec2{0.5f, 0.0f});
    // The weapon sits at world x 10 - 0.5 * 2 = 9; its box, local x 0..1, reaches back to x 7.
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.min.x, 7.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 9.0f, 1e-5f);
    EXPECT_NEAR(b.min.y, 0.75f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.25f, 1e-5f);
    EXPECT_TRUE(box->OverlapPoint({7.5f, 1.0f}));
    EXPECT_FALSE(box->OverlapPoint({9.5f, 1.0f}));

    weapon->transform().localRotation = 90.0f;  // now the box stands upright above the weapon point
    EXPECT_TRUE(box->OverlapPoint({9.0f, 1.5f}));
    EXPECT_FALSE(box->OverlapPoint({7.5f, 1.0f}));

    // The physics shape agrees with bounds(): the scaled circle is found at its scaled edge.
    GameObject* big = Make("Big", {0.0f, 20.0f});
    big->transform().localScale = {3.0f, 1.0f};
    auto* circle = big->AddComponent<CircleCollider2D>(1.0f);
    RunSteps(1);
    EXPECT_NEAR(circle->bounds().max.x, 3.0f, 1e-5f);
    EXPECT_EQ(physics->OverlapPoint({2.9f, 20.0f}).size(), 1u);
    EXPECT_TRUE(physics->OverlapPoint({3.1f, 20.0f}).empty());
    circle->SetEnabled(false);
    EXPECT_FALSE(circle->OverlapPoint({0.0f, 20.0f}));
}

TEST_F(PhysicsTest, InstantiatedTemplateGetsItsOwnWorkingBody) {
    GameObject* tmpl = engine.CreateTemplate("Soldier");
    tmpl->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic)->SetGravityScale(0.5f);
    tmpl->AddComponent<CapsuleCollider2D>(Vec2{0.6f, 1.6f});
    GameObject* sense = engine.TemplateScene().CreateGameObject("Observer", &tmpl->transform());
    sense->AddComponent<CircleCollider2D>(1.0f)->isTrigger = true;
    sense->AddComponent<TriggerRecorder>();
    EXPECT_FALSE(tmpl->GetComponent<Rigidbody2D>()->hasBody());  // templates never run

    GameObject* flag = Make("Flag", {0.0f, 0.0f});
    flag->AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f});

    GameObject* near = engine.Instantiate(*tmpl, Vec2{0.5f, 0.0f});
    GameObject* far = engine.Instantiate(*tmpl, Vec2{20.0f, 0.0f});
    auto* nearRb = near->GetComponent<Rigidbody2D>();
    auto* farRb = far->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(nearRb->hasBody());
    ASSERT_TRUE(farRb->hasBody());
    EXPECT_EQ(nearRb->gravityScale(), 0.5f);
    EXPECT_EQ(nearRb->bodyType(), RigidbodyType2D::Kinematic);
    // Each copy's colliders sit on that copy's body.
    auto* nearObserver = near->transform().Find("Observer")->gameObject().GetComponent<Collider2D>();
    EXPECT_EQ(nearObserver->attachedRigidbody(), nearRb);
    EXPECT_EQ(near->GetComponent<Collider2D>()->attachedRigidbody(), nearRb);
    EXPECT_FALSE(tmpl->GetComponent<Rigidbody2D>()->hasBody());

    RunSteps(1);
    auto* nearLog = near->transform().Find("Observer")->gameObject().GetComponent<TriggerRecorder>();
    auto* farLog = far->transform().Find("Observer")->gameObject().GetComponent<TriggerRecorder>();
    EXPECT_EQ(nearLog->Count("enter Flag"), 1);
    EXPECT_EQ(farLog->enters, 0);

    // Copying a live object gives a separate body too: moving the copy leaves the original alone.
    GameObject* twin = engine.Instantiate(*near, Vec2{-30.0f, 0.0f});
    RunSteps(1);
    EXPECT_EQ(near->transform().position(), (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(twin->GetComponent<Rigidbody2D>()->position(), (Vec2{-30.0f, 0.0f}));
    EXPECT_EQ(nearLog->Count("exit Flag"), 0);

    // Destroying one copy leaves the others working.
    engine.Destroy(near);
    RunSteps(2);
    far->transform().SetPosition({0.2f, 0.0f});
    RunSteps(1);
    EXPECT_EQ(farLog->Count("enter Flag"), 1);
    EXPECT_EQ(physics->bodyCount(), 2u);
}

TEST_F(PhysicsTest, RigidbodyAddedLaterTakesOverTheObjectsColliders) {
    GameObject* go = Make("Late", {0.0f, 5.0f});
    auto* col = go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    RunSteps(5);
    EXPECT_LT(go->transform().position().y, 5.0f);
    EXPECT_EQ(physics->OverlapPoint(go->transform().position()).size(), 1u);

    // Without its body the collider stays where it is as a static one.
    rb->SetEnabled(false);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    const Vec2 p = go->transform().position();
    RunSteps(5);
    EXPECT_EQ(go->transform().position(), p);
    EXPECT_EQ(physics->OverlapPoint(p).size(), 1u);
}

}  // namespace
}  // namespace bf::test
