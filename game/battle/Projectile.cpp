/*
 * The target and shooter have to be set before launch. Start takes the damage and schedules the
 * removal, then Launch waits a frame, sets the body's velocity once and raises the flags that let
 * Update work. From there physics carries the body, while Update turns it along its path and
 * watches for an overshoot. The flight ends in a hit, in StickInGround or at the time limit.
 */
#include "game/battle/Projectile.hpp"

#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/MapManager.hpp"
#include "game/core/MainModel.hpp"

namespace {
// A straight shot when the arc has no real speed.
constexpr float STRAIGHT_SHOT_SPEED = 12.0f;
}  // namespace

void Projectile::SetTarget(bf::GameObject* target) {
    m_target = target;
    // A null target leaves the old position. This point decides the side and the overshoot, while
    // Launch reads the target's position again for the aim.
    if (target) targetPos = target->transform().position() + bf::Vec2{0.0f, 0.5f};
}

void Projectile::SetParent(CharacterController2D* pr) { parent = pr; }

std::optional<bf::Vec2> Projectile::LaunchVelocity(bf::Vec2 shooter, bf::Vec2 from, bf::Vec2 aim, float g) {
    // The elevation: the angle at the shooter between the horizontal towards the aim and the line to it.
    const bf::Vec2 level{aim.x - shooter.x, 0.0f};
    const bf::Vec2 line = aim - shooter;
    float theta = 0.0f;
    const float lengths = level.Length() * line.Length();
    if (lengths >= 1e-15f) {
        // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. The angle
        // comes out unsigned, so an aim below the shooter also launches upwards.
        const float c = std::clamp((level.x * line.x + level.y * line.y) / lengths, -1.0f, 1.0f);
        theta = std::acos(c) * 57.29578f;
    }
    const float dx = aim.x - from.x;
    const float dy = aim.y - from.y;
    const float d = std::fabs(dx);
    if (d < 1e-6f) return std::nullopt;
    const float t = std::tan(theta * 0.017453292f);
    // y(x) = x tan(theta) + g x^2 / (2 v^2) through the aim: v^2 = g d^2 / (2 (dy - d tan(theta))).
    const float v2 = g * d * d / (2.0f * (dy - d * t));
    // With g = -10, shooter (0, 0), shot point (0, 1) and aim (10, 0), the angle is 0 and v2 =
    // -1000 / -2 = 500, a level shot at about 22.4. From (0, 0) the divisor is 0 and the arc is
    // refused.
    if (!std::isfinite(v2) || v2 <= 0.0f) return std::nullopt;
    const float v = std::sqrt(v2);
    // Here v is the horizontal speed; dx / d only gives it its direction.
    return bf::Vec2{v * dx / d, v * t};
}

void Projectile::Start() {
    if (!rb) rb = GetComponent<bf::Rigidbody2D>();
    if (!myCollider) myCollider = GetComponent<bf::Collider2D>();
    if (!mySprite && transform().childCount() > 0) {
        mySprite = transform().GetChild(0)->gameObject().GetComponent<bf::ShapeRenderer>();
    }
    // Copied once, so later changes to the shooter, or its death, do not alter the hit.
    if (CharacterController2D* shooter = parent.Get()) damage = shooter->damage;
    launching = false;
    stop = true;
    if (const MapConfig* map = MapManager::PlayedMap();
        map && map->type == MapType::Fog && engine().random().Range(0, 101) <= 20) {
        // Lost in the fog: it can hit nothing and fades away on its arc.
        lostInFog = true;
        if (auto* c = myCollider.Get()) c->SetEnabled(false);
        if (bf::ShapeRenderer* picture = mySprite.Get()) {
            picture->tint = bf::Color::White();
            if (auto* tweens = engine().GetService<bf::TweenManager>()) {
                tweens->Fade(
                    *picture, [picture] { return picture->tint; }, [picture](bf::Color c) { picture->tint = c; }, 0.0f,
                    2.0f);
            }
        }
    }
    engine().Destroy(&gameObject(), MAX_FLIGHT_SECONDS);
    StartRoutine(Launch());
}

bf::Routine Projectile::Launch() {
    // The target is looked up after this wait, so one destroyed in the meantime removes the
    // projectile instead of launching it.
    co_await bf::NextFrame{};
    bf::GameObject* target = m_target.Get();
    bf::Rigidbody2D* body = rb.Get();
    if (!target || !body || !myCollider) {
        engine().Destroy(&gameObject());
        co_return;
    }
    const CharacterController2D* shooter = parent.Get();
    const bf::Vec2 from = shooter ? shooter->transform().position() : transform().position();
    isTargetOnLeft = from.x > targetPos.x;
    const bf::Vec2 aim = target->transform().position() + bf::Vec2{0.0f, 0.5f};
    const auto* physics = engine().GetService<bf::PhysicsWorld>();
    const float g = physics ? physics->gravity().y * body->gravityScale() : 0.0f;
    if (std::optional<bf::Vec2> v = LaunchVelocity(from, transform().position(), aim, g)) {
        body->SetVelocity(*v);
    } else {
        // Without gravity the straight line really reaches the aim; with it the shot would drop
        // below.
        body->SetGravityScale(0.0f);
        const bf::Vec2 line = aim - transform().position();
        body->SetVelocity(line.Length() > 1e-6f ? line.Normalized() * STRAIGHT_SHOT_SPEED : bf::Vec2{});
    }
    launching = true;
    stop = false;
}

void Projectile::Update() {
    if (!launching || stop) return;
    bf::Rigidbody2D* body = rb.Get();
    if (!body) return;
    const float x = transform().position().x;
    // An arrow flying right towards x = 5 sticks once it reaches 5, one flying left once it is
    // below 5. Bones skip this and rely on a hit or the time limit.
    if (!isBone && (isTargetOnLeft ? x < targetPos.x : x >= targetPos.x)) {
        StickInGround();
        return;
    }
    const bf::Vec2 v = body->velocity();
    // At zero velocity the last angle is kept, since atan2 would turn the picture level.
    if (v.x != 0.0f || v.y != 0.0f) transform().SetRotation(std::atan2(v.y, v.x) * 57.29578f);
}

void Projectile::StickInGround() {
    // An arrow lost in the fog keeps its faded picture, so it does not reappear in the ground.
    if (bf::GameObject* stuck = noHeadSprite.Get(); stuck && !lostInFog) {
        stuck->SetActive(true);
        if (bf::ShapeRenderer* picture = mySprite.Get()) picture->gameObject().SetActive(false);
    }
    if (bf::Rigidbody2D* body = rb.Get()) {
        body->SetVelocity({});
        body->SetGravityScale(0.0f);
        body->SetConstraints(bf::RigidbodyConstraints2D::FreezeAll);
    }
    // A stuck arrow can no longer hurt a target that walks into it.
    if (auto* c = myCollider.Get()) c->SetEnabled(false);
    launching = false;
    stop = true;
    engine().Destroy(&gameObject(), 3.0f);
}

void Projectile::OnTriggerEnter2D(bf::Collider2D& other) {
    bf::GameObject* target = m_target.Get();
    if (!target || &other.gameObject() != target) return;
    Health* health = target->GetComponent<Health>();
    if (!health || health->healthPoints <= 0.0f) return;
    health->TakeDamage(damage + static_cast<float>(bonusDamage));
    if (health->healthPoints <= 0.0f) {
        // Cleared only if the shooter still aims at this body, so a newer target is not lost.
        if (CharacterController2D* shooter = parent.Get(); shooter && shooter->target.Get() == target) {
            shooter->target.Reset();
        }
    }
    engine().Destroy(&gameObject());
}
