#pragma once
// PhysicsWorld: the engine service that owns the Box2D world. Add it before creating physics objects:
//   engine.AddService(std::make_unique<bf::PhysicsWorld>());
//   auto* physics = engine.GetService<bf::PhysicsWorld>();
//
// Each fixed step (PhysicsStep, after the FixedUpdates) it
//   1. pushes Transform poses to the bodies that code moved (and to kinematic and static bodies, and the
//      static bodies of colliders without a Rigidbody2D), rebuilds fixtures whose shape or local pose changed,
//   2. steps Box2D (no damping; solid contacts only between layers that collide),
//   3. writes dynamic bodies' poses back to their Transforms,
//   4. works out the trigger pairs itself and dispatches them.
//
// Trigger pairs. Two colliders form a pair when at least one is a trigger, their objects' layers collide
// (SetLayerCollision), they are not on the same body, not both static (no Rigidbody2D, or a Static one),
// and their shapes overlap. Kinematic and static pairs count (Box2D alone would only pair with dynamic
// bodies). For each pair, every component of both objects hears, with the collider on the other side:
//   OnTriggerEnter2D in the step the pair starts, OnTriggerStay2D in every step it overlaps (that one
//   included, after the enter), OnTriggerExit2D in the step it ends.
// Components hear these even while disabled, but not while their object is inactive. A collider that is
// disabled, destroyed or deactivated while in a pair ends the pair: the exit is delivered at the next
// dispatch (to both sides that are still alive and active) or, if the collider is destroyed before then,
// while its destruction is carried out (then only to objects that are not being destroyed). Events are
// collected first and delivered afterwards, so handlers may destroy, disable or create anything.
//
// Nothing here may be called from inside Box2D's own callbacks (there are none that reach game code).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/LocalShape.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2World;
class b2DynamicTree;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
struct b2Transform;

namespace bf {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units per second squared.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Layer matrix over GameObject::layer 0..31; symmetric; every pair collides by default. Decides both
    // solid contacts and trigger pairs (a changed entry applies to pairs formed afterwards).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // The mask of layers that collide with layer.
    std::uint32_t LayerCollisionMask(int layer) const;

    // Box2D solver iterations.
    int velocityIterations = 8;
    int positionIterations = 3;
    // Whether the overlap queries report triggers.
    bool queriesHitTriggers = true;

    void PhysicsStep(float fixedDt) override;

    // ---- overlap queries ----
    // Colliders on layers in layerMask whose shapes overlap the given one, as the bodies stood after the
    // last step (or where they were made since). Each collider once; results are valid for the current
    // frame only. The query collider itself and colliders on its own body are left out.
    std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, std::uint32_t layerMask = LayerMask::All);
    // A box of full size centred at center, rotated by angle degrees.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask = LayerMask::All);
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = LayerMask::All);
    std::vector<Collider2D*> OverlapPoint(Vec2 point, std::uint32_t layerMask = LayerMask::All);

    // Pushes every Transform pose to its body now (the step does this itself), for queries right after
    // code moved things.
    void SyncTransforms();

    // Number of trigger pairs currently overlapping, and of live colliders and bodies (for tests and tools).
    std::size_t triggerPairCount() const;
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class LayerFilter;

    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Collider2D* a;  // the pair's owner (a trigger)
        Collider2D* b;
    };
    struct PendingExit {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    // ---- used by the components ----
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    // Delivers at once the pending exits that involve c (called while c's destruction is carried out).
    void FlushExitsOf(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    // Re-homes c onto the nearest live Rigidbody2D (or its own static body) if that changed.
    void Reattach(Collider2D& c);

    Rigidbody2D* FindBodyFor(const Collider2D& c) const;
    void Attach(Collider2D& c, Rigidbody2D* rb);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    // Fills scratch with the shape signature of c; returns whether its fixtures must be rebuilt.
    bool ShapeChanged(Collider2D& c);
    void SyncCollider(Collider2D& c);
    void SyncBody(Rigidbody2D& rb, float dt);
    void FinishBody(Rigidbody2D& rb);
    void EndPairs(Collider2D& c);
    void UpdatePairs();
    std::uint32_t NextStamp();
    void Dispatch();
    static std::uint8_t HookOf(EventKind kind);
    void Deliver(EventKind kind, Collider2D* self, Collider2D* other, bool skipDying);
    // Deliver for a stay, unless self's object has said it would do nothing with stays (see
    // Component::HearsTriggerStay) and no handler has run since it said so.
    void DeliverStay(Collider2D* self, Collider2D* other);
    bool LayersCollide(int a, int b) const;
    // Colliders on layers in layerMask whose parts overlap the shape, added to found_.
    void QueryShape(const b2Shape& shape, const b2Transform& xf, const Collider2D* exclude, std::uint32_t layerMask);
    void AppendFound(std::vector<Collider2D*>& out);
    // Everything overlapping a shape given in world coordinates.
    std::vector<Collider2D*> QueryWorldShape(const b2Shape& shape, std::uint32_t layerMask);
    b2DynamicTree& Tree(int layer);
    void AddPart(Collider2D& c, b2FixtureDef& def, const b2Shape& shape);
    void CreateProxies(Collider2D& c);
    void DestroyProxies(Collider2D& c);
    void UpdateProxies(Collider2D& c);
    void RefreshBodyMass(Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerFilter> filter_;
    // Our own broadphase: one tree per layer of every collider's parts, so that pairing and queries visit
    // only the layers they can report.
    std::array<std::unique_ptr<b2DynamicTree>, 32> trees_;
    std::array<std::uint32_t, 32> layerMasks_{};
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::uint32_t nextId_ = 1;
    std::vector<Event> events_;
    std::vector<PendingExit> pendingExits_;
    // Counts trigger handlers run; with quietSelf_, the collider whose object last said it hears no stays
    // and the count then, so its following stays are passed over while nothing has run since.
    std::uint64_t handlersRun_ = 0;
    const Collider2D* quietSelf_ = nullptr;
    std::uint64_t quietAt_ = 0;
    // Scratch buffers.
    std::vector<float> signature_;
    LocalShapeList shapes_;
    std::vector<std::pair<std::uint32_t, Collider2D*>> found_;
    // Pairing scratch, kept between steps so a step allocates nothing once the battle is under way.
    // A part as the pairing reads it: its box and the facts the cheap tests need, side by side in one list.
    struct SweepEntry {
        Vec2 lo, hi;
        Vec2 center;
        float reach;
        float radius;          // the shape's rounding
        Vec2 squareLo, squareHi;  // a square shape's box without its rounding
        const Collider2D::Part* part;
        Collider2D* owner;
        const b2Body* body;
        std::uint32_t ownerId;
        bool trigger, isStatic, circle, square;
    };
    std::vector<const SweepEntry*> candidates_;
    struct SweepLayer {
        std::vector<SweepEntry> entries;
        float widest = 0.0f;  // the widest box in the list
    };
    void BuildSweep();
    void SweepParts(const SweepLayer& l, Vec2 lo, Vec2 hi);
    std::array<SweepLayer, 32> sweep_;
    std::uint32_t sweepLayers_ = 0;  // layers with parts in sweep_
    std::vector<std::uint8_t> kept_;
    std::vector<Collider2D::PairEntry> added_;
    std::vector<Collider2D::PairEntry> now_;
    std::uint32_t stamp_ = 0;
};

}  // namespace bf
