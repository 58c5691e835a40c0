#pragma once
// ZombieObserver: a zombie's noticing area. A player unit walking into it becomes the zombie's target
// while the zombie has none or only goes for the statue; archer towers are never noticed.
#include <cstdint>
#include <vector>

#include "engine/core/Core.hpp"

namespace bf {
class Collider2D;
}
class ZombieController2D;

class ZombieObserver : public bf::Component {
    BF_COMPONENT(ZombieObserver)
public:
    std::uint32_t filt = 0xffffffffu;
    bf::Ref<ZombieController2D> zombieController2D;
    std::vector<bf::Ref<bf::GameObject>> availableToAttack;

    // Every body in the area the zombie may hunt, in the physics' order.
    std::vector<bf::GameObject*> Query();
    void DetectNearByEnemies();
    void Start() override;
    void OnTriggerEnter2D(bf::Collider2D& other) override;
};

#include "game/zombie/ZombieController2D.hpp"
