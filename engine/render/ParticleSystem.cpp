/*
 * Emits, moves and draws particles held in one unordered list. Update passes the frame time to
 * Simulate, which ages and moves the live particles first and then calls Emit for the new ones, so
 * these start moving on the next step. Play and Stop only switch emission; Simulate goes on moving
 * what is alive.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/render/Renderer.hpp"

namespace bf {

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    emitTime_ = 0.0f;
    emitBudget_ = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Random& rng = ownRandom ? ownRng_ : engine().random();
    const Vec2 origin = space == SimulationSpace::World ? transform().position() : Vec2{};
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        if (emitRadius > 0) {
            const float a = rng.Range(0.0f, 360.0f);
            // The square root spreads starts evenly over the disc; a plain random distance would
            // crowd them at the centre.
            const float d = emitRadius * std::sqrt(rng.Value());
            p.position += Vec2{d, 0}.Rotated(a);
        }
        const float angle = direction + rng.Range(-spread * 0.5f, spread * 0.5f);
        p.velocity = Vec2{rng.Range(speedMin, speedMax), 0}.Rotated(angle);
        p.age = 0;
        // The lower limit keeps Draw's division by the lifetime defined.
        p.lifetime = std::max(1e-3f, rng.Range(lifetimeMin, lifetimeMax));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move; the dead are swapped out (order does not matter for drawing).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this place and i stays put, so it is handled in this same
            // step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        float span = dt;
        if (!looping) {
            // A step that runs past the duration emits only for the part within it.
            span = std::min(dt, std::max(0.0f, duration - emitTime_));
        }
        emitTime_ += dt;
        emitBudget_ += ratePerSecond * span;
        // At 10 per second, a step of 0.25 owes 2.5: two are emitted and 0.5 is carried over, so
        // the next step emits three. Particles refused at maxParticles are not owed later.
        const int n = static_cast<int>(emitBudget_);
        emitBudget_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (!looping && emitTime_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-shot system has finished
}

void ParticleSystem::Draw(Renderer& r, const RenderContext& context) {
    if (particles_.empty()) return;
    if (space == SimulationSpace::World) {
        r.SetTransform(context.worldToScreen);
    } else {
        // Local particles move, turn and scale with the object.
        r.SetTransform(context.objectToScreen);
    }
    for (const Particle& p : particles_) {
        // Below 1, because Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        const Color c = Color::Lerp(startColor, endColor, t) * tint;
        const float size = math::Lerp(startSize, endSize, t);
        if (size <= 0 || c.a <= 0) continue;
        if (shape == ParticleShape::Circle) {
            r.FillCircle(p.position, size * 0.5f, c);
        } else {
            r.FillRect({p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size}, c);
        }
    }
}

}  // namespace bf
