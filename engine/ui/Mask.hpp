#pragma once
// Clips the drawing of its object's children to its rectangle (through the renderer's clip stack; the clip
// is the rectangle's screen bounds) and keeps the pointer from hitting them outside it. The object's own
// graphic is drawn unless showMaskGraphic is false. Masks nest: the clips intersect.
#include "engine/core/Core.hpp"

namespace bf {

class Mask : public Component {
    BF_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
};

}  // namespace bf
