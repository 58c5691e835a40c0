#pragma once
// CapsuleCollider2D: a stadium of full size `size` centred at offset. Vertical: width size.x is the
// diameter of the rounded ends and size.y the total height; Horizontal: the other way round. When the
// length is not more than the diameter the capsule is a circle of that diameter. It is one rounded box whose
// outline matches the capsule's exactly along the sides and to within 5% of the radius at the rounded ends.
#include "engine/physics/Collider2D.hpp"

namespace bf {

class CapsuleCollider2D final : public Collider2D {
    BF_COMPONENT(CapsuleCollider2D)
public:
    CapsuleCollider2D() = default;
    explicit CapsuleCollider2D(Vec2 size_, CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical, Vec2 offset_ = {})
        : size(size_), direction(direction_) {
        offset = offset_;
    }

    Vec2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    // A rounded box (or a circle).
    void BuildShapes(LocalShapeList& out) const override;
};

}  // namespace bf
