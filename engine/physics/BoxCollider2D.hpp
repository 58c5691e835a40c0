#pragma once
// BoxCollider2D: a rectangle of full size `size` (local units, scaled by the Transform) centred at offset.
#include "engine/physics/Collider2D.hpp"

namespace bf {

class BoxCollider2D final : public Collider2D {
    BF_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}) : size(size_) { offset = offset_; }

    Vec2 size{1.0f, 1.0f};

    void BuildShapes(LocalShapeList& out) const override;
};

}  // namespace bf
