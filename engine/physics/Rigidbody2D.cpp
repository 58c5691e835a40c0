/*
 * Keeps a body's settings in the component and mirrors them onto a Box2D body while one exists.
 * Enabling registers the component with the PhysicsWorld service, while disabling or destroying it
 * unregisters it. Most setters store their value first and then touch the body only if body_ is
 * set, so they work in either state. Getters for velocity and pose read the live body, falling
 * back to the pending values or the Transform.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace bf {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which then counts as dynamic.
    return b2_dynamicBody;
}
}  // namespace

// The runtime members fall back to their defaults, so a copy starts with null world_ and body_.
// Sharing those pointers would let the copy's destructor unregister a body it doesn't own.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      constraints_(other.constraints_) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (world_) return;
    if (auto* world = engine().GetService<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {}

// Called by the world once the body exists, and by the setters.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(type_));
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(fixedRotation());
    // Must come last: Box2D recomputes mass from the fixtures when the type or fixed rotation
    // changes, which would overwrite mass_.
    RefreshMass();
}

void Rigidbody2D::RefreshMass() {
    if (world_) world_->RefreshBodyMass(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    // Stored before ApplySettings, which reads type_.
    type_ = type;
    if (body_) {
        ApplySettings();
        body_->SetAwake(true);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    // With only X frozen, a request for (3, 2) reaches the body as (0, 2).
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
    body_->SetLinearVelocity({v.x, v.y});
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return pendingAngular_;
    return body_->GetAngularVelocity() * math::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngular_ = degreesPerSecond;
        return;
    }
    if (fixedRotation()) return;
    body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses become 0.0001, keeping mass_ positive.
    mass_ = std::max(mass, 1e-4f);
    RefreshMass();
}

void Rigidbody2D::SetConstraints(unsigned flags) {
    // Only axes not frozen before are captured below. Going from X to X and Y gives just Y here,
    // so the X coordinate already held stays put.
    const unsigned newly = flags & ~constraints_;
    constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
    if (!body_) return;
    const b2Vec2 p = body_->GetPosition();
    if (newly & RigidbodyConstraints2D::FreezePositionX) frozenPos_.x = p.x;
    if (newly & RigidbodyConstraints2D::FreezePositionY) frozenPos_.y = p.y;
    b2Vec2 v = body_->GetLinearVelocity();
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
    body_->SetLinearVelocity(v);
    if (body_->IsFixedRotation() != fixedRotation()) {
        body_->SetFixedRotation(fixedRotation());
        RefreshMass();
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    // Changes the rotation bit alone, leaving frozen axes as they were.
    SetConstraints(fixed ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                         : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!body_) {
        transform().SetPosition(worldPosition);
        return;
    }
    // Only records the target, so a later call before the step uses it replaces the earlier one.
    // Without a body the Transform jumps at once.
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().rotation();
    return body_->GetAngle() * math::Rad2Deg;
}

}  // namespace bf
