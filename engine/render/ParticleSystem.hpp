#pragma once
// A particle emitter, advanced on scaled game time in Update (a paused game freezes it) and drawn as
// circles or squares. Randomness comes from the engine's generator, so a fixed seed repeats the effect; an
// effect that is only for the eye (ownRandom) draws from a generator of its own instead, so showing it
// changes nothing that the game's draws decide.
//
// Play() starts emitting: burstCount particles at once, then ratePerSecond continuously, for `duration`
// seconds (forever when looping). Stop() ends emission; live particles finish their lives. Clear() removes
// them. isPlaying() is true from Play() until Stop(), or, for a one-shot system, until its duration is over
// and its last particle has died.
//
// Units: world units, seconds, degrees (direction 90 = up). In world space, particles stay where they were
// emitted when the object moves; in local space they move with it.
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/render/Renderable.hpp"

namespace bf {

enum class ParticleShape { Circle, Square };
enum class SimulationSpace { World, Local };

class ParticleSystem : public Renderable {
    BF_COMPONENT(ParticleSystem)
public:
    ParticleSystem() { sortingLayer = "Effects"; }

    // ---- emission ----
    bool playOnAwake = false;
    bool ownRandom = false;  // draw from the system's own generator, leaving the engine's sequence alone
    bool looping = true;
    float duration = 1.0f;        // seconds of emission for a non-looping system
    float ratePerSecond = 10.0f;
    int burstCount = 0;           // emitted at Play()
    int maxParticles = 200;       // emission stops while this many are alive
    float emitRadius = 0.0f;      // particles start anywhere in this disc around the emitter

    // ---- each particle ----
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;  // world units per second
    float direction = 90.0f;                 // degrees, counter-clockwise from +x
    float spread = 360.0f;                   // degrees; directions fall within direction ± spread / 2
    Vec2 gravity{0.0f, 0.0f};                // world units per second squared
    float startSize = 0.2f, endSize = 0.0f;  // diameter, world units, over life
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    ParticleShape shape = ParticleShape::Circle;
    SimulationSpace space = SimulationSpace::World;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    // Emits count particles now (also when stopped).
    void Emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Draw(Renderer& renderer, const RenderContext& context) override;

    // Advances the simulation by dt seconds (Update calls it with the scaled frame time).
    void Simulate(float dt);

private:
    struct Particle {
        Vec2 position;  // world or local, by `space`
        Vec2 velocity;
        float age;
        float lifetime;
    };
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float emitTime_ = 0.0f;    // seconds since Play
    float emitBudget_ = 0.0f;  // fractional particles owed by the rate
    Random ownRng_;            // with ownRandom
};

}  // namespace bf
