// Trigger pairs: enter / stay / exit for every kind of body, ending pairs by disabling, deactivating or
// destroying, layer filtering, who hears the messages, and handlers that tear things down mid-dispatch.
#include "PhysicsTestSupport.hpp"

namespace bf::test {
namespace {

// What carries a collider: nothing (static on its own) or a Rigidbody2D of a type.
enum class Carrier { None, Dynamic, Kinematic, Static };

const char* Name(Carrier c) {
    switch (c) {
        case Carrier::None: return "none";
        case Carrier::Dynamic: return "dynamic";
        case Carrier::Kinematic: return "kinematic";
        case Carrier::Static: return "static";
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return "?";
}

// One row of the table: what carries each side, whether its collider is a trigger, and in reported
// whether the two objects should hear about each other at all.
struct PairCase {
    Carrier a;
    bool aTrigger;
    Carrier b;
    bool bTrigger;
    bool reported;
};

// GoogleTest prints a failing parameter with this operator, so a row reads like "kinematic-trigger
// vs none" rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const PairCase& c) {
    return os << Name(c.a) << (c.aTrigger ? "-trigger" : "") << " vs " << Name(c.b) << (c.bTrigger ? "-trigger" : "");
}

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    // Builds one side as a 1 x 1 box with a recorder. With Carrier::None no Rigidbody2D is added,
    // so the collider stands on its own as a static one. The flags are set before the first step
    // runs, so no step sees a half-built side.
    GameObject* MakeSide(const std::string& name, Vec2 pos, Carrier carrier, bool trigger) {
        GameObject* go = Make(name, pos);
        if (carrier != Carrier::None) {
            auto* rb = go->AddComponent<Rigidbody2D>(carrier == Carrier::Dynamic     ? RigidbodyType2D::Dynamic
                                                     : carrier == Carrier::Kinematic ? RigidbodyType2D::Kinematic
                                                                                     : RigidbodyType2D::Static);
            // Without gravity a dynamic side stays at the height it was given, so the SetPosition
            // calls in the test alone decide when the boxes overlap.
            rb->SetGravityScale(0.0f);
        }
        auto* box = go->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
        box->isTrigger = trigger;
        go->AddComponent<TriggerRecorder>();
        return go;
    }
};

// Three steps apart, four overlapping, three apart again. The step that forms a pair sends both
// the enter and a first stay, so four overlapping steps give one enter, four stays and then one
// exit, and both sides must log the same sequence.
TEST_P(TriggerPairTest, EnterOnceStayEveryStepExitOnceWhenReported) {
    const PairCase c = GetParam();
    GameObject* a = MakeSide("A", {-5.0f, 0.0f}, c.a, c.aTrigger);
    GameObject* b = MakeSide("B", {0.0f, 0.0f}, c.b, c.bTrigger);
    auto* ra = a->GetComponent<TriggerRecorder>();
    auto* rb = b->GetComponent<TriggerRecorder>();

    // A spans x -5.5 to -4.5 and B spans -0.5 to 0.5, so nothing may be heard yet. A message B
    // logged too early would still show up in the full comparison at the end.
    RunSteps(3);
    EXPECT_TRUE(ra->log.empty());

    // A now spans x -0.2 to 0.8 and overlaps B by 0.7. The new pose has to reach the physics side
    // even for a static body or a collider with no body.
    a->transform().SetPosition({0.3f, 0.0f});  // moved by code, whatever carries it
    RunSteps(4);
    a->transform().SetPosition({-5.0f, 0.0f});
    RunSteps(3);

    if (c.reported) {
        const std::vector<std::string> expectA{"enter B", "stay B", "stay B", "stay B", "stay B", "exit B"};
        const std::vector<std::string> expectB{"enter A", "stay A", "stay A", "stay A", "stay A", "exit A"};
        EXPECT_EQ(ra->log, expectA);
        EXPECT_EQ(rb->log, expectB);
    } else {
        EXPECT_TRUE(ra->log.empty());
        EXPECT_TRUE(rb->log.empty());
    }
    // Holds for every row: a pair that ended must be forgotten, and an unreported one must not be
    // left in the count.
    EXPECT_EQ(physics->triggerPairCount(), 0u);
}

// The rows follow one rule: a pair is reported when at least one side is a trigger and at least
// one side is kinematic or dynamic. A collider without a body counts as static. Several
// combinations appear with the sides swapped, because the result must not depend on which object
// was made first.
INSTANTIATE_TEST_SUITE_P(
    AllBodyKinds, TriggerPairTest,
    ::testing::Values(PairCase{Carrier::Kinematic, true, Carrier::Kinematic, false, true},
                      PairCase{Carrier::Kinematic, false, Carrier::Kinematic, true, true},
                      PairCase{Carrier::Kinematic, true, Carrier::Kinematic, true, true},
                      PairCase{Carrier::Kinematic, true, Carrier::Static, false, true},
                      PairCase{Carrier::Kinematic, true, Carrier::None, false, true},
                      PairCase{Carrier::None, true, Carrier::Kinematic, false, true},
                      PairCase{Carrier::Static, false, Carrier::Kinematic, true, true},
                      PairCase{Carrier::Dynamic, true, Carrier::None, false, true},
                      PairCase{Carrier::None, false, Carrier::Dynamic, true, true},
                      PairCase{Carrier::Dynamic, true, Carrier::Dynamic, true, true},
                      PairCase{Carrier::Dynamic, false, Carrier::Kinematic, true, true},
                      // both static: never a pair
                      PairCase{Carrier::None, true, Carrier::None, false, false},
                      PairCase{Carrier::Static, true, Carrier::None, true, false},
                      // no trigger on either side: solid contact only
                      PairCase{Carrier::Kinematic, false, Carrier::Kinematic, false, false}));

// ---- ending a pair from inside the area ----

enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

struct LeaveCase {
    Leave how;
    bool unitSideHears;  // the leaving object's own components hear the exit too
};

std::ostream& operator<<(std::ostream& os, const LeaveCase& c) {
    // Indexed by the numeric value of Leave, so the order here must match the enumerators:
    // DestroyObject is 2 and picks "destroy object". A new enumerator needs a string at the same
    // position.
    const char* names[] = {"disable collider", "deactivate object", "destroy object", "destroy collider"};
    return os << names[static_cast<int>(c.how)];
}

class LeaveAreaTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveAreaTest, ReportsExitOnceToTheOtherSide) {
    const LeaveCase c = GetParam();
    GameObject* area = Make("Area", {0.0f, 0.0f});
    area->AddComponent<CircleCollider2D>(2.0f)->isTrigger = true;
    auto* areaLog = area->AddComponent<TriggerRecorder>();

