#pragma once
// Collider2D: the common base of the 2D colliders (BoxCollider2D, CircleCollider2D, CapsuleCollider2D).
//
// While the collider is enabled and its object is active it is part of the engine's PhysicsWorld: on the
// body of the nearest live Rigidbody2D on its object or a parent, or else on a static body of its own that
// follows its Transform. Solid colliders are Box2D fixtures; triggers are shapes the world tests itself. The fixtures are made in OnEnable and removed in OnDisable;
// the Transform's lossyScale applies to the shape. Changes to the public fields (size, offset, isTrigger,
// ...) and to the local pose relative to the body take effect at the next physics step.
//
// A trigger (isTrigger) takes no part in contacts or mass; instead every component of its object, and of the
// object of each collider it overlaps, hears OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D after
// each physics step (see PhysicsWorld for the exact rules).
//
// Without a PhysicsWorld service in the engine a collider is inert (bounds() and OverlapPoint still work).
// Copies (Instantiate) take the settings only and build their own fixtures when they are enabled.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/LocalShape.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/WorldShape.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace bf {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D() = default;
    // Copies the settings; the copy has no fixtures until it is enabled.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset{};            // centre of the shape in the object's local space
    float density = 1.0f;     // kg per square unit, for the body's centre of mass
    float friction = 0.4f;
    float bounciness = 0.0f;  // restitution, 0..1

    // The Rigidbody2D whose body carries this collider, or null when it is static on its own.
    // Valid for the current frame.
    Rigidbody2D* attachedRigidbody() const { return rb_; }
    // World-space box around the shape at the Transform's current pose.
    Bounds bounds() const;
    // Whether the world point lies inside the shape (false while disabled or inactive).
    bool OverlapPoint(Vec2 worldPoint) const;

    // Lifecycle: subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The outline in the object's local space (offset included, scale not yet applied).
    virtual void BuildShapes(LocalShapeList& out) const = 0;

    // ---- records of the PhysicsWorld (not for game code) ----
    struct PairEntry {
        std::uint32_t id;
        Collider2D* other;
    };
    // One shape and its proxy in the world's tree for this collider's layer. Solid parts are Box2D
    // fixtures; trigger parts are shapes the world owns and tests itself (Box2D never sees them).
    struct Part {
        b2Fixture* fixture = nullptr;  // solid only
        b2Shape* shape = nullptr;      // the fixture's shape, or the owned trigger shape
        std::int32_t proxy = -1;
        Vec2 lo{}, hi{};  // tight world box as of the last update
        Vec2 center{};    // world circle around the shape as of the last update
        float reach = 0.0f;
        Vec2 localCenter{};  // that circle's centre in the body's frame (a polygon's centroid)
        bool circle = false; // the shape is a circle (its bounding circle is exact)
        Collider2D* owner = nullptr;
        // The owner's pairing facts, copied here so that pairing reads only the parts it finds.
        const b2Body* body = nullptr;
        std::uint32_t ownerId = 0;
        bool trigger = false;
        bool isStatic = false;
        physics_detail::WorldShape world;  // the shape in world space as of the last update
    };


private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // ---- state owned by the PhysicsWorld while registered (never copied) ----
    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;      // world-wide id while registered, 0 otherwise
    int index_ = -1;            // slot in the world's list
    Rigidbody2D* rb_ = nullptr; // body owner, or null for an own static body
    b2Body* body_ = nullptr;    // the body carrying the fixtures
    b2Body* ownBody_ = nullptr; // own static body (when rb_ is null)
    std::vector<Part> parts_;
    int layer_ = 0;                 // layer the proxies were filed under
    std::vector<float> signature_;  // what the fixtures were built from
    Vec2 poseAt_{};                 // own body: Transform pose it was placed at
    float rotationAt_ = 0.0f;
    bool trigger_ = false;          // isTrigger as built
    bool static_ = true;            // no body or a static one
    // Trigger pairs: owned_ are the pairs this collider reports (sorted by id), heldBy_ the colliders whose
    // owned_ lists hold this one.
    std::vector<PairEntry> owned_;
    std::vector<Collider2D*> heldBy_;
    // Pairing scratch: the world's stamp when this collider was last seen as a partner, and its slot then.
    std::uint32_t pairStamp_ = 0;
    std::uint32_t pairSlot_ = 0;
    std::uint32_t newStamp_ = 0;
};

}  // namespace bf
