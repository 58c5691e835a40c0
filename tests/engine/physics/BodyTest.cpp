// Rigid bodies: ballistic flight, forces and impulses with mass, frozen axes, fixed rotation, moves by
// code and MovePosition, all driven through Engine::Frame.
#include "PhysicsTestSupport.hpp"

namespace bf::test {
namespace {

// Checks position and velocity after 1, 10 and 50 steps against both the stepped sum and the
// smooth curve.
TEST_F(PhysicsTest, BodyUnderGravityFollowsTheBallisticFormula) {
    const Vec2 p0{1.0f, 10.0f};
    const Vec2 v0{2.0f, 5.0f};
    GameObject* ball = Make("Ball", p0);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>(0.25f);
    rb->SetVelocity(v0);
    const float g = physics->gravity().y;
    ASSERT_FLOAT_EQ(g, -9.81f);

    const float dt = engine.time().fixedDeltaTime;
    for (int n : {1, 10, 50}) {
        // n is a running total, so only the steps still missing are run: 1, then 9, then 40.
        RunSteps(n - static_cast<int>(Steps()));
        const float t = static_cast<float>(n) * dt;
        const Vec2 p = ball->transform().position();
        // Box2D integrates semi-implicitly (v += g dt, then x += v dt): y_n = y0 + v0 t + g dt^2 n(n+1)/2,
        // which is the continuous curve plus g t dt / 2.
        const float discrete = p0.y + v0.y * t + g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f;
        // After 50 steps of 0.02 s the smooth curve gives 10.095 and the stepped sum about 9.997.
        // The gap of 0.098 is the g t dt / 2 allowed below.
        const float continuous = p0.y + v0.y * t + 0.5f * g * t * t;
        EXPECT_NEAR(p.y, discrete, 1e-4f) << "after " << n << " steps";
        EXPECT_NEAR(p.y, continuous, std::fabs(g) * t * dt / 2.0f + 1e-4f);
        EXPECT_NEAR(p.x, p0.x + v0.x * t, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, v0.y + g * t, 1e-4f);
        EXPECT_EQ(rb->position(), p);  // the Transform follows the body
    }
}

TEST_F(PhysicsTest, GravityScaleAndWorldGravityApply) {
    GameObject* a = Make("A", {0.0f, 0.0f});
    auto* floating = a->AddComponent<Rigidbody2D>();
    floating->SetGravityScale(0.0f);
    GameObject* b = Make("B", {5.0f, 0.0f});
    auto* heavy = b->AddComponent<Rigidbody2D>();
    heavy->SetGravityScale(2.0f);
    // Changed after both bodies exist, so it has to act on existing bodies too.
    physics->SetGravity({0.0f, -5.0f});
    RunSteps(10);
    EXPECT_EQ(a->transform().position(), (Vec2{0.0f, 0.0f}));
    // Ten steps last 0.2 s, which at -5 with scale 2 gives a velocity of -2.
    EXPECT_NEAR(heavy->velocity().y, -5.0f * 2.0f * 0.2f, 1e-4f);
}

// Pushes with a constant force every fixed step.
class Pusher : public Component {
    BF_COMPONENT(Pusher)
public:
    Vec2 force{};
    // Box2D clears applied forces after a step, so a lasting push has to be added again in each
    // one.
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

TEST_F(PhysicsTest, ForcesAndImpulsesDivideByMass) {
    GameObject* go = Make("Cart", {0.0f, 0.0f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>(Vec2{3.0f, 0.2f});  // the mass stays what is set, whatever the shape
    rb->SetGravityScale(0.0f);
    rb->SetMass(2.0f);
    go->AddComponent<Pusher>()->force = {4.0f, 0.0f};
    engine.Frame(kFrame);  // Start
    // The velocity is checked against the steps actually taken from here on, not against the ten
    // requested.
    const long start = Steps();
    RunSteps(10);
    const float steps = static_cast<float>(Steps() - start);
    // A force of 4 on mass 2 accelerates by 2, which adds 0.04 per step, or 0.4 over ten.
    EXPECT_NEAR(rb->velocity().x, 4.0f / 2.0f * 0.02f * steps, 1e-4f);

    // With the pusher off, only the impulses below can change the velocity.
    go->GetComponent<Pusher>()->SetEnabled(false);
    const float vx = rb->velocity().x;
    rb->AddImpulse({0.0f, 3.0f});
    // An impulse acts at once, with no step in between: 3 / 2 = 1.5. The Impulse mode of AddForce
    // follows the same rule, -2 / 2 = -1.
    EXPECT_NEAR(rb->velocity().y, 1.5f, 1e-5f);
    rb->AddForce({-2.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, vx - 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, FrozenXKeepsXWhileYStillFalls) {
    GameObject* go = Make("Healer", {3.0f, 2.0f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CapsuleCollider2D>(Vec2{0.5f, 1.5f});
    rb->SetVelocity({4.0f, 0.0f});
    // The body already moves sideways here, so freezing must cancel that velocity, and the impulse
    // below must not bring it back.
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    rb->AddImpulse({5.0f, 0.0f});

    // A solid block pushing from the side cannot move it either.
    GameObject* pusher = Make("Pusher", {2.2f, 2.0f});
    // The block's right edge starts at 2.7 and the capsule's left edge at 2.75; at speed 3 one
    // step covers 0.06, so they meet almost at once.
    auto* prb = pusher->AddComponent<Rigidbody2D>();
    prb->SetGravityScale(0.0f);
    prb->SetVelocity({3.0f, 0.0f});
    pusher->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});

    RunSteps(15);
    // Compared exactly, because a frozen axis may not drift even by a rounding error.
    EXPECT_EQ(go->transform().position().x, 3.0f);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    // Unhindered fall over 15 steps would end near 1.53, so the bound leaves some slack.
    EXPECT_LT(go->transform().position().y, 1.8f);

    // Code may still place it; the new x is kept from then on.
    go->transform().SetPosition({-1.0f, 0.0f});
    RunSteps(3);
    EXPECT_EQ(go->transform().position().x, -1.0f);

    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->SetVelocity({2.0f, 0.0f});
    RunSteps(5);
    // Once released, five steps at speed 2 add 0.2, counted from the position set by code.
    EXPECT_NEAR(go->transform().position().x, -1.0f + 2.0f * 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, FreezeAllStopsAFlyingBody) {
    GameObject* arrow = Make("Arrow", {0.0f, 5.0f});
    auto* rb = arrow->AddComponent<Rigidbody2D>();
    // As a trigger it overlaps things without being pushed by them.
    arrow->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.1f})->isTrigger = true;
    rb->SetVelocity({6.0f, 3.0f});
    rb->SetAngularVelocity(90.0f);
    RunSteps(5);
    const Vec2 stuck = arrow->transform().position();
    const float angle = arrow->transform().rotation();
    // Makes sure the arrow really was turning, or the unchanged angle below would prove nothing.
    EXPECT_NE(angle, 0.0f);
    // The test never zeroes the velocities itself; the constraint alone has to stop both flight
    // and spin.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    rb->SetGravityScale(0.0f);
    RunSteps(5);
    EXPECT_EQ(arrow->transform().position(), stuck);
    EXPECT_EQ(arrow->transform().rotation(), angle);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
}

TEST_F(PhysicsTest, FixedRotationIgnoresSpin) {
    GameObject* go = Make("Unit", {0.0f, 0.0f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0.0f);
    rb->SetFixedRotation(true);
    rb->SetAngularVelocity(180.0f);
    RunSteps(5);
    // Spin set under fixed rotation has no effect, and it is set again after the release to get
    // the body turning.
    EXPECT_EQ(go->transform().rotation(), 0.0f);
    rb->SetFixedRotation(false);
    rb->SetAngularVelocity(180.0f);
    RunSteps(5);
    // Angles are in degrees: 180 per second for 0.1 s is 18.
    EXPECT_NEAR(go->transform().rotation(), 180.0f * 0.1f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityByCodeAndByMovePosition) {
    GameObject* go = Make("Tower", {0.0f, 0.0f});
    auto* rb = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>();
    rb->SetVelocity({1.0f, 0.0f});
    RunSteps(10);
    EXPECT_NEAR(go->transform().position().x, 0.2f, 1e-5f);
    EXPECT_EQ(go->transform().position().y, 0.0f);  // no gravity on kinematic bodies

    rb->SetVelocity({0.0f, 0.0f});
    go->transform().SetPosition({5.0f, 1.0f});
    // A Transform moved by code reaches the body by the end of the next step.
    RunSteps(1);
    EXPECT_EQ(rb->position(), (Vec2{5.0f, 1.0f}));

    rb->MovePosition({7.0f, -2.0f});
    // The whole distance is covered in a single step, however far the target is.
    RunSteps(1);
    EXPECT_EQ(go->transform().position(), (Vec2{7.0f, -2.0f}));
    EXPECT_EQ(rb->velocity(), (Vec2{0.0f, 0.0f}));
    // Two more steps show that the move leaves no velocity behind to carry the body past its
    // target.
    RunSteps(2);
    EXPECT_EQ(go->transform().position(), (Vec2{7.0f, -2.0f}));
}

TEST_F(PhysicsTest, DynamicBodyLandsOnStaticGroundWithoutARigidbody) {
    GameObject* ground = Make("Ground", {0.0f, -1.0f});
    // A collider with no Rigidbody2D acts as fixed ground.
    ground->AddComponent<BoxCollider2D>(Vec2{20.0f, 1.0f});
    GameObject* crate = Make("Crate", {0.0f, 3.0f});
    // Without rotation the crate lands flat, so its resting height can be predicted.
    crate->AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    crate->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    // Three seconds; the fall of three units takes about 0.8 s and the rest lets the crate settle.
    RunSteps(150);
    // Ground top at -0.5, crate half height 0.5; Box2D leaves a skin of about a centimetre.
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.03f);

    // Layers that do not collide let it fall through.
    crate->layer = 3;
    physics->SetLayerCollision(0, 3, false);
    crate->GetComponent<BoxCollider2D>()->SetEnabled(false);  // contacts are refiltered on re-creation
    crate->GetComponent<BoxCollider2D>()->SetEnabled(true);
    RunSteps(30);
    // 30 steps of free fall cover about 1.8 units, well past the bound, while a crate still held
    // by the ground would stay near 0.
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, BodyTypeChangesAtRunTime) {
    GameObject* go = Make("Statue", {0.0f, 0.0f});
    auto* rb = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    go->AddComponent<BoxCollider2D>();
    RunSteps(5);
    EXPECT_EQ(go->transform().position(), (Vec2{0.0f, 0.0f}));
    // The switch alone must set the resting body in motion; after five steps it has dropped about
    // 0.06.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    RunSteps(5);
    EXPECT_LT(go->transform().position().y, 0.0f);
}

}  // namespace
}  // namespace bf::test
