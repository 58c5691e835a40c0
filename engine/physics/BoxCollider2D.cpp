/*
 * Emits one box outline; fabs keeps the corners counter-clockwise when one size is negative.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

namespace bf {

void BoxCollider2D::BuildShapes(LocalShapeList& out) const {
    out.push_back(LocalShape::Box(offset, {std::fabs(size.x), std::fabs(size.y)}));
}

}  // namespace bf