    GameObject* unit = Make("Unit", {0.5f, 0.0f});
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* body = unit->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    auto* unitLog = unit->AddComponent<TriggerRecorder>();

    // The unit's box spans x 0 to 1, well inside the radius of 2. Two steps leave one enter and
    // two stays on each side, which is where the 2 in the later stay count comes from.
    RunSteps(2);
    ASSERT_EQ(areaLog->enters, 1);
    ASSERT_EQ(unitLog->enters, 1);
    ASSERT_EQ(physics->triggerPairCount(), 1u);

    switch (c.how) {
        case Leave::DisableCollider: body->SetEnabled(false); break;
        case Leave::DeactivateObject: unit->SetActive(false); break;
        case Leave::DestroyObject: engine.Destroy(unit); break;
        case Leave::DestroyCollider: engine.Destroy(body); break;
    }
    // Disabling or deactivating removes the pair within the call itself, before any step. A
    // destroy request leaves it in place, because the object or collider lives on until the end of
    // the frame.
    EXPECT_EQ(physics->triggerPairCount(), c.how == Leave::DisableCollider || c.how == Leave::DeactivateObject ? 0u : 1u);
    // Taken after the pair may already be gone. As the later check counts only exits beyond this
    // number, it also requires that the exit message arrives in a following frame and not from
    // inside SetEnabled. The recorder can still be read here even after Destroy(unit), which is
    // carried out later.
    const int unitExitsBefore = unitLog->exits;
    // A destruction is carried out at the end of the frame: steps inside that frame still see the unit.
    const long before = Steps();
    // A single frame rather than RunSteps, because 1/60 s is shorter than the 0.02 s step: the
    // frame may hold one step or none, and the expected stay count has to allow for both.
    engine.Frame(kFrame);
    const bool destroyed = c.how == Leave::DestroyObject || c.how == Leave::DestroyCollider;
    // With a destruction pending, a step in that frame still finds the unit inside and adds one
    // stay, giving 3 in place of 2. A disabled or deactivated unit has already left, so its count
    // remains 2.
    const int stepsStillInside = destroyed ? static_cast<int>(Steps() - before) : 0;
    RunSteps(3);

