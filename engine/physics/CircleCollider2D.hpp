#pragma once
// CircleCollider2D: a circle of `radius` (local units; scaled by the larger axis of the Transform's scale)
// centred at offset.
#include "engine/physics/Collider2D.hpp"

namespace bf {

class CircleCollider2D final : public Collider2D {
    BF_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_, Vec2 offset_ = {}) : radius(radius_) { offset = offset_; }

    float radius = 0.5f;

    void BuildShapes(LocalShapeList& out) const override;
};

}  // namespace bf
