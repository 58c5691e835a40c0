/*
 * Emits one circle outline at offset, using the magnitude of a negative radius.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <cmath>

namespace bf {

void CircleCollider2D::BuildShapes(LocalShapeList& out) const { out.push_back(LocalShape::Circle(offset, std::fabs(radius))); }

}  // namespace bf
