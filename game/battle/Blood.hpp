#pragma once
// Blood: a splash that shows one of its pictures at random when it is created.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace bf {
class ShapeRenderer;
}

class Blood : public bf::Component {
    BF_COMPONENT(Blood)
public:
    bf::Ref<bf::ShapeRenderer> spriteRenderer;
    std::vector<bf::Color> sprites;  // the pictures: tints of the splash shape
    int shownSprite = -1;
    void Awake() override;
};
