#include "engine/physics/CapsuleCollider2D.hpp"

#include <cmath>

namespace bf {

void CapsuleCollider2D::BuildShapes(LocalShapeList& out) const {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float diameter = std::fabs(vertical ? size.x : size.y);
    const float length = std::fabs(vertical ? size.y : size.x);
    const float r = diameter * 0.5f;
    if (length <= diameter) {
        out.push_back(LocalShape::Circle(offset, r));
        return;
    }
    // One rounded box: a thin core along the axis grown by nearly the whole radius, so the outline is the
    // capsule's to within a few hundredths of its radius and the shape is a single fixture.
    const float core = r * 0.05f;  // half width of the core
    const float rounding = r - core;
    const float along = length - 2.0f * rounding;
    out.push_back(LocalShape::RoundedBox(offset, vertical ? Vec2{2.0f * core, along} : Vec2{along, 2.0f * core}, rounding));
}

}  // namespace bf
