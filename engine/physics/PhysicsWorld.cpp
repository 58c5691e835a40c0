/*
 * Couples registered colliders and rigidbodies to a Box2D world and turns overlaps of triggers
 * into enter, stay and exit calls on components. Solid shapes become Box2D fixtures, while trigger
 * shapes are owned and tested here. A step copies Transform changes into the bodies, runs Box2D,
 * writes the results back, refreshes the world-space parts, pairs the triggers and then calls the
 * handlers. Queries read the same parts through one dynamic tree per layer, so they see poses as
 * of the last step or SyncTransforms. The scratch members signature_, shapes_, found_,
 * candidates_, added_, kept_ and now_ are shared between methods and hold good just until the next
 * use.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/ShapeMath.hpp"

namespace bf {

using physics_detail::Affine2D;

namespace {

// The pointer is stored by BuildFixtures through the fixture definition's user data. A fixture
// without one gives null, which LayerFilter treats as free to collide.
Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// True while the object or one of its parents waits for its destruction.
bool Dying(const GameObject& go) {
    // Parents count too, because an object goes down together with the parent that is being
    // destroyed, even when it is not marked itself.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroyPending()) return true;
    }
    return false;
}

using Part = Collider2D::Part;

// Collects the parts whose fat boxes touch an AABB (b2DynamicTree::Query's callback).
struct GatherParts {
    const b2DynamicTree* tree = nullptr;
    std::vector<const Part*>* out = nullptr;
    bool QueryCallback(std::int32_t proxy) {
        // The tree reports a proxy when its enlarged box touches, so callers still have to test
        // the part's tight box and its outline.
        out->push_back(static_cast<const Part*>(tree->GetUserData(proxy)));
        return true;
    }
};

// A circle around the shape in its body's frame: centre and radius.
void LocalCircle(const b2Shape& shape, b2Vec2& center, float& reach) {
    if (shape.GetType() == b2Shape::e_circle) {
        center = static_cast<const b2CircleShape&>(shape).m_p;
        reach = shape.m_radius;
        return;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(shape);
    center = poly.m_centroid;
    reach = 0.0f;
    // The farthest vertex from the centroid sets the reach, and the rounding is added afterwards.
    // A 2 by 2 box with rounding 0.1 gets sqrt(2) + 0.1, about 1.51.
    for (int i = 0; i < poly.m_count; ++i) reach = std::max(reach, b2Distance(center, poly.m_vertices[i]));
    reach += poly.m_radius;
}

// Cheap acceptance: a circle holding the other part's centre (which lies inside that convex part).
template <class A, class B>
bool CircleHoldsCentre(const A& a, const B& b) {
    // Squared lengths avoid a square root. This works only when the part whose circle is used
    // really is a circle, since a polygon's bounding circle also covers ground outside its
    // outline.
    if (a.circle && (b.center - a.center).LengthSquared() < a.reach * a.reach) return true;
    return b.circle && (a.center - b.center).LengthSquared() < b.reach * b.reach;
}

// Cheap rejection before the exact test: the parts' bounding circles are apart.
template <class A, class B>
bool CirclesApart(const A& a, const B& b) {
    const Vec2 d = a.center - b.center;
    const float r = a.reach + b.reach;
    // Strictly greater, so circles that just touch go on to the exact test: reaches 1 and 2 at
    // distance 3 compare 9 > 9 and are not rejected.
    return d.LengthSquared() > r * r;
}

}  // namespace

std::uint8_t PhysicsWorld::HookOf(EventKind kind) {
    return kind == EventKind::Enter  ? Component::HookEnter
           : kind == EventKind::Stay ? Component::HookStay
                                     : Component::HookExit;
}

namespace {

bool BoxesTouch(const Part& p, const b2AABB& box) {
    return p.lo.x <= box.upperBound.x && box.lowerBound.x <= p.hi.x && p.lo.y <= box.upperBound.y &&
           box.lowerBound.y <= p.hi.y;
}

// The shape placed by xf, in world space.
void PlaceShape(const b2Shape& shape, const b2Transform& xf, physics_detail::WorldShape& out) {
    // The radius is the circle's size or the polygon's rounding. For a solid polygon it includes
    // the contact skin given in BuildFixtures, so overlap tests see that skin too.
    out.radius = shape.m_radius;
    if (shape.GetType() == b2Shape::e_circle) {
        out.circle = true;
        out.count = 0;
        out.center = FromB2(b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p));
        return;
    }
    const auto& poly = static_cast<const b2PolygonShape&>(shape);
    out.circle = false;
    out.count = std::min(poly.m_count, physics_detail::WorldShape::MaxVertices);
    for (int i = 0; i < out.count; ++i) out.v[static_cast<std::size_t>(i)] = FromB2(b2Mul(xf, poly.m_vertices[i]));
    out.Finish();
}

// Polygon with no two neighbouring vertices closer than Box2D's weld distance and a real area.
bool UsablePolygon(const b2Vec2* v, int n) {
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = v[i];
        const b2Vec2 b = v[(i + 1) % n];
        // A tiny or zero-length edge must be caught before b2PolygonShape::Set, which welds close
        // vertices together and could be left with too few of them.
        if (b2DistanceSquared(a, b) < 0.005f * 0.005f) return false;
        area += a.x * b.y - a.y * b.x;
    }
    // The cross products add up to twice the area, so a unit square gives 2. The absolute value
    // accepts both windings, because a mirrored scale turns a counter-clockwise outline clockwise.
    return std::fabs(area) > 1e-5f;
}

}  // namespace

// Solid contacts only between colliding layers (triggers are not in Box2D at all; the world pairs them).
class PhysicsWorld::LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        // One direction is enough to ask because SetLayerCollision keeps the masks symmetric. The
        // layers are read from the objects at the time of the call; one outside 0..31 has an empty
        // mask and collides with nothing.
        return world_.LayersCollide(ca->gameObject().layer, cb->gameObject().layer);
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))), filter_(std::make_unique<LayerFilter>(*this)) {
    // Every layer starts out colliding with every other and with itself; SetLayerCollision then
    // takes pairs away.
    layerMasks_.fill(LayerMask::All);
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (not the normal order) must not touch it again.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->id_ = 0;
        c->index_ = -1;
        c->rb_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        for (Part& p : c->parts_) {
            // A shape without a fixture was allocated by AddPart and has to be freed here. A
            // fixture's shape belongs to Box2D and goes with its world, so deleting it as well
            // would free it twice.
            if (!p.fixture) delete p.shape;
        }
        c->parts_.clear();
        c->owned_.clear();
        c->heldBy_.clear();
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->index_ = -1;
    }
    // Box2D holds the filter by bare pointer, so the link is cut before the members of this object
    // are destroyed.
    world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        // Both masks are changed together. UpdatePairs looks just at the mask of the reporting
        // collider, so an asymmetric table would make the outcome depend on which of the two
        // reports.
        layerMasks_[static_cast<std::size_t>(a)] |= LayerMask::Of(b);
        layerMasks_[static_cast<std::size_t>(b)] |= LayerMask::Of(a);
    } else {
        layerMasks_[static_cast<std::size_t>(a)] &= ~LayerMask::Of(b);
        layerMasks_[static_cast<std::size_t>(b)] &= ~LayerMask::Of(a);
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return LayersCollide(a, b); }

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return (layer >= 0 && layer < 32) ? layerMasks_[static_cast<std::size_t>(layer)] : LayerMask::None;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (LayerCollisionMask(a) & LayerMask::Of(b)) != 0; }

std::size_t PhysicsWorld::triggerPairCount() const {
    std::size_t n = 0;
    // A pair sits in the owned_ list of one collider, the one that reports it, so the sum counts
    // it once.
    for (const Collider2D* c : colliders_) n += c->owned_.size();
    return n;
}

b2DynamicTree& PhysicsWorld::Tree(int layer) {
    // Trees are made on first use, and QueryShape skips the layers that have none. Layers outside
    // 0..31 are clamped to the nearest slot to keep the index in range.
    auto& tree = trees_[static_cast<std::size_t>(std::clamp(layer, 0, 31))];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    return *tree;
}

// ---------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    // Ids grow with each registration, so sorting by id means sorting by the order of
    // registration. A collider that is removed and added again gets a new id. The id must be set
    // before Attach, because CreateProxies copies it into the parts.
    c.id_ = nextId_++;
    // NextStamp does not hand out 0, so a fresh collider cannot pass for one already seen in the
    // current pairing round.
    c.pairStamp_ = c.newStamp_ = 0;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    Attach(c, FindBodyFor(c));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c.world_ != this) return;
    // Pairs are ended while the collider is still registered, which queues their exits and takes
    // it out of its partners' lists. Without this, partners would keep pointers to a collider the
    // world no longer tracks.
    EndPairs(c);
    Detach(c);
    const auto i = static_cast<std::size_t>(c.index_);
    // Removal in constant time: the last collider takes the freed slot and its index_ is
    // corrected. Removing slot 1 of 4 moves the collider from slot 3 to slot 1. Clearing c.index_
    // has to come later, as c may itself be the last one.
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = c.index_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.id_ = 0;
    c.index_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.world_) return;
    Transform& t = rb.transform();
    b2BodyDef def;
    def.position = ToB2(t.position());
    def.angle = t.rotation() * math::Deg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation();
    rb.world_ = this;
    rb.body_ = world_->CreateBody(&def);
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // Recording the pose the body was just created with makes the next SyncBody find no
    // difference, so it does not move the body again.
    rb.syncedPos_ = t.position();
    rb.syncedRot_ = t.rotation();
    rb.frozenPos_ = rb.syncedPos_;
    rb.hasMoveTarget_ = false;
    rb.ApplySettings();
    // The pending velocities are handed over once body_ exists and are then zeroed, so they take
    // effect a single time.
    rb.SetVelocity(rb.pendingVelocity_);
    rb.SetAngularVelocity(rb.pendingAngular_);
    rb.pendingVelocity_ = {};
    rb.pendingAngular_ = 0.0f;
    // Colliders already live below this body move onto it.
    std::vector<Collider2D*> below;
    rb.gameObject().GetComponentsInChildren<Collider2D>(below);
    for (Collider2D* c : below) {
        // Reattach looks for the nearest live body itself, so a collider that sits under a closer
        // Rigidbody2D stays where it is.
        if (c->world_ == this) Reattach(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    std::vector<Collider2D*> moved;
    for (Collider2D* c : colliders_) {
        if (c->rb_ != &rb) continue;
        // Proxies go first, since they point at the parts cleared below. Trigger shapes are freed
        // by hand, while the fixtures are left for DestroyBody. The trigger pairs are kept, so a
        // collider that moves to another body does not report exits merely because of the move.
        DestroyProxies(*c);
        for (Part& p : c->parts_) {
            if (!p.fixture) delete p.shape;
        }
        c->parts_.clear();  // the fixtures go with the body
        c->body_ = nullptr;
        c->rb_ = nullptr;
        c->signature_.clear();
        moved.push_back(c);
    }
    world_->DestroyBody(rb.body_);
    // body_ must be null before the colliders are attached again: FindBodyFor skips a Rigidbody2D
    // without a body and would otherwise offer the destroyed one.
    rb.body_ = nullptr;
    const auto i = static_cast<std::size_t>(rb.index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = rb.index_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    rb.index_ = -1;
    // Colliders that stay live fall back to a parent body or to their own static body; those going down
    // with the object wait for their own OnDisable.
    for (Collider2D* c : moved) {
        if (c->isActiveAndEnabled() && !Dying(c->gameObject())) Attach(*c, FindBodyFor(*c));
    }
}

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) const {
    // The search starts at the collider's own object, so the nearest live body wins. With bodies
    // on both a parent and a grandparent, the parent's is taken. Bodies that are not registered in
    // this world are passed over.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->world_ == this && rb->body_) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::Reattach(Collider2D& c) {
    Rigidbody2D* rb = FindBodyFor(c);
    if (rb == c.rb_ && c.body_) return;
    Detach(c);
    Attach(c, rb);
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    c.rb_ = rb;
    if (rb) {
        c.body_ = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        c.poseAt_ = c.transform().position();
        c.rotationAt_ = c.transform().rotation();
        def.position = ToB2(c.poseAt_);
        def.angle = c.rotationAt_ * math::Deg2Rad;
        c.ownBody_ = world_->CreateBody(&def);
        c.body_ = c.ownBody_;
    }
    // rb_, body_ and static_ are settled before the build: ShapeChanged chooses its branch by rb_,
    // BuildFixtures works in the body's frame, and CreateProxies copies static_ into the parts.
    c.static_ = !rb || rb->type_ == RigidbodyType2D::Static;
    // Called for what it leaves in shapes_ and signature_; the answer itself is not needed, as the
    // fixtures are built in either case.
    ShapeChanged(c);
    c.signature_ = signature_;
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
    // This must precede DestroyBody, because DestroyFixture is called on the body and the mass
    // refresh still needs rb_.
    DestroyFixtures(c);
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.body_ = nullptr;
    c.rb_ = nullptr;
    c.signature_.clear();
}

// ---------------------------------------------------------------------------------------------------
// Fixtures

bool PhysicsWorld::ShapeChanged(Collider2D& c) {
    // The signature lists as plain numbers what the fixtures depend on. A box on its own static
    // body gives 19: 5 settings, 4 for kind, centre and radius, 8 for the four corners and 2 for
    // the scale. The result stays in signature_ for the caller to store.
    signature_.clear();
    signature_.push_back(c.isTrigger ? 1.0f : 0.0f);
    signature_.push_back(static_cast<float>(c.gameObject().layer));
    signature_.push_back(c.density);
    signature_.push_back(c.friction);
    signature_.push_back(c.bounciness);
    shapes_.clear();
    c.BuildShapes(shapes_);
    for (const LocalShape& s : shapes_) {
        signature_.push_back(static_cast<float>(s.kind));
        signature_.push_back(s.center.x);
        signature_.push_back(s.center.y);
        signature_.push_back(s.radius);
        for (int i = 0; i < s.count; ++i) {
            signature_.push_back(s.vertices[static_cast<std::size_t>(i)].x);
            signature_.push_back(s.vertices[static_cast<std::size_t>(i)].y);
        }
    }
    if (c.rb_) {
        // The local chain from the collider up to the body's object, and the body object's scale.
        const Transform& top = c.rb_->transform();
        // Fixtures are baked into the body's frame, so every local pose between collider and body
        // matters, for example when a child is slid along its parent. The body object's own
        // position and rotation are left out, because moving it carries the fixtures along without
        // a rebuild.
        for (const Transform* t = &c.transform(); t && t != &top; t = t->parent()) {
            signature_.push_back(t->localPosition.x);
            signature_.push_back(t->localPosition.y);
            signature_.push_back(t->localRotation);
            signature_.push_back(t->localScale.x);
            signature_.push_back(t->localScale.y);
        }
        const Vec2 s = top.lossyScale();
        signature_.push_back(s.x);
        signature_.push_back(s.y);
    } else {
        // The world pose is deliberately absent here: SyncCollider handles a moved own body with
        // SetTransform, which is cheaper than a rebuild.
        const Vec2 s = c.transform().lossyScale();
        signature_.push_back(s.x);
        signature_.push_back(s.y);
    }
    return signature_ != c.signature_;
}

// Builds from shapes_ (filled by the ShapeChanged call just before).
void PhysicsWorld::BuildFixtures(Collider2D& c) {
    if (!c.body_) return;
    c.trigger_ = c.isTrigger;
    // The body's frame is where its object stands: a body the code moved since the last step is placed
    // there before the next one, and its fixtures must not move with it twice.
    const Vec2 framePos = c.rb_ ? c.rb_->transform().position() : c.poseAt_;
    const float frameRot = c.rb_ ? c.rb_->transform().rotation() : c.rotationAt_;
    // Vertices go from the object's local space to the world and from there into the body's frame,
    // so scale and any parents in between are already contained in the fixture.
    const Affine2D m = physics_detail::IntoFrame(physics_detail::WorldFromLocal(c.transform()), framePos, frameRot);
    const float radiusScale = m.RadiusScale();

    b2FixtureDef def;
    def.density = c.trigger_ ? 0.0f : std::max(0.0f, c.density);
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto addCircle = [&](b2Vec2 center, float r) {
        // Written as a negated comparison so that a NaN radius is turned away along with the tiny
        // ones.
        if (!(r > 1e-4f)) return;
        b2CircleShape circle;
        circle.m_p = center;
        circle.m_radius = r;
        AddPart(c, def, circle);
    };
    for (const LocalShape& s : shapes_) {
        if (s.kind == LocalShape::Kind::Circle) {
            addCircle(ToB2(m.Apply(s.center)), s.radius * radiusScale);
            continue;
        }
        if (s.count < 3) continue;
        b2Vec2 v[LocalShape::MaxVertices];
        b2Vec2 mid{0.0f, 0.0f};
        for (int i = 0; i < s.count; ++i) {
            v[i] = ToB2(m.Apply(s.vertices[static_cast<std::size_t>(i)]));
            mid += v[i];
        }
        mid *= 1.0f / static_cast<float>(s.count);
        const float rounding = std::fabs(s.radius) * radiusScale;
        if (!UsablePolygon(v, s.count)) {
            // Too thin for Box2D: a rounded sliver becomes a circle, a bare one nothing.
            if (rounding > 0.0f) {
                float reach = 0.0f;
                // The circle is large enough to cover every vertex with its rounding. A core 0.002
                // wide and 1 tall with rounding 0.1 fails the edge test; its corners lie about 0.5
                // from the middle, so the circle gets a radius of about 0.6.
                for (int i = 0; i < s.count; ++i) reach = std::max(reach, b2Distance(v[i], mid));
                addCircle(mid, rounding + reach);
            }
            continue;
        }
        b2PolygonShape poly;
        poly.Set(v, s.count);
        // Triggers keep their exact outline; solid boxes keep Box2D's contact skin.
        poly.m_radius = c.trigger_ ? rounding : std::max(rounding, b2_polygonRadius);
        AddPart(c, def, poly);
    }
    // Runs after the last part was added, because the trees keep the address of each part and a
    // growing parts_ vector would move them.
    CreateProxies(c);
    // Box2D recomputes a body's mass from its fixtures when one with density is added, so the mass
    // set on the Rigidbody2D has to be restored.
    if (c.rb_) RefreshBodyMass(*c.rb_);
}

void PhysicsWorld::AddPart(Collider2D& c, b2FixtureDef& def, const b2Shape& shape) {
    Part part;
    part.owner = &c;
    if (c.trigger_) {
        // Owned here; Box2D never sees triggers.
        if (shape.GetType() == b2Shape::e_circle) {
            // A copy on the heap is needed because the caller's shape is a local variable.
            // DestroyFixtures, RemoveBody and the world's destructor free it.
            part.shape = new b2CircleShape(static_cast<const b2CircleShape&>(shape));
        } else {
            part.shape = new b2PolygonShape(static_cast<const b2PolygonShape&>(shape));
        }
    } else {
        def.shape = &shape;
        // Box2D clones the shape passed in, so the part must refer to the fixture's clone and not
        // to the caller's local shape.
        part.fixture = c.body_->CreateFixture(&def);
        part.shape = part.fixture->GetShape();
    }
    c.parts_.push_back(part);
}

void PhysicsWorld::CreateProxies(Collider2D& c) {
    // The layer is remembered because the proxies live in that layer's tree. DestroyProxies must
    // go back to the same tree even if the object's layer has changed since.
    c.layer_ = c.gameObject().layer;
    b2DynamicTree& tree = Tree(c.layer_);
    for (Part& p : c.parts_) {
        b2AABB box;
        p.shape->ComputeAABB(&box, c.body_->GetTransform(), 0);
        p.lo = FromB2(box.lowerBound);
        p.hi = FromB2(box.upperBound);
        b2Vec2 local;
        LocalCircle(*p.shape, local, p.reach);
        p.localCenter = FromB2(local);
        p.circle = p.shape->GetType() == b2Shape::e_circle;
        p.center = FromB2(b2Mul(c.body_->GetTransform(), local));
        PlaceShape(*p.shape, c.body_->GetTransform(), p.world);
        p.body = c.body_;
        p.ownerId = c.id_;
        p.trigger = c.trigger_;
        p.isStatic = c.static_;
        // The tree stores an enlarged box to spare updates; lo and hi keep the tight one for later
        // tests.
        p.proxy = tree.CreateProxy(box, &p);
    }
}

void PhysicsWorld::DestroyProxies(Collider2D& c) {
    if (c.parts_.empty()) return;
    b2DynamicTree& tree = Tree(c.layer_);
    for (Part& p : c.parts_) {
        if (p.proxy >= 0) tree.DestroyProxy(p.proxy);
        p.proxy = -1;
    }
}

void PhysicsWorld::UpdateProxies(Collider2D& c) {
    if (c.parts_.empty()) return;
    b2DynamicTree& tree = Tree(c.layer_);
    const b2Transform& xf = c.body_->GetTransform();
    for (Part& p : c.parts_) {
        b2AABB box;
        // Must come before p.lo is overwritten, as the displacement is measured against the old
        // box: a left edge going from 2.0 to 2.1 predicts another 0.1 to the right.
        p.shape->ComputeAABB(&box, xf, 0);
        // The last move predicts the next one, so walking parts leave their fat boxes less often.
        const b2Vec2 moved{box.lowerBound.x - p.lo.x, box.lowerBound.y - p.lo.y};
        p.lo = FromB2(box.lowerBound);
        p.hi = FromB2(box.upperBound);
        // localCenter and reach stay valid, since a body only moves and turns its shapes. A change
        // of size goes through a rebuild instead.
        p.center = FromB2(b2Mul(xf, ToB2(p.localCenter)));
        PlaceShape(*p.shape, xf, p.world);
        tree.MoveProxy(p.proxy, box, moved);
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    DestroyProxies(c);
    if (c.body_) {
        for (const Part& p : c.parts_) {
            if (p.fixture) {
                c.body_->DestroyFixture(p.fixture);
            } else {
                delete p.shape;
            }
        }
    }
    c.parts_.clear();
    // The body may carry other colliders, so its mass and centre are worked out again from what is
    // left.
    if (c.rb_ && c.rb_->body_) RefreshBodyMass(*c.rb_);
}

void PhysicsWorld::RefreshBodyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The densities decide where the centre of mass lies and how mass is spread; the total then
    // comes from mass_. If the fixtures weigh 4 with inertia 2 and mass_ is 1, the inertia becomes
    // 2 * 1 / 4 = 0.5. Without fixture mass there is no ratio, and the inertia is left alone.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float target = std::max(rb.mass_, 1e-4f);
    if (md.mass > 0.0f) md.I *= target / md.mass;
    md.mass = target;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncBody(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body_;
    const Transform& t = rb.transform();
    const Vec2 p = t.position();
    const float r = t.rotation();
    // Exact comparison works because the synced values were read from this same Transform. A
    // difference therefore means that code, or a moved parent, changed the pose since, and the
    // body is put there directly.
    if (p != rb.syncedPos_ || r != rb.syncedRot_) {
        b->SetTransform(ToB2(p), r * math::Deg2Rad);
        rb.syncedPos_ = p;
        rb.syncedRot_ = r;
        // The frozen position follows a move made by code; otherwise FinishBody would pull the
        // body back to the old spot.
        rb.frozenPos_ = p;
        if (rb.type_ == RigidbodyType2D::Dynamic) b->SetAwake(true);
    }
    if (rb.type_ == RigidbodyType2D::Static) {
        rb.hasMoveTarget_ = false;
        return;
    }
    if (rb.hasMoveTarget_ && dt > 0.0f) {
        // The body travels to its target by velocity, so it pushes what it meets on the way. From
        // 1 to 1.5 in a step of 0.02 s that is 25 units per second. The former velocity is put
        // back in FinishBody. With dt of 0 the target stays pending for the next real step.
        rb.velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
        b->SetLinearVelocity(ToB2((rb.moveTarget_ - FromB2(b->GetPosition())) / dt));
        b->SetAwake(true);
    } else if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 v = b->GetLinearVelocity();
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
        b->SetLinearVelocity(v);
    }
    // Taken after the moves above, so FinishBody can tell what the step changed from what code had
    // already changed.
    rb.bodyPosBefore_ = FromB2(b->GetPosition());
    rb.bodyAngleBefore_ = b->GetAngle();
}

void PhysicsWorld::FinishBody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (rb.type_ == RigidbodyType2D::Static) return;
    if (rb.hasMoveTarget_) {
        rb.hasMoveTarget_ = false;
        // The snap makes the body arrive even if a contact or Box2D's limit on travel per step
        // stopped it short. The target also becomes the new frozen position, so a frozen axis does
        // not undo the move.
        b->SetTransform(ToB2(rb.moveTarget_), b->GetAngle());
        b->SetLinearVelocity(ToB2(rb.velocityBeforeMove_));
        rb.frozenPos_ = rb.moveTarget_;
    }
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) {
            p.x = rb.frozenPos_.x;
            v.x = 0.0f;
        }
        if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) {
            p.y = rb.frozenPos_.y;
            v.y = 0.0f;
        }
        if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // Only what the step (or the snaps above) moved goes back to the Transform.
    const Vec2 p = FromB2(b->GetPosition());
    const float angle = b->GetAngle();
    // A body at rest leaves its Transform untouched, which spares the work and avoids rounding
    // drift in the stored local values.
    if (p == rb.bodyPosBefore_ && angle == rb.bodyAngleBefore_) return;
    Transform& t = rb.transform();
    t.SetPosition(p);
    // An unchanged angle is not written, since the trip through radians and back could alter the
    // degrees slightly.
    if (angle != rb.bodyAngleBefore_) t.SetRotation(angle * math::Rad2Deg);
    // Read back from the Transform instead of using p, because going through the parents can round
    // the value. Storing p could make the next SyncBody mistake that rounding for a move by code.
    rb.syncedPos_ = t.position();
    rb.syncedRot_ = t.rotation();
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (!c.body_) return;
    if (ShapeChanged(c)) {
        DestroyFixtures(c);
        c.signature_ = signature_;
        if (c.ownBody_) {
            // The own body's pose is renewed before the build, because BuildFixtures takes poseAt_
            // and rotationAt_ as the frame to build in.
            c.poseAt_ = c.transform().position();
            c.rotationAt_ = c.transform().rotation();
            c.ownBody_->SetTransform(ToB2(c.poseAt_), c.rotationAt_ * math::Deg2Rad);
        }
        BuildFixtures(c);
    } else if (c.ownBody_) {
        const Vec2 p = c.transform().position();
        const float r = c.transform().rotation();
        if (p != c.poseAt_ || r != c.rotationAt_) {
            c.poseAt_ = p;
            c.rotationAt_ = r;
            c.ownBody_->SetTransform(ToB2(p), r * math::Deg2Rad);
        }
    }
    // The body type is not part of the signature, so a switch between Static and Dynamic is picked
    // up here on each sync.
    c.static_ = !c.rb_ || c.rb_->type_ == RigidbodyType2D::Static;
    for (Part& p : c.parts_) p.isStatic = c.static_;
}

void PhysicsWorld::SyncTransforms() {
    // A zero dt brings moves made by code into the bodies without starting any pending move
    // target, so queries between steps can see the current poses.
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb, 0.0f);
    for (Collider2D* c : colliders_) {
        SyncCollider(*c);
        UpdateProxies(*c);
    }
}

void PhysicsWorld::PhysicsStep(float fixedDt) {
    // No game code runs until Dispatch, so the lists stay as they are meanwhile.
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb, fixedDt);
    // Bodies are synced before colliders because a rebuild places its parts by the body's
    // transform. After the step, FinishBody's snaps must come before UpdateProxies, and the pairs
    // need the updated parts.
    for (Collider2D* c : colliders_) SyncCollider(*c);
    world_->Step(fixedDt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : bodies_) FinishBody(*rb);
    for (Collider2D* c : colliders_) UpdateProxies(*c);
    UpdatePairs();
    Dispatch();
}

// ---------------------------------------------------------------------------------------------------
// Trigger pairs

void PhysicsWorld::EndPairs(Collider2D& c) {
    for (const Collider2D::PairEntry& e : c.owned_) {
        // The exit is queued, not delivered, since this runs in the middle of a removal. Refs are
        // used because either collider may be gone by the time the queue is read.
        pendingExits_.push_back({Ref<Collider2D>(&c), Ref<Collider2D>(e.other)});
        auto& held = e.other->heldBy_;
        // Relies on the rule that owned_ and heldBy_ mirror each other: each entry in one
        // collider's owned_ has a matching entry in the partner's heldBy_. Any code that changes
        // one must change the other.
        held.erase(std::find(held.begin(), held.end(), &c));
    }
    c.owned_.clear();
    for (Collider2D* h : c.heldBy_) {
        pendingExits_.push_back({Ref<Collider2D>(h), Ref<Collider2D>(&c)});
        auto& owned = h->owned_;
        owned.erase(std::find_if(owned.begin(), owned.end(), [&](const Collider2D::PairEntry& e) { return e.other == &c; }));
    }
    c.heldBy_.clear();
}

std::uint32_t PhysicsWorld::NextStamp() {
    // When the counter wraps, marks left from long ago could equal a new stamp, so all are wiped
    // and 0 is skipped, as it means not seen.
    if (++stamp_ == 0) {
        for (Collider2D* c : colliders_) c->pairStamp_ = c->newStamp_ = 0;
        stamp_ = 1;
    }
    return stamp_;
}

// The parts of every layer as flat lists sorted by the left edge of their boxes, for the pairing below
// (the trees serve the queries, which come one at a time).
void PhysicsWorld::BuildSweep() {
    // Visits the set bits from the lowest up, clearing one each time: binary 1010 gives layer 1,
    // then layer 3. Only the lists filled last time need emptying, and they keep their capacity.
    for (std::uint32_t layers = sweepLayers_; layers != 0; layers &= layers - 1) {
        SweepLayer& l = sweep_[static_cast<std::size_t>(std::countr_zero(layers))];
        l.entries.clear();
        l.widest = 0.0f;
    }
    sweepLayers_ = 0;
    for (const Collider2D* c : colliders_) {
        if (c->parts_.empty()) continue;
        const int layer = std::clamp(c->layer_, 0, 31);
        SweepLayer& l = sweep_[static_cast<std::size_t>(layer)];
        for (const Part& p : c->parts_) {
            // A box with no real left or right edge touches nothing (and would spoil the order).
            if (p.proxy < 0 || std::isnan(p.lo.x) || std::isnan(p.hi.x)) continue;
            const bool square = !p.world.circle && p.world.square;
            l.entries.push_back({p.lo, p.hi, p.center, p.reach, p.world.radius, p.world.lo, p.world.hi, &p, p.owner,
                                 p.body, p.ownerId, p.trigger, p.isStatic, p.circle, square});
            l.widest = std::max(l.widest, p.hi.x - p.lo.x);
        }
        sweepLayers_ |= LayerMask::Of(layer);
    }
    for (std::uint32_t layers = sweepLayers_; layers != 0; layers &= layers - 1) {
        auto& entries = sweep_[static_cast<std::size_t>(std::countr_zero(layers))].entries;
        std::sort(entries.begin(), entries.end(), [](const SweepEntry& a, const SweepEntry& b) { return a.lo.x < b.lo.x; });
    }
}

// Adds to candidates_ the parts of one layer whose boxes touch [lo, hi].
void PhysicsWorld::SweepParts(const SweepLayer& l, Vec2 lo, Vec2 hi) {
    // A little slack, so no rounding of the widths leaves a touching box out.
    const float from = lo.x - (l.widest * 1.001f + 1e-4f);
    auto it = std::lower_bound(l.entries.begin(), l.entries.end(), from,
                               [](const SweepEntry& e, float x) { return e.lo.x < x; });
    for (; it != l.entries.end() && it->lo.x <= hi.x; ++it) {
        // These pointers lead into the layer's entries and hold until BuildSweep refills them at
        // the next step.
        if (lo.x <= it->hi.x && it->lo.y <= hi.y && lo.y <= it->hi.y) candidates_.push_back(&*it);
    }
}

// For each collider that reports pairs: the partners it overlaps now, against those of the last step.
// Events come in partner id order: new only -> enter and stay, both -> stay, old only -> exit. The old
// partners are stamped with their slot, so a partner found again is only ticked off; only new partners
// are sorted.
void PhysicsWorld::UpdatePairs() {
    BuildSweep();
    for (Collider2D* self : colliders_) {
        const bool reports = self->trigger_ && !self->parts_.empty();
        // A collider that stopped being a trigger or lost its parts still goes on while it owns
        // pairs: nothing is found for it, so all of them end with an exit.
        if (!reports && self->owned_.empty()) continue;
        auto& before = self->owned_;
        const std::uint32_t stamp = NextStamp();
        kept_.assign(before.size(), 0);
        for (std::size_t i = 0; i < before.size(); ++i) {
            before[i].other->pairStamp_ = stamp;
            before[i].other->pairSlot_ = static_cast<std::uint32_t>(i);
        }
        added_.clear();
        std::size_t keptCount = 0;
        if (reports) {
            const std::uint32_t mask = LayerCollisionMask(self->layer_);
            for (const Part& part : self->parts_) {
                candidates_.clear();
                for (std::uint32_t layers = mask & sweepLayers_; layers != 0; layers &= layers - 1) {
                    SweepParts(sweep_[static_cast<std::size_t>(std::countr_zero(layers))], part.lo, part.hi);
                }
                const b2Body* body = self->body_;
                const std::uint32_t selfId = self->id_;
                const bool selfStatic = self->static_;
                const bool selfSquare = !part.world.circle && part.world.square;
                for (const SweepEntry* g : candidates_) {
                    // Parts of one body move together and do not sense each other, so a trigger
                    // does not hear the other colliders of its own Rigidbody2D.
                    if (g->owner == self || g->body == body) continue;
                    // Of two triggers the one with the lower id reports: with ids 3 and 7,
                    // collider 7 skips the pair and 3 records it. Otherwise both would send the
                    // events.
                    if (g->trigger && g->ownerId < selfId) continue;  // that one reports the pair
                    // Two colliders that are both static form no pair, so a static trigger senses
                    // just those on dynamic or kinematic bodies.
                    if (selfStatic && g->isStatic) continue;
                    if (CirclesApart(part, *g)) continue;
                    if (!CircleHoldsCentre(part, *g)) {
                        // Two boxes along the axes (the usual sensing area and body) need not read the part.
                        const bool touch = selfSquare && g->square
                                               ? physics_detail::overlap_detail::SquaresTouch(
                                                     part.world.lo, part.world.hi, part.world.radius, g->squareLo,
                                                     g->squareHi, g->radius)
                                               : physics_detail::Overlap(part.world, g->part->world);
                        if (!touch) continue;
                    }
                    Collider2D* other = g->owner;
                    if (other->pairStamp_ == stamp) {
                        std::uint8_t& kept = kept_[other->pairSlot_];
                        keptCount += kept ? 0 : 1;  // found again through another part: once
                        kept = 1;
                    } else if (other->newStamp_ != stamp) {
                        other->newStamp_ = stamp;
                        // newStamp_ guards this, so a new partner made of several parts, or
                        // touched by several of ours, is listed once.
                        added_.push_back({other->id_, other});
                    }
                }
            }
        }
        // An equal count means that each old partner was found again, since keptCount counts a
        // partner once. owned_ is then already right and needs no merge.
        if (added_.empty() && keptCount == before.size()) {
            // Most steps of a long overlap: every pair stays.
            const std::size_t at = events_.size();
            events_.resize(at + before.size());
            Event* out = events_.data() + at;
            for (const Collider2D::PairEntry& e : before) *out++ = {EventKind::Stay, self, e.other};
            continue;
        }
        std::sort(added_.begin(), added_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        // Merge the sorted lists: new only -> enter, both -> stay, old only -> exit.
        now_.clear();
        std::size_t i = 0, j = 0;
        while (i < before.size() || j < added_.size()) {
            // Both lists are in id order. With old partners 2 and 5, of which 5 was not found
            // again, and 4 newly found, the events are stay 2, enter 4, stay 4, exit 5, and now_
            // ends as 2, 4. That keeps owned_ sorted for the next step.
            if (j == added_.size() || (i < before.size() && before[i].id < added_[j].id)) {
                if (kept_[i]) {
                    events_.push_back({EventKind::Stay, self, before[i].other});
                    now_.push_back(before[i]);
                } else {
                    events_.push_back({EventKind::Exit, self, before[i].other});
                    auto& held = before[i].other->heldBy_;
                    held.erase(std::find(held.begin(), held.end(), self));
                }
                ++i;
            } else {
                events_.push_back({EventKind::Enter, self, added_[j].other});
                events_.push_back({EventKind::Stay, self, added_[j].other});
                // Keeps the mirror of owned_ on the partner's side, which EndPairs depends on.
                added_[j].other->heldBy_.push_back(self);
                now_.push_back(added_[j]);
                ++j;
            }
        }
        self->owned_.swap(now_);
    }
}

void PhysicsWorld::Dispatch() {
    std::vector<PendingExit> exits;
    // The queue is emptied before any handler runs, because a handler that disables a collider
    // adds new exits through EndPairs. Those wait for the next Dispatch unless FlushExitsOf takes
    // them earlier.
    exits.swap(pendingExits_);
    for (const PendingExit& e : exits) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;
        Deliver(EventKind::Exit, a, b, false);
        Deliver(EventKind::Exit, b, a, false);
    }
    // The colliders named here are all alive: nothing is freed before the end of the frame.
    std::vector<Event> events;
    events.swap(events_);
    // The remembered answer belongs to one dispatch; components may have changed between steps
    // without a handler having run.
    quietSelf_ = nullptr;
    for (const Event& e : events) {
        // The cheap part of Deliver's first test here, so that the many pairs one side ignores cost no call.
        const std::uint8_t hook = HookOf(e.kind);
        if (e.kind == EventKind::Stay) {
            if (e.a->gameObject().triggerHooks() & hook) DeliverStay(e.a, e.b);
            if (e.b->gameObject().triggerHooks() & hook) DeliverStay(e.b, e.a);
            continue;
        }
        if (e.a->gameObject().triggerHooks() & hook) Deliver(e.kind, e.a, e.b, false);
        if (e.b->gameObject().triggerHooks() & hook) Deliver(e.kind, e.b, e.a, false);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

void PhysicsWorld::FlushExitsOf(Collider2D& c) {
    if (pendingExits_.empty()) return;
    std::vector<PendingExit> mine;
    // Delivers the queued exits that involve this collider ahead of the next Dispatch. They are
    // moved into a local list first, as handlers may add to pendingExits_ while they run. Entries
    // with a collider that no longer exists are dropped on the way.
    std::erase_if(pendingExits_, [&](PendingExit& e) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) return true;
        if (a != &c && b != &c) return false;
        mine.push_back(std::move(e));
        return true;
    });
    for (const PendingExit& e : mine) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;
        Deliver(EventKind::Exit, a, b, true);
        Deliver(EventKind::Exit, b, a, true);
    }
}

void PhysicsWorld::DeliverStay(Collider2D* self, Collider2D* other) {
    // A collider's stays come one after another (pairs are listed per collider), so one answer serves
    // them all while no handler runs in between to change what the object would do.
    if (self == quietSelf_ && quietAt_ == handlersRun_) return;
    GameObject& go = self->gameObject();
    bool hears = false;
    for (const auto& comp : go.components()) {
        if ((comp->triggerHooks() & Component::HookStay) && comp->HearsTriggerStay()) {
            hears = true;
            break;
        }
    }
    if (!hears) {
        // Just the negative answer is remembered. Deliver raises handlersRun_ before each handler
        // call, so the answer lapses as soon as any handler might have changed the object.
        quietSelf_ = self;
        quietAt_ = handlersRun_;
        return;
    }
    Deliver(EventKind::Stay, self, other, false);
}

void PhysicsWorld::Deliver(EventKind kind, Collider2D* self, Collider2D* other, bool skipDying) {
    const std::uint8_t hook = HookOf(kind);
    GameObject& go = self->gameObject();
    // Objects none of whose components override the callback are passed over (before anything else: most
    // pairs end here).
    if ((go.triggerHooks() & hook) == 0) return;
    if (self->IsDestroyed() || other->IsDestroyed()) return;
    // The test applies to exits as well, so an object that is inactive when its event comes up
    // does not hear it.
    if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    if (skipDying && Dying(go)) return;
    const auto& comps = go.components();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        // The component is fetched anew by index on each round and called through its own pointer,
        // so growth of the list during a handler leaves the loop valid. A component added by a
        // handler is reached in the same pass.
        Component* comp = comps[i].get();
        // Components are only marked destroyed while destructions are carried out (the skipDying path).
        if (skipDying && comp->IsDestroyed()) continue;
        if ((comp->triggerHooks() & hook) == 0) continue;
        ++handlersRun_;
        switch (kind) {
            case EventKind::Enter: comp->OnTriggerEnter2D(*other); break;
            case EventKind::Stay: comp->OnTriggerStay2D(*other); break;
            case EventKind::Exit: comp->OnTriggerExit2D(*other); break;
        }
        // A handler may deactivate the object: the rest of it hears nothing more.
        if (!go.activeInHierarchy()) return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::QueryShape(const b2Shape& shape, const b2Transform& xf, const Collider2D* exclude,
                              std::uint32_t layerMask) {
    std::vector<const Part*> candidates;
    GatherParts gather;
    gather.out = &candidates;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    for (int layer = 0; layer < 32; ++layer) {
        const auto& tree = trees_[static_cast<std::size_t>(layer)];
        if (!tree || (layerMask & LayerMask::Of(layer)) == 0) continue;
        gather.tree = tree.get();
        tree->Query(&gather, box);
    }
    // Parts on the excluded collider's body are skipped along with the collider itself, matching
    // the rule for trigger pairs.
    const b2Body* excludeBody = exclude ? exclude->body_ : nullptr;
    physics_detail::WorldShape placed;
    PlaceShape(shape, xf, placed);
    for (const Part* g : candidates) {
        Collider2D* other = g->owner;
        if (other == exclude || (excludeBody && other->body_ == excludeBody)) continue;
        if (!queriesHitTriggers && other->trigger_) continue;
        // The tree's boxes are enlarged, so the tight box weeds out near misses before the exact
        // overlap test.
        if (!BoxesTouch(*g, box)) continue;
        if (!physics_detail::Overlap(placed, g->world)) continue;
        // Results are added to found_, which the public queries clear beforehand; that lets
        // OverlapCollider gather hits over several parts.
        found_.push_back({other->id_, other});
    }
}

void PhysicsWorld::AppendFound(std::vector<Collider2D*>& out) {
    // Sorting by id gives a repeatable order and puts duplicates side by side for unique: hits 7,
    // 3, 7 come out as 3, 7.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const auto& f : found_) out.push_back(f.second);
}

std::vector<Collider2D*> PhysicsWorld::QueryWorldShape(const b2Shape& shape, std::uint32_t layerMask) {
    b2Transform identity;
    // The query shapes are built in world coordinates already, so they are placed with a transform
    // that changes nothing.
    identity.SetIdentity();
    found_.clear();
    QueryShape(shape, identity, nullptr, layerMask);
    std::vector<Collider2D*> out;
    AppendFound(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCollider(const Collider2D& collider, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (collider.world_ != this) return out;
    found_.clear();
    // Uses the shapes as built and the body's present transform. A collider without a body has no
    // parts, so body_ is not read for it.
    for (const Part& p : collider.parts_) QueryShape(*p.shape, collider.body_->GetTransform(), &collider, layerMask);
    AppendFound(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask) {
    // Negative sizes count by their amount, and a zero size becomes a very thin box, since Box2D
    // cannot work with a polygon without area.
    const float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f);
    const float hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(center), angle * math::Deg2Rad);
    // A b2PolygonShape starts with Box2D's contact skin as its radius; clearing it makes the query
    // cover exactly the size asked for.
    box.m_radius = 0.0f;
    return QueryWorldShape(box, layerMask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(std::fabs(radius), 1e-4f);
    return QueryWorldShape(circle, layerMask);
}

// A point is a circle of no size: inside a shape, or within its rounding.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    b2CircleShape dot;
    dot.m_p = ToB2(point);
    // Zero radius is fine here because the shape is used just for its box and the overlap test and
    // does not become a fixture.
    dot.m_radius = 0.0f;
    return QueryWorldShape(dot, layerMask);
}

}  // namespace bf
