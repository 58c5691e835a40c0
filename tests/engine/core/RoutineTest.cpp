/*
 * Exercises coroutines owned by components: StartRoutine runs a body up to its first real wait,
 * and later Engine::Frame calls resume it once the wait is over. The tests cover scaled and real
 * time, nesting, polling, and the ways a routine ends early through destruction, deactivation or
 * StopRoutine. Progress is read from counters and frame numbers on the component, or from a log
 * that has to be set before Parent starts.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

using namespace bf;
using namespace bf::test;

namespace {

class Timer : public Component {
    BF_COMPONENT(Timer)
public:
    int scaledDone = 0;
    int realDone = 0;
    int steps = 0;
    std::int64_t startFrame = 0;
    std::int64_t resumedFrame = 0;
    Log* log = nullptr;

    Routine Scaled(float seconds) {
        co_await WaitSeconds(seconds);
        ++scaledDone;
    }
    Routine Real(float seconds) {
        co_await WaitRealSeconds(seconds);
        ++realDone;
    }
    Routine Stepper() {
        // Never finishes by itself, so only cancellation ends it. The count goes up before the
        // wait, which means that starting the routine already adds one.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine ZeroWait() {
        startFrame = engine().time().frameCount;
        co_await WaitSeconds(0.0f);
        resumedFrame = engine().time().frameCount;
    }
    Routine Child() {
        log->Add("child.begin");
        co_await WaitSeconds(0.1f);
        log->Add("child.end");
    }
    // Completes without suspending; co_return is what makes it a coroutine at all.
    Routine Instant() {
        log->Add("instant");
        co_return;
    }
    Routine Parent() {
        log->Add("parent.begin");
        co_await Instant();
        co_await Child();
        log->Add("parent.end");
    }
    // Filled in by the test from StartRoutine's result. StopsItself waits one frame before reading
    // it, because during the start the id has not been returned yet.
    RoutineId selfId = 0;
    Routine StopsItself() {
        co_await NextFrame{};
        StopRoutine(selfId);
        ++steps;  // still runs to the next suspension point
        co_await NextFrame{};
        ++steps;  // never reached
    }
};

Timer* MakeTimer(Engine& engine) { return engine.ActiveScene().CreateGameObject("T")->AddComponent<Timer>(); }

void RunSeconds(Engine& engine, float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.55 s gives 33 frames even if the product
    // falls slightly short.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

}  // namespace

TEST(Routines, ScaledWaitsFollowTimeScaleAndRealWaitsIgnoreIt) {
    // runSeconds counts real time. At scale 2, 0.55 s is 1.1 s of game time, so the scaled wait is
    // over while the real one is not.
    struct Case {
        float timeScale;
        float runSeconds;
        int scaledDone;
        int realDone;
    };
    // Both routines wait one second.
    const Case cases[] = {
        {1.0f, 0.9f, 0, 0}, {1.0f, 1.05f, 1, 1}, {0.0f, 5.0f, 0, 1}, {2.0f, 0.55f, 1, 0}, {2.0f, 1.05f, 1, 1},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps elapsed time and timeScale from carrying over.
        Engine engine;
        Timer* t = MakeTimer(engine);
        engine.time().timeScale = c.timeScale;
        t->StartRoutine(t->Scaled(1.0f));
        t->StartRoutine(t->Real(1.0f));
        RunSeconds(engine, c.runSeconds);
        EXPECT_EQ(t->scaledDone, c.scaledDone) << "scale " << c.timeScale << " after " << c.runSeconds;
        EXPECT_EQ(t->realDone, c.realDone) << "scale " << c.timeScale << " after " << c.runSeconds;
    }
}

TEST(Routines, NeverResumeInTheFrameTheyYielded) {
    Engine engine;
    Timer* t = MakeTimer(engine);
    engine.Frame(kFrame);
    t->StartRoutine(t->ZeroWait());
    // Still the initial value: a wait of zero seconds suspends all the same instead of running on
    // inside StartRoutine.
    EXPECT_EQ(t->resumedFrame, 0);
    engine.Frame(kFrame);
    EXPECT_EQ(t->resumedFrame, t->startFrame + 1);
}

TEST(Routines, StartRunsUpToFirstWaitAndNestedRoutinesResumeTheirCaller) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    Timer* t = MakeTimer(engine);
    t->log = &log;
    const RoutineId id = t->StartRoutine(t->Parent());
    // All three lines appear before any frame runs: Instant hands straight back to Parent, which
    // then stops at Child's wait.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent.begin", "instant", "child.begin"}));
    // The id stands for Parent, which counts as running while it waits for Child.
    EXPECT_TRUE(t->IsRoutineRunning(id));
    RunSeconds(engine, 0.2f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent.begin", "instant", "child.begin", "child.end", "parent.end"}));
    EXPECT_FALSE(t->IsRoutineRunning(id));
}

TEST(Routines, CancelledByDestroyDeactivationAndStop) {
    Engine engine;
    Timer* t = MakeTimer(engine);
    Ref<Timer> ref(t);
    t->StartRoutine(t->Stepper());
    engine.Frame(kFrame);
    // One step from StartRoutine and one from the frame.
    EXPECT_EQ(t->steps, 2);
    engine.Destroy(&t->gameObject());  // destroyed mid-wait: must never resume into freed memory
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(ref.IsAlive());
    // The cancelled routine is also dropped from the scheduler, not merely left unresumed.
    EXPECT_EQ(engine.routines().Count(), 0u);

    Timer* t2 = MakeTimer(engine);
    t2->StartRoutine(t2->Stepper());
    t2->gameObject().SetActive(false);
    engine.Frame(kFrame);
    t2->gameObject().SetActive(true);  // reactivation does not revive it
    engine.Frame(kFrame);
    // The single step is the one made by StartRoutine before the deactivation.
    EXPECT_EQ(t2->steps, 1);

    Timer* t3 = MakeTimer(engine);
    t3->selfId = t3->StartRoutine(t3->StopsItself());
    for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
    EXPECT_EQ(t3->steps, 1);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routines, WaitUntilChecksOncePerFrame) {
    Engine engine;
    class Waiter : public Component {
        BF_COMPONENT(Waiter)
    public:
        bool flag = false;
        int done = 0;
        Routine Run() {
            co_await WaitUntil([this] { return flag; });
            ++done;
        }
    };
    auto* w = engine.ActiveScene().CreateGameObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(w->done, 0);
    w->flag = true;
    // The condition is polled, so setting the flag does nothing until a frame runs.
    engine.Frame(kFrame);
    EXPECT_EQ(w->done, 1);
}

TEST(Routines, CannotStartOnInactiveObject) {
    Engine engine;
    Timer* t = MakeTimer(engine);
    t->gameObject().SetActive(false);
    // Id 0 means nothing was started. Calling Stepper() only creates the routine; its body has not
    // run, as the zero step count shows.
    EXPECT_EQ(t->StartRoutine(t->Stepper()), 0u);
    EXPECT_EQ(t->steps, 0);
}