    EXPECT_EQ(areaLog->Count("exit Unit"), 1);
    EXPECT_EQ(areaLog->enters, 1);
    EXPECT_EQ(areaLog->Count("stay Unit"), 2 + stepsStillInside);
    EXPECT_EQ(physics->triggerPairCount(), 0u);
    // Destroying the object takes its recorder with it, so unitLog must not be read in that case.
    // Destroying just the collider leaves the recorder alive and listening.
    if (c.how != Leave::DestroyObject) {
        EXPECT_EQ(unitLog->exits - unitExitsBefore, c.unitSideHears ? 1 : 0);
        if (c.unitSideHears) {
            EXPECT_EQ(unitLog->log.back(), "exit Area");
        }
    }
}

// The flag is true where the unit stays active and keeps its recorder, and false for a deactivated
// object, which hears nothing. For DestroyObject the flag is not checked, as no recorder is left
// to ask.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, LeaveAreaTest,
                         ::testing::Values(LeaveCase{Leave::DisableCollider, true}, LeaveCase{Leave::DeactivateObject, false},
                                           LeaveCase{Leave::DestroyObject, false}, LeaveCase{Leave::DestroyCollider, true}));

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
    GameObject* area = Make("Area", {0.0f, 0.0f});
    area->AddComponent<BoxCollider2D>(Vec2{4.0f, 4.0f})->isTrigger = true;
    auto* log = area->AddComponent<TriggerRecorder>();
    GameObject* unit = Make("Unit", {0.0f, 0.0f});
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* body = unit->AddComponent<CircleCollider2D>(0.5f);

    RunSteps(1);
    // The unit never moves and overlaps at both steps, so comparing overlaps from step to step
    // would show no change. The exit must be logged all the same, and before the new enter.
    body->SetEnabled(false);
    body->SetEnabled(true);  // within one frame: the old pair ends, a new one starts
    RunSteps(1);
    const std::vector<std::string> expect{"enter Unit", "stay Unit", "exit Unit", "enter Unit", "stay Unit"};
    EXPECT_EQ(log->log, expect);
}

// A wall far wider than everything else on its layer pairs with triggers anywhere along it, not only near
// its left end, and a row of small boxes beside it changes nothing.
TEST_F(PhysicsTest, WideBoxPairsAlongItsWholeLength) {
    // The wall has no body and spans x -15 to 15 and y -0.5 to 0.5.
    GameObject* wall = Make("Wall", {0.0f, 0.0f});
    wall->AddComponent<BoxCollider2D>(Vec2{30.0f, 1.0f});
    for (int i = 0; i < 12; ++i) {
        // The row runs from x -20 to 18.5 at y 5, past both ends of the wall but too high to touch
        // it or any sensor.
        GameObject* small = Make("Small" + std::to_string(i), {-20.0f + 3.5f * static_cast<float>(i), 5.0f});
        small->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    }
    struct Case {
        Vec2 at;
        bool reported;
    };
    // Sensors are 0.5 wide, so each reaches 0.25 from its centre. At x 15.6 the near edge is
    // 15.35, beyond the wall's end at 15; at y 1.2 the lower edge is 0.95, above the wall's top at
    // 0.5; at y -0.6 the upper edge is -0.35, which is 0.15 inside. The sensors are spaced so that
    // none touches another.
    const Case cases[] = {
        {{-14.6f, 0.0f}, true}, {{0.0f, 0.0f}, true},  {{14.6f, 0.0f}, true},  {{15.6f, 0.0f}, false},
        {{-15.6f, 0.0f}, false}, {{14.0f, 1.2f}, false}, {{10.0f, -0.6f}, true},
    };
    // Filled in the order of cases, so index i names the same sensor in both. The sensors share
    // one object name and can be told apart only this way.
    std::vector<TriggerRecorder*> logs;
    for (const Case& c : cases) {
        GameObject* sensor = Make("Sensor", c.at);
        sensor->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        sensor->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f})->isTrigger = true;
        logs.push_back(sensor->AddComponent<TriggerRecorder>());
    }
    RunSteps(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(logs[i]->Count("enter Wall"), cases[i].reported ? 1 : 0)
            << "sensor at " << cases[i].at.x << ", " << cases[i].at.y;
        // Total enters must equal the wall's own, which catches a false pair with a small box or
        // another sensor.
        EXPECT_EQ(logs[i]->enters, logs[i]->Count("enter Wall")) << "sensor at " << cases[i].at.x;
    }
}

