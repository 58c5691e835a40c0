/*
 * Ties a collider's lifecycle to the PhysicsWorld service and answers geometry questions without
 * it. Enabling registers, disabling unregisters and leaves exit events pending, and OnDestroy
 * flushes the exits that name this collider. bounds and OverlapPoint rebuild the outline from the
 * current fields and Transform, so they may be ahead of the fixtures until the next sync.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/ShapeMath.hpp"

namespace bf {

using physics_detail::Affine2D;

// The registration fields keep their defaults; copying them would make two colliders claim the
// same fixtures.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      density(other.density),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has already unregistered us; this only guards odd teardown orders.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (world_) return;
    if (auto* world = engine().GetService<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    // The world is fetched from the engine because world_ is already null once OnDisable has
    // unregistered the collider.
    if (auto* world = engine().GetService<PhysicsWorld>()) world->FlushExitsOf(*this);
}

Bounds Collider2D::bounds() const {
    LocalShapeList shapes;
    BuildShapes(shapes);
    const Affine2D m = physics_detail::WorldFromLocal(transform());
    if (shapes.empty()) return {m.t, m.t};
    Bounds b = physics_detail::ShapeBounds(shapes[0], m);
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        const Bounds s = physics_detail::ShapeBounds(shapes[i], m);
        b.min = {std::min(b.min.x, s.min.x), std::min(b.min.y, s.min.y)};
        b.max = {std::max(b.max.x, s.max.x), std::max(b.max.y, s.max.y)};
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    LocalShapeList shapes;
    BuildShapes(shapes);
    const Affine2D m = physics_detail::WorldFromLocal(transform());
    for (const LocalShape& s : shapes) {
        if (physics_detail::ShapeContains(s, m, worldPoint)) return true;
    }
    return false;
}

}  // namespace bf
