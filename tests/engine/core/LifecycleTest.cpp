/*
 * Runs a real Engine frame by frame and compares the callbacks a Recorder logs with the exact
 * order expected for creation, activation, enabling and destruction. The log keeps growing across
 * frames, so a test either expects the whole history or clears the lines before the part it
 * checks. The last two tests look at time instead: how timeScale drives delayed destruction, fixed
 * steps and the delta times.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

using namespace bf;
using namespace bf::test;

TEST(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* go = engine.ActiveScene().CreateGameObject("A");
    go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Spawns a recorder during its own Update, the way a barracks spawns a trained troop.
class Spawner : public Component {
    BF_COMPONENT(Spawner)
public:
    Log* log = nullptr;
    bool spawned = false;
    void Update() override {
        // One spawn is enough: a second child in the next frame would mix its Awake into the lines
        // expected there.
        if (spawned) return;
        spawned = true;
        GameObject* child = scene().CreateGameObject("Spawned");
        child->AddComponent<Recorder>(log, "s");
        // Logged after AddComponent returns, so its place behind s.Awake and s.OnEnable proves
        // that both ran inside that call.
        log->Add("spawned");
    }
};

TEST(Lifecycle, ObjectCreatedDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    // Setting log after AddComponent is early enough, since Spawner first reads it in Update.
    engine.ActiveScene().CreateGameObject("Spawner")->AddComponent<Spawner>()->log = &log;
    engine.Frame(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"s.Awake", "s.OnEnable", "spawned"}));
    log.lines.clear();
    engine.Frame(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsDeferAwakeAndDisabledComponentsDeferStart) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* parent = engine.ActiveScene().CreateGameObject("Parent");
    parent->SetActive(false);
    // The child's own flag stays active; the inactive parent alone holds back its Awake.
    GameObject* child = engine.ActiveScene().CreateGameObject("Child", &parent->transform());
    Recorder* rec = child->AddComponent<Recorder>(&log, "c");
    engine.Frame(kFrame);
    EXPECT_TRUE(log.lines.empty());

    rec->SetEnabled(false);
    parent->SetActive(true);  // Awake runs even for a disabled component; OnEnable and Start do not
    engine.Frame(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"c.Awake"}));

    // Enabling brings the missing OnEnable, and the deferred Start still comes ahead of the first
    // Update. Awake is not repeated.
    rec->SetEnabled(true);
    engine.Frame(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

    log.lines.clear();
    parent->SetActive(false);
    engine.Frame(kFrame);
    // Deactivating the parent reaches the child's component as OnDisable, and the frame after it
    // adds no Update.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"c.OnDisable"}));
}

TEST(Lifecycle, DestroyRunsAtEndOfFrameAndRefsGoNull) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* go = engine.ActiveScene().CreateGameObject("Victim");
    GameObject* child = engine.ActiveScene().CreateGameObject("Child", &go->transform());
    // The recorder sits on the child while the parent is destroyed, so the log shows that
    // destruction goes down the tree.
    child->AddComponent<Recorder>(&log, "child");
    Ref<GameObject> ref(go);
    Ref<GameObject> childRef(child);
    engine.Frame(kFrame);
    log.lines.clear();

    engine.Destroy(go);
    EXPECT_TRUE(ref.IsAlive());  // still there until the end of the frame
    engine.Destroy(go);          // a second request is harmless
    engine.Frame(kFrame);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    // The doomed object still gets its full last frame, then OnDisable before OnDestroy, each once
    // despite the two requests.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().objects().size(), 0u);
    engine.Destroy(ref.Get());  // null: no-op
}

TEST(Lifecycle, DelayedDestroyCountsScaledTime) {
    Engine engine;
    GameObject* go = engine.ActiveScene().CreateGameObject("Corpse");
    Ref<GameObject> ref(go);
    // The delay is requested at normal speed and the scale doubled afterwards, so the countdown
    // has to follow the scale of the frames that pass, not the one at the call.
    engine.Destroy(go, 1.0f);
    engine.time().timeScale = 2.0f;
    for (int i = 0; i < 29; ++i) engine.Frame(kFrame);  // 29 frames * 2/60 = 0.967 s of game time
    EXPECT_TRUE(ref.IsAlive());
    engine.Frame(kFrame);  // 1.0 s
    EXPECT_FALSE(ref.IsAlive());

    GameObject* frozen = engine.ActiveScene().CreateGameObject("Frozen");
    Ref<GameObject> frozenRef(frozen);
    engine.Destroy(frozen, 0.5f);
    engine.time().timeScale = 0.0f;
    // Two real seconds at scale 0 use up nothing of the 0.5 s delay.
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(frozenRef.IsAlive());
    engine.time().timeScale = 1.0f;
    // 30 frames of 1/60 s make exactly 0.5 s; the 31st leaves room for float rounding.
    for (int i = 0; i < 31; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(frozenRef.IsAlive());
}

TEST(Lifecycle, TimeScaleControlsFixedStepsAndDeltaTime) {
    Engine engine;
    class Counter : public Component {
        BF_COMPONENT(Counter)
    public:
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = engine.ActiveScene().CreateGameObject("C")->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // one second: 50 steps of 0.02 s
    // Summing 60 float frame times can land just below or above a step boundary, hence the
    // tolerance of one step.
    EXPECT_NEAR(c->fixed, 50, 1);
    engine.time().timeScale = 0.0f;
    const int before = c->fixed;
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(c->fixed, before);
    // At scale 0 the game time stands still while the unscaled delta keeps reporting the real
    // frame length.
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, kFrame);
    engine.Frame(5.0f);  // a long hitch is capped
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
}