// ---- layers ----

TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsAreReported) {
    GameObject* area = Make("Area", {0.0f, 0.0f});
    area->layer = 9;
    area->AddComponent<CircleCollider2D>(2.0f)->isTrigger = true;
    auto* log = area->AddComponent<TriggerRecorder>();

    GameObject* friendUnit = Make("Ore", {0.5f, 0.0f});
    friendUnit->layer = 8;
    friendUnit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    friendUnit->AddComponent<BoxCollider2D>();
    GameObject* enemy = Make("Enemy", {-0.5f, 0.0f});
    enemy->layer = 10;
    enemy->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    enemy->AddComponent<BoxCollider2D>();

    // Set before the first step, so the pair with Ore never forms, although its centre lies well
    // inside the area.
    physics->SetLayerCollision(8, 9, false);
    EXPECT_FALSE(physics->GetLayerCollision(9, 8));  // symmetric
    EXPECT_TRUE(physics->GetLayerCollision(9, 10));
    RunSteps(2);
    EXPECT_EQ(log->Count("enter Enemy"), 1);
    EXPECT_EQ(log->Count("enter Ore"), 0);

    // Nothing has moved, so the enter at the next step comes from the layer change alone.
    // Switching a layer pair off below works the other way: it ends a running pair and reports its
    // exit.
    physics->SetLayerCollision(9, 8, true);
    RunSteps(1);
    EXPECT_EQ(log->Count("enter Ore"), 1);
    physics->SetLayerCollision(9, 10, false);
    RunSteps(1);
    EXPECT_EQ(log->Count("exit Enemy"), 1);
}

// ---- who hears ----

TEST_F(PhysicsTest, EveryComponentOfBothObjectsHearsEvenDisabledOnes) {
    GameObject* area = Make("Area", {0.0f, 0.0f});
    area->AddComponent<CircleCollider2D>(1.0f)->isTrigger = true;
    auto* areaOn = area->AddComponent<TriggerRecorder>();
    // A second recorder on the same object, disabled before the first step. Its log must equal
    // that of the enabled one, so a handler that should rest while disabled has to check that
    // itself.
    auto* areaOff = area->AddComponent<TriggerRecorder>();
    areaOff->SetEnabled(false);

    // The unit's body collider sits on a child: the child's components hear, not the parent's.
    GameObject* unit = Make("Unit", {0.0f, 0.0f});
    // The body is on the parent and the collider on the child. Messages follow the collider's
    // object: the area logs "UnitBody", and parentLog stays empty even though its object owns the
    // body.
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* parentLog = unit->AddComponent<TriggerRecorder>();
    GameObject* bodyObj = Make("UnitBody", {0.0f, 0.0f}, &unit->transform());
    bodyObj->AddComponent<BoxCollider2D>();
    auto* bodyLog = bodyObj->AddComponent<TriggerRecorder>();
    bodyLog->SetEnabled(false);

    // An inactive object hears nothing.
    GameObject* sleeper = Make("Sleeper", {0.2f, 0.0f});
    sleeper->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    sleeper->AddComponent<BoxCollider2D>();
    auto* sleeperLog = sleeper->AddComponent<TriggerRecorder>();
    sleeper->SetActive(false);

    RunSteps(1);
    // The exact comparison also shows that the area heard nothing of the sleeper, which would
    // overlap it if it were active.
    EXPECT_EQ(areaOn->log, (std::vector<std::string>{"enter UnitBody", "stay UnitBody"}));
    EXPECT_EQ(areaOff->log, areaOn->log);
    EXPECT_EQ(bodyLog->log, (std::vector<std::string>{"enter Area", "stay Area"}));
    EXPECT_TRUE(parentLog->log.empty());
    EXPECT_TRUE(sleeperLog->log.empty());
    EXPECT_EQ(bodyObj->GetComponent<Collider2D>()->attachedRigidbody(), unit->GetComponent<Rigidbody2D>());
}

// ---- handlers that tear things down ----

