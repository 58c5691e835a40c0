#pragma once
// Rigidbody2D: a Box2D body driven by (and driving) its object's Transform. Colliders on the object and its
// children attach to it. The body exists while the component is enabled and its object active.
//
// Each physics step the world pushes the Transform's pose to the body when code moved it (or for
// kinematic and static bodies), steps, and writes dynamic bodies' poses back to the Transform. There is
// no damping: a dynamic body under gravity follows Box2D's semi-implicit Euler integration.
//
// Settings made before the body exists are kept and applied when it is made. Copies (Instantiate) take the
// settings only, never the body or its velocity.
#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2Body;

namespace bf {

class PhysicsWorld;

class Rigidbody2D final : public Component {
    BF_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // Linear velocity in units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Kilograms (> 0); the centre of mass follows the colliders.
    float mass() const { return mass_; }
    void SetMass(float mass);

    // RigidbodyConstraints2D flags. A frozen axis keeps the coordinate it has when frozen (or where code
    // last put it) and has no velocity along it.
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned flags);
    bool fixedRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFixedRotation(bool fixed);

    // Force over the next step (Force) or an instant impulse (Impulse), at the centre of mass. Dynamic only;
    // ignored while there is no body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    // Moves the body to the world position during the next physics step (sweeping through contacts),
    // then leaves it there with its previous velocity.
    void MovePosition(Vec2 worldPosition);

    // The body's pose (the Transform's when there is no body).
    Vec2 position() const;
    float rotation() const;  // degrees
    bool hasBody() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void ApplySettings();
    void RefreshMass();

    // Settings (copied).
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    unsigned constraints_ = RigidbodyConstraints2D::None;

    // Runtime (never copied).
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;
    Vec2 syncedPos_{};        // Transform pose as last written or read by the world
    float syncedRot_ = 0.0f;
    Vec2 bodyPosBefore_{};    // body pose right before the Box2D step
    float bodyAngleBefore_ = 0.0f;
    Vec2 frozenPos_{};        // coordinates held by the position constraints
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
    Vec2 pendingVelocity_{};  // set before the body existed
    float pendingAngular_ = 0.0f;
};

}  // namespace bf
