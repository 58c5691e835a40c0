// Emission counts and lifetimes of particle systems, on game time.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace bf {
namespace {

// Steps an engine by hand, so particle counts depend on simulated seconds and not on the wall
// clock. Each test takes a quiet system from Make, sets only what it is about, starts it with
// Play, advances time with Run and reads the live count.
class Particles : public ::testing::Test {
protected:
    ParticleSystem* Make() {
        auto* ps = engine.ActiveScene().CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
        // With no steady emission and a life longer than the runs, the count changes only through
        // what a test sets itself.
        ps->ratePerSecond = 0;
        ps->lifetimeMin = ps->lifetimeMax = 10.0f;
        return ps;
    }
    void Run(float seconds, float step = 0.02f) {
        // The small slack absorbs float error in the summed steps, which could otherwise add a
        // frame: 0.4 s at 0.02 is 20 frames.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.Frame(step);
    }
    Engine engine{42};
};

TEST_F(Particles, ABurstOfNGivesNAndLifetimeEndsThem) {
    ParticleSystem* ps = Make();
    ps->burstCount = 25;
    ps->lifetimeMin = ps->lifetimeMax = 0.5f;
    ps->looping = false;
    ps->duration = 0.1f;
    ps->Play();
    // No frame has run yet, so Play itself must release the burst.
    EXPECT_EQ(ps->particleCount(), 25);
    EXPECT_TRUE(ps->isPlaying());
    Run(0.4f);
    EXPECT_EQ(ps->particleCount(), 25);
    // Brings the total to 0.6 s, past the 0.5 s lifetime.
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());  // a one-shot system finishes by itself
}

// An effect only for the eye leaves the game's draws as they were; an ordinary one takes from them.
TEST_F(Particles, AnOwnGeneratorLeavesTheEnginesSequenceAlone) {
    for (const bool own : {true, false}) {
        Engine reference{7}, played{7};
        auto* ps = played.ActiveScene().CreateGameObject("Puff")->AddComponent<ParticleSystem>();
        ps->ownRandom = own;
        ps->emitRadius = 0.5f;
        ps->Emit(10);
        EXPECT_EQ(ps->particleCount(), 10);
        // Equal seeds give equal next numbers unless emitting drew from the played engine, so one
        // comparison checks both cases.
        EXPECT_EQ(played.random().NextU64() == reference.random().NextU64(), own) << (own ? "own" : "engine's");
    }
}

TEST_F(Particles, ARateOfRForTSecondsGivesAboutRT) {
    ParticleSystem* ps = Make();
    ps->ratePerSecond = 30;
    // Well above the expected 30 * 2 = 60, so the rate decides the count and not the cap.
    ps->maxParticles = 1000;
    ps->Play();
    Run(2.0f);
    EXPECT_NEAR(ps->particleCount(), 60, 2);
}

TEST_F(Particles, StopEndsEmissionButNotTheLiveParticles) {
    ParticleSystem* ps = Make();
    ps->ratePerSecond = 50;
    ps->Play();
    Run(1.0f);
    const int alive = ps->particleCount();
    EXPECT_GT(alive, 40);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(1.0f);
    // Exact equality holds because the oldest particle is about 2 s into its 10 s life.
    EXPECT_EQ(ps->particleCount(), alive);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, MaxParticlesCapsAndPausedTimeFreezes) {
    ParticleSystem* ps = Make();
    ps->ratePerSecond = 100;
    ps->maxParticles = 30;
    ps->Play();
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 30);

    ParticleSystem* other = Make();
    other->ratePerSecond = 100;
    other->Play();
    engine.time().timeScale = 0;
    Run(1.0f);
    EXPECT_EQ(other->particleCount(), 0);
}

}  // namespace
}  // namespace bf