// Destroys whatever enters, and deactivates it at once so its colliders go down mid-dispatch.
class Crusher : public Component {
    BF_COMPONENT(Crusher)
public:
    bool deactivateToo = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        GameObject& go = other.gameObject();
        // Destroy only marks the object for the end of the frame, so go is still valid on the next
        // line. SetActive(false) takes effect at once and ends the object's pairs while messages
        // are still being sent out.
        engine().Destroy(&go);
        if (deactivateToo) go.SetActive(false);
    }
};

TEST_F(PhysicsTest, HandlerDestroyingTheOtherObjectsMidDispatchIsSafe) {
    // Both passes run in the same engine, so the first must leave no area or pair behind for the
    // second.
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "destroy and deactivate" : "destroy");
        GameObject* area = Make("Area", {0.0f, 0.0f});
        area->AddComponent<BoxCollider2D>(Vec2{6.0f, 2.0f})->isTrigger = true;
        area->AddComponent<Crusher>()->deactivateToo = deactivate;
        // Sits beside the Crusher, so it must still log each arrival and departure although the
        // victims are being torn down during the same dispatch.
        auto* areaLog = area->AddComponent<TriggerRecorder>();

        // A Ref can be asked whether its object is still alive, which a raw pointer cannot tell
        // once the object is gone.
        std::vector<Ref<GameObject>> victims;
        std::vector<TriggerRecorder*> victimLogs;
        for (int i = 0; i < 3; ++i) {
            GameObject* v = Make("Victim", {-2.0f + 2.0f * static_cast<float>(i), 0.0f});
            v->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            v->AddComponent<CapsuleCollider2D>(Vec2{0.5f, 1.5f});
            // A second trigger on each victim: pairs in both directions die together.
            GameObject* sense = Make("VictimSense", {0.0f, 0.0f}, &v->transform());
            // Victims stand 2 apart, so a radius of 3 covers the neighbours as well as the area,
            // and many pairs end together.
            sense->AddComponent<CircleCollider2D>(3.0f)->isTrigger = true;
            victimLogs.push_back(v->AddComponent<TriggerRecorder>());
            victims.emplace_back(v);
        }
        // RunSteps completes the frame that holds the step, so the destruction at its end has been
        // carried out when the checks below run.
        RunSteps(1);
        for (const auto& v : victims) EXPECT_FALSE(v.IsAlive());
        // Each victim's body entered once and left once.
        EXPECT_EQ(areaLog->Count("enter Victim"), 3);
        EXPECT_EQ(areaLog->Count("exit Victim"), 3);
        RunSteps(3);
        EXPECT_EQ(areaLog->Count("exit Victim"), 3);
        EXPECT_EQ(areaLog->Count("enter Victim"), 3);
        EXPECT_EQ(physics->triggerPairCount(), 0u);
        // The frame carries out the destruction; otherwise this area would still lie at the origin
        // when the next pass builds its own there.
        engine.Destroy(area);
        engine.Frame(kFrame);
    }
}

// A handler that destroys its own object and disables the other collider during the same dispatch.
class SelfDestruct : public Component {
    BF_COMPONENT(SelfDestruct)
public:
    void OnTriggerStay2D(Collider2D& other) override {
        // The object lives until the end of the frame, so the handler can go on. The other
        // collider, in contrast, goes down at once, which gives the same pair two reasons to end.
        engine().Destroy(&gameObject());
        other.SetEnabled(false);
    }
};

TEST_F(PhysicsTest, HandlerDestroyingItselfAndDisablingTheOtherIsSafe) {
    GameObject* mine = Make("Mine", {0.0f, 0.0f});
    mine->AddComponent<CircleCollider2D>(1.0f)->isTrigger = true;
    mine->AddComponent<SelfDestruct>();
    Ref<GameObject> mineRef(mine);

    GameObject* walker = Make("Walker", {0.5f, 0.0f});
    walker->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* walkerBody = walker->AddComponent<BoxCollider2D>();
    auto* walkerLog = walker->AddComponent<TriggerRecorder>();

    RunSteps(3);
    EXPECT_FALSE(mineRef.IsAlive());
    EXPECT_FALSE(walkerBody->enabled());
    // Two causes end the pair, yet exactly one exit is expected. The walker hears it because only
    // its collider was disabled; the object is still active.
    EXPECT_EQ(walkerLog->log, (std::vector<std::string>{"enter Mine", "stay Mine", "exit Mine"}));
}

// ---- shapes and scale ----

