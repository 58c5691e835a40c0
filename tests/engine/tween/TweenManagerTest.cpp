/*
 * Runs tweens and sequences inside a real Engine at a fixed step and checks the values they write,
 * when they complete and what killing them does. The fixture owns the engine and registers a
 * TweenManager on it. A test creates its objects, configures its tweens, advances with Run or
 * Frames, and compares the result with interpolation worked out by hand. Callbacks capture test
 * locals by reference, so those locals must outlive the frames in which the callbacks can run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/tween/TweenManager.hpp"

namespace bf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component whose colour and fill the tests animate through getters and setters, as the UI will.
class Swatch : public Component {
    BF_COMPONENT(Swatch)
public:
    Color color = Color::White();
    float fill = 0.0f;
    // Counts the setter calls made through TweenTest::Fill, which shows that a tween wrote nothing
    // even where the value alone could not tell.
    int writes = 0;
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Frames for `seconds` of real time at 60 frames a second.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    GameObject* Make(const char* name, Transform* parent = nullptr) {
        return engine.ActiveScene().CreateGameObject(name, parent);
    }
    Tween Fill(Swatch& s, float to, float duration) {
        // Both lambdas outlive this call, so they copy a pointer to the component, which must stay
        // valid for as long as the tween calls them.
        Swatch* p = &s;
        return tweens.To(
            s, [p] { return p->fill; },
            [p](float v) {
                p->fill = v;
                ++p->writes;
            },
            to, duration);
    }

    // Declared before the reference below because members are initialised in declaration order,
    // and AddService needs a constructed engine.
    Engine engine;
    TweenManager& tweens = engine.AddService(std::make_unique<TweenManager>(engine));
};

TEST_F(TweenTest, MoveReachesItsWorldEndExactlyAndCompletesOnce) {
    GameObject* parent = Make("Parent");
    parent->transform().localPosition = {10.0f, -1.0f};
    GameObject* box = Make("Box", &parent->transform());
    // With the parent at (10, -1) this is local (-8.7, -1.7), so a tween that mixed up world and
    // local values would miss its end.
    box->transform().SetPosition({1.3f, -2.7f});
    const Vec2 end{5.1f, 0.7f};

    int completions = 0;
    Vec2 seenAtComplete{};
    Transform& t = box->transform();
    Tween move = tweens.Move(t, end, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        seenAtComplete = t.position();
    });

    // 15 frames, half of the linear tween: the box should be at (3.2, -1.0) in world space.
    Run(0.25f);
    EXPECT_NEAR(t.position().x, (1.3f + 5.1f) / 2, 1e-3f);
    EXPECT_NEAR(t.position().y, (-2.7f + 0.7f) / 2, 1e-3f);
    EXPECT_TRUE(move.IsActive());

    Run(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(t.position().x, end.x, 1e-5f);  // world, through the parent's offset
    EXPECT_NEAR(t.position().y, end.y, 1e-5f);
    EXPECT_EQ(seenAtComplete, t.position());  // the end value is in place before OnComplete

    // Moved by hand after the end, so that a late write from the finished tween would show.
    t.localPosition = {0.0f, 0.0f};
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localPosition, (Vec2{0.0f, 0.0f}));  // a finished tween writes nothing more
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LocalEndValuesAreExact) {
    Transform& t = Make("Box")->transform();
    t.localScale = {0.3f, 0.3f};
    Swatch& s = *Make("Swatch")->AddComponent<Swatch>();
    s.color = Color::Hex(0x336699);
    Swatch* sp = &s;

    // These curves overshoot, bounce or wind far round, yet the comparisons below are exact. The
    // last write has to be the end value itself, since start + (end - start) * 1 can round in
    // float.
    tweens.LocalMove(t, {0.1f, 0.7f}, 0.4f).SetEase(Ease::OutElastic);
    tweens.Scale(t, 1.7f, 0.4f).SetEase(Ease::OutBack);
    tweens.LocalRotate(t, -810.0f, 0.4f).SetEase(Ease::InOutQuint);  // not wrapped
    tweens.To(
        s, [sp] { return sp->color; }, [sp](Color c) { sp->color = c; }, Color{0.9f, 0.1f, 0.3f, 0.7f}, 0.4f);
    Fill(s, 0.35f, 0.4f).SetEase(Ease::InBounce);
    // 30 frames against tweens of 24, so all five have ended whatever the rounding of the summed
    // frame times.
    Run(0.5f);

    EXPECT_EQ(t.localPosition, (Vec2{0.1f, 0.7f}));
    EXPECT_EQ(t.localScale, (Vec2{1.7f, 1.7f}));
    EXPECT_EQ(t.localRotation, -810.0f);
    EXPECT_EQ(s.color, (Color{0.9f, 0.1f, 0.3f, 0.7f}));
    EXPECT_EQ(s.fill, 0.35f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
    Swatch& s = *Make("Swatch")->AddComponent<Swatch>();
    Swatch* sp = &s;
    tweens
        .Fade(
            s, [sp] { return sp->color; }, [sp](Color c) { sp->color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(s.color.a, 0.5f, 1e-3f);
    // The fade has to read the colour again for each write and replace only its alpha. A colour
    // remembered from the start would bring the old white back.
    s.color = Color{0.2f, 0.4f, 0.6f, s.color.a};  // someone else recolours it meanwhile
    Run(0.5f);
    EXPECT_EQ(s.color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform& t = Make("Box")->transform();
    Tween move = tweens.LocalMoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    t.localPosition.x = 4.0f;  // moved during the delay: the tween starts from here
    Run(0.5f);                 // 0.25 s into the tween
    // Half of the way from 4 to 10. One frame moves x by 6 / 30 = 0.2, so the tolerance would
    // catch a start that is a single frame late.
    EXPECT_NEAR(t.localPosition.x, 7.0f, 0.05f);
    // Frame 57 of the 60 that delay and tween take together; the three frames after it finish the
    // move.
    Run(0.2f);
    EXPECT_TRUE(move.IsActive());
    Run(0.05f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t.localPosition.x, 10.0f);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleAndRealTimeTweensIgnoreIt) {
    Transform& game = Make("Game")->transform();
    Transform& real = Make("Real")->transform();
    Tween gameMove = tweens.LocalMoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween realMove = tweens.LocalMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();

    engine.time().timeScale = 0.0f;  // paused: menus still animate
    Run(1.0f);
    EXPECT_EQ(game.localPosition.x, 0.0f);
    EXPECT_TRUE(gameMove.IsActive());
    EXPECT_EQ(real.localPosition.x, 1.0f);
    EXPECT_FALSE(realMove.IsActive());

    // Each frame now counts as 1/30 s of game time, so the game tween, still at zero after the
    // pause, needs 30 frames. The real-time one covers 30 of its 60 in the same span.
    engine.time().timeScale = 2.0f;
    realMove = tweens.LocalMoveX(real, 0.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Frames(29);
    EXPECT_TRUE(gameMove.IsActive());
    EXPECT_NEAR(game.localPosition.x, 29.0f / 30.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(gameMove.IsActive());  // one game second in half a real second
    EXPECT_EQ(game.localPosition.x, 1.0f);
    EXPECT_NEAR(real.localPosition.x, 0.5f, 1e-3f);
    EXPECT_TRUE(realMove.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastOne) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at06;   // value 0.6 s in (the second play, 0.1 s into it)
        float final;  // value once done
        float doneAfter;
    };
    // At 0.6 s the second play is a fifth done: 0.2 * 10 = 2 on a restart, 10 - 2 = 8 on a yoyo
    // running back. An even number of yoyo plays ends on the start value, an odd number on the end
    // value.
    const Case cases[] = {
        {"restart x3", 3, LoopType::Restart, 2.0f, 10.0f, 1.5f},
        {"yoyo x2", 2, LoopType::Yoyo, 8.0f, 0.0f, 1.0f},
        {"yoyo x3", 3, LoopType::Yoyo, 8.0f, 10.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swatch& s = *Make("Swatch")->AddComponent<Swatch>();
        int completions = 0;
        Tween tw =
            Fill(s, 10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Run(0.6f);
        EXPECT_NEAR(s.fill, c.at06, 1e-3f);
        // Stops one frame short of the end. For 1.5 s that is 36 + 53 = 89 of 90 frames, so the
        // single frame below must be the one that completes.
        Run(c.doneAfter - 0.6f - kFrame);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(s.fill, c.final);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Swatch& s = *Make("Swatch")->AddComponent<Swatch>();
    int completions = 0;
    Tween tw =
        Fill(s, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Run(10.25f);  // 20 plays and a half: on the way up again
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(s.fill, 0.5f, 1e-2f);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RelativeEndsAreOffsetsAndFromSetsTheStartAtOnce) {
    Transform& t = Make("Wheel")->transform();
    t.localRotation = 30.0f;
    t.localPosition = {2.0f, 1.0f};
    // The offset is -855 degrees, more than two full turns; from 30 it must end at -825 without
    // being wrapped into one turn.
    tweens.Rotate(t, -(720.0f + 45.0f * 3), 1.0f).SetRelative().SetEase(Ease::InOutQuint);
    // Only x is offset, from 2 to 5, while y keeps its 1.
    tweens.MoveX(t, 3.0f, 1.0f).SetRelative();
    Tween grow = tweens.Scale(t, 1.0f, 0.5f).From(Vec2{0.0f, 0.0f}).SetEase(Ease::OutBack);
    EXPECT_EQ(t.localScale, (Vec2{0.0f, 0.0f}));  // before any frame
    grow.From(2.0f);                              // wrong value type for a scale: ignored
    EXPECT_EQ(t.localScale, (Vec2{0.0f, 0.0f}));

    Run(1.0f);
    EXPECT_EQ(t.localRotation, 30.0f - 855.0f);
    EXPECT_EQ(t.localPosition, (Vec2{5.0f, 1.0f}));
    EXPECT_EQ(t.localScale, (Vec2{1.0f, 1.0f}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Swatch& a = *Make("A")->AddComponent<Swatch>();
    Swatch& b = *Make("B")->AddComponent<Swatch>();
    int aDone = 0, bDone = 0;
    float bAtComplete = -1.0f;
    Tween ta = Fill(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    // The delay is far longer than the run below, so this tween is still waiting when it is
    // killed.
    Tween tb = Fill(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(5.0f).OnComplete([&] {
        ++bDone;
        bAtComplete = b.fill;
    });
    Run(0.5f);
    ta.Kill();
    // Completing happens inside the call: the end value is written and OnComplete runs before Kill
    // returns, with no frame in between.
    tb.Kill(true);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_NEAR(a.fill, 0.5f, 1e-3f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b.fill, 1.0f);  // completed before it had even started
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(bAtComplete, 1.0f);
    // A plain Kill leaves the value where the last frame put it, and later frames must not touch
    // it.
    const float aStopped = a.fill;
    Run(1.0f);
    EXPECT_EQ(a.fill, aStopped);
    EXPECT_EQ(bDone, 1);
    tb.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatTargetsTweens) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    Tween moveA = tweens.LocalMoveX(a, 10.0f, 1.0f);
    Tween scaleA = tweens.Scale(a, 3.0f, 1.0f);
    Tween moveB = tweens.LocalMoveX(b, 10.0f, 1.0f);
    Sequence withA = tweens.CreateSequence();
    withA.AppendInterval(0.2f).Append(tweens.LocalMoveY(a, 5.0f, 1.0f));
    Run(0.5f);

    const Vec2 aScale = a.localScale;
    // Three are moveA, scaleA and the sequence: the sequence and the step inside it add only one
    // to the count between them.
    EXPECT_EQ(tweens.KillTweensOf(a), 3);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_FALSE(withA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    Run(1.0f);
    EXPECT_EQ(a.localScale, aScale);
    EXPECT_LT(a.localPosition.x, 10.0f);
    EXPECT_EQ(b.localPosition.x, 10.0f);

    int done = 0;
    // The object can be animated again after its tweens were killed. With true as the second
    // argument the new tween jumps to its end and reports it.
    tweens.LocalMoveX(a, -4.0f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(tweens.KillTweensOf(a, true), 1);
    EXPECT_EQ(a.localPosition.x, -4.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.KillTweensOf(a), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsKilledSilently) {
    GameObject* go = Make("Doomed");
    Swatch& s = *go->AddComponent<Swatch>();
    int completions = 0;
    Tween fill = Fill(s, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween move = tweens.LocalMove(go->transform(), {3.0f, 3.0f}, 1.0f).OnComplete([&] { ++completions; });
    Sequence seq = tweens.CreateSequence();
    // The appended callback has no target of its own, yet it must not run either once the step
    // before it has lost its object.
    seq.Append(tweens.LocalMoveY(go->transform(), 1.0f, 0.5f)).AppendCallback([&] { ++completions; });
    int writesSeen = 0;
    Swatch* sp = &s;
    // The callback reads the component through a pointer, so it must not be called once the
    // component is gone.
    Tween probe = Fill(s, 1.0f, 1.0f).OnUpdate([&] { writesSeen = sp->writes; });
    Run(0.2f);
    EXPECT_GT(writesSeen, 0);

    // Destroy only marks the object, and the tweens are expected to be dead a few frames later
    // without a Kill call from here.
    engine.Destroy(go);
    Frames(1);  // the destruction is carried out at the end of this frame
    Frames(2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(probe.IsActive());
    Run(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyedComponentTargetKillsOnlyItsTweens) {
    GameObject* go = Make("Box");
    Swatch& s = *go->AddComponent<Swatch>();
    Tween fill = Fill(s, 1.0f, 1.0f);
    Tween move = tweens.LocalMoveX(go->transform(), 1.0f, 1.0f);
    // Only the component goes. The object and its Transform live on, so the move that targets the
    // Transform must keep running.
    engine.Destroy(&s);
    Frames(2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartNewTweensAndKillOthers) {
    Swatch& icon = *Make("CoinIcon")->AddComponent<Swatch>();
    Swatch* ip = &icon;
    auto colorOf = [this, ip](Color to, float duration) {
        return tweens
            .To(
                *ip, [ip] { return ip->color; }, [ip](Color c) { ip->color = c; }, to, duration)
            .SetEase(Ease::Linear);
    };
    Swatch& other = *Make("Other")->AddComponent<Swatch>();
    int otherDone = 0;
    Tween victim = Fill(other, 1.0f, 1.0f).OnComplete([&] { ++otherDone; });

    // Red over 0.2 s, then back to white over 0.2 s; the first ending also kills the victim.
    bool backDone = false;
    // Declared out here so that the handle of the tween started inside the callback can still be
    // checked after the callback has returned.
    Tween back;
    colorOf(Color{1, 0, 0, 1}, 0.2f).OnComplete([&] {
        victim.Kill();
        back = colorOf(Color::White(), 0.2f).OnComplete([&] { backDone = true; });
    });
    // The first tween ends on the last of these 12 frames and starts the second in its callback.
    // The colour is still exactly red below, so the new tween must not have moved it within that
    // frame.
    Run(0.2f);
    EXPECT_EQ(icon.color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(back.IsActive());
    EXPECT_FALSE(victim.IsActive());
    const int victimWrites = other.writes;
    // Three frames more than the second tween needs.
    Run(0.25f);
    EXPECT_TRUE(backDone);
    EXPECT_EQ(icon.color, Color::White());
    EXPECT_EQ(other.writes, victimWrites);
    EXPECT_EQ(otherDone, 0);
}

TEST_F(TweenTest, ACallbackMayKillLaterTweensOfTheSameFrameAndItself) {
    Swatch& a = *Make("A")->AddComponent<Swatch>();
    Swatch& b = *Make("B")->AddComponent<Swatch>();
    int aDone = 0;
    // Both handles are empty at first and captured by reference below. They are filled in before
    // the first frame, so the callback finds the real tweens.
    Tween tb;
    Tween ta;
    ta = Fill(a, 1.0f, 1.0f)
             .OnUpdate([&] {
                 if (a.fill > 0.3f) {
                     // The callback belongs to the tween it kills, so its captures must stay alive
                     // until it returns; the next line still uses them.
                     ta.Kill();  // itself
                     tb.Kill();  // one that comes after it in this frame
                 }
             })
             .OnComplete([&] { ++aDone; });
    tb = Fill(b, 1.0f, 1.0f);
    int bWritesBefore = 0;
    // Steps frame by frame and notes b's writes before each one. When the loop ends, the note
    // holds the count from just before the frame in which a killed both tweens.
    while (ta.IsActive()) {
        bWritesBefore = b.writes;
        Frames(1);
    }
    EXPECT_EQ(b.writes, bWritesBefore);  // b was not applied in the frame that killed it
    EXPECT_FALSE(tb.IsActive());
    Run(1.0f);
    EXPECT_EQ(aDone, 0);
}

TEST_F(TweenTest, SequencePlaysItsStepsInOrderFromWhereThePreviousEnded) {
    Transform& t = Make("Button")->transform();
    Transform& other = Make("Badge")->transform();
    std::vector<float> callbackTimes;
    int done = 0;
    Sequence seq = tweens.CreateSequence();
    // The timeline is: both first tweens from 0 to 0.1 s, the second scale from 0.1 to 0.3, the
    // interval to 0.6 and the appended callback at 0.6. Join and InsertCallback place their steps
    // within that span and do not lengthen it.
    seq.Append(tweens.Scale(t, 1.2f, 0.1f).SetEase(Ease::Linear))
        .Join(tweens.LocalMoveX(other, 2.0f, 0.1f).SetEase(Ease::Linear))
        .Append(tweens.Scale(t, 1.0f, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.3f)
        .AppendCallback([&] { callbackTimes.push_back(static_cast<float>(engine.time().time)); })
        .InsertCallback(0.05f, [&] { callbackTimes.push_back(static_cast<float>(engine.time().time)); })
        .OnComplete([&] { ++done; });
    EXPECT_NEAR(seq.Duration(), 0.6f, 1e-5f);

    // Three frames, half of the first step: 1.0 + 0.2 / 2 = 1.1.
    Run(0.05f);
    EXPECT_NEAR(t.localScale.x, 1.1f, 1e-3f);
    EXPECT_NEAR(other.localPosition.x, 1.0f, 1e-3f);  // joined: runs alongside
    Run(0.1f);                                        // 0.05 s into the second step, which began at 1.2
    EXPECT_NEAR(t.localScale.x, 1.15f, 1e-3f);
    EXPECT_EQ(other.localPosition.x, 2.0f);
    // 0.35 s in all, inside the interval: the scales are done, but the sequence must not complete
    // while time remains.
    Run(0.2f);
    EXPECT_EQ(t.localScale, (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(done, 0);
    Run(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
    // An assertion that stops the test, because the next lines index the vector.
    ASSERT_EQ(callbackTimes.size(), 2u);
    // The inserted callback was added last but is due first, so it comes first in the list.
    // Callbacks run on frame boundaries, hence the tolerance of one frame.
    EXPECT_NEAR(callbackTimes[0], 0.05f, kFrame);
    EXPECT_NEAR(callbackTimes[1], 0.6f, kFrame);
    Run(0.5f);
    EXPECT_EQ(callbackTimes.size(), 2u);
}

TEST_F(TweenTest, SequenceLoopsReplayFromTheStartOnRealTime) {
    Transform& notice = Make("Notice")->transform();
    notice.localPosition = {0.0f, 1000.0f};
    int arrivals = 0;
    Sequence seq = tweens.CreateSequence(&notice);
    // One loop lasts 0.5 + 1.0 + 0.5 = 2 s, with the callback half a second into it.
    seq.Append(tweens.LocalMoveY(notice, 300.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++arrivals; })
        .AppendInterval(1.0f)
        .Append(tweens.LocalMoveY(notice, 1000.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .SetRealTime();
    // Game time stands still from here on, so any movement below comes from real time.
    engine.time().timeScale = 0.0f;
    Run(0.25f);
    // Halfway from 1000 down to 300.
    EXPECT_NEAR(notice.localPosition.y, 650.0f, 1.0f);
    Run(2.0f);  // into the second loop, which starts again from 1000
    // At 2.25 s the second loop has not reached its callback yet, which is due at 2.5 s.
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(notice.localPosition.y, 650.0f, 1.0f);
    Run(1.75f);
    EXPECT_EQ(arrivals, 2);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(notice.localPosition.y, 1000.0f);
}

TEST_F(TweenTest, KillingASequenceWithCompleteFinishesItsStepsAndCallbacks) {
    Transform& t = Make("Popup")->transform();
    int steps = 0, done = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.Scale(t, 0.0f, 0.3f).OnComplete([&] { ++steps; }))
        .AppendCallback([&] { ++steps; })
        .OnComplete([&] { ++done; });
    Frames(2);
    seq.Kill(true);
    EXPECT_EQ(t.localScale, (Vec2{0.0f, 0.0f}));
    // One from the inner tween's own OnComplete and one from the appended callback; both run
    // although only two frames of the 0.3 s step were played.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirManagerSafely) {
    Tween kept;
    {
        Engine other;
        auto& m = other.AddService(std::make_unique<TweenManager>(other));
        GameObject* go = other.ActiveScene().CreateGameObject("Box");
        kept = m.LocalMoveX(go->transform(), 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    // On a dead handle the setters must still return something to chain on, and neither they nor
    // Kill may reach into the destroyed manager.
    kept.SetDuration(2.0f).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(Tween{}.IsActive());
}

}  // namespace
}  // namespace bf
