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
    const float half = length * 0.5f - r;  // centre to the centre of an end circle
    const Vec2 axis = vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    out.push_back(LocalShape::Box(offset, vertical ? Vec2{diameter, 2.0f * half} : Vec2{2.0f * half, diameter}));
    out.push_back(LocalShape::Circle(offset + axis * half, r));
    out.push_back(LocalShape::Circle(offset - axis * half, r));
}

}  // namespace bf
