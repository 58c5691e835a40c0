#pragma once
// BloodDead: the pool left where a unit died; shows one of its pictures at random when created.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace bf {
class ShapeRenderer;
}

class BloodDead : public bf::Component {
    BF_COMPONENT(BloodDead)
public:
    bf::Ref<bf::ShapeRenderer> spriteRenderer;
    std::vector<bf::Color> sprites;
    int shownSprite = -1;
    void Awake() override;
};