TEST_F(PhysicsTest, ShapeAndScaleChangesApplyAtTheNextStep) {
    GameObject* area = Make("Area", {0.0f, 0.0f});
    auto* box = area->AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    box->isTrigger = true;
    auto* log = area->AddComponent<TriggerRecorder>();
    GameObject* unit = Make("Unit", {1.5f, 0.0f});
    unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    unit->AddComponent<CircleCollider2D>(0.25f);

    // The box reaches x 0.5 and the unit starts at 1.25, leaving a gap of 0.75.
    RunSteps(1);
    EXPECT_EQ(log->enters, 0);
    area->transform().localScale = {4.0f, 1.0f};  // half width 2: reaches the unit
    RunSteps(1);
    EXPECT_EQ(log->enters, 1);
    // Shrinking alone would end the pair, but the offset is set before the next step and puts the
    // box at x 1 to 2, still over the unit. Only the shape as it stands at the step counts, so no
    // exit is sent.
    area->transform().localScale = {1.0f, 1.0f};
    box->offset = {1.5f, 0.0f};
    RunSteps(1);
    EXPECT_EQ(log->exits, 0);
    // The box now spans x -1.1 to -0.9, far from the unit, so the pair ends although neither
    // object was moved.
    box->size = {0.2f, 0.2f};
    box->offset = {-1.0f, 0.0f};
    RunSteps(1);
    EXPECT_EQ(log->exits, 1);
}

}  // namespace
}  // namespace bf::test

namespace bf::test {
namespace {

// A sensing area that listens for stays only while it is open, and may close once it has heard one (as a
// unit stops looking once it has a target).
class Lookout : public Component {
    BF_COMPONENT(Lookout)
public:
    bool open = true;
    bool closeOnHearing = false;
    std::vector<std::string> log;
    bool HearsTriggerStay() const override { return open; }
    void OnTriggerStay2D(Collider2D& other) override {
        if (!open) return;  // what the answer above stands for
        log.push_back(other.gameObject().name);
        if (closeOnHearing) open = false;
    }
};

// A body that opens the lookout watching it whenever it hears a stay of its own.
class Waker : public Component {
    BF_COMPONENT(Waker)
public:
    Ref<Lookout> lookout;
    void OnTriggerStay2D(Collider2D&) override {
        if (Lookout* l = lookout.Get()) l->open = true;
    }
};

// A lookout's stays after it says it hears none are passed over only while no handler runs in between; what
// it hears is what its handler, called for every stay, would have done.
TEST_F(PhysicsTest, StaysAreSkippedOnlyWhileTheListenerSaysItWouldDoNothing) {
    struct Case {
        const char* name;
        bool open, closeOnHearing, secondWakes;
        std::vector<std::string> heard;  // over two steps
    } const cases[] = {
        {"always open", true, false, false, {"B1", "B2", "B3", "B1", "B2", "B3"}},
        {"always closed", false, false, false, {}},
        {"closes on its first", true, true, false, {"B1"}},
        // Woken while its stays are under way: the third is heard, and it stays open for the next step.
        {"closed, woken by the second body", false, false, true, {"B3", "B1", "B2", "B3"}},
        {"closes on its first, woken by the second", true, true, true, {"B1", "B3", "B3"}},
    };
    for (const Case& c : cases) {
        GameObject* area = Make(std::string("Area ") + c.name, {0.0f, 0.0f});
        area->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        area->AddComponent<CircleCollider2D>(3.0f)->isTrigger = true;
        auto* lookout = area->AddComponent<Lookout>();
        lookout->closeOnHearing = c.closeOnHearing;
        std::vector<GameObject*> bodies;
        for (int i = 1; i <= 3; ++i) {  // made in order, so their pairs are listed in this order
            GameObject* body = Make("B" + std::to_string(i), {static_cast<float>(i) * 0.5f - 1.0f, 0.0f});
            body->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            body->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
            if (i == 2 && c.secondWakes) body->AddComponent<Waker>()->lookout = Ref<Lookout>(lookout);
            bodies.push_back(body);
        }
        lookout->open = c.open;
        RunSteps(2);
        EXPECT_EQ(lookout->log, c.heard) << c.name;
        engine.Destroy(area);
        for (GameObject* b : bodies) engine.Destroy(b);
        engine.Frame(kFrame);
    }
}

}  // namespace
}  // namespace bf::test
