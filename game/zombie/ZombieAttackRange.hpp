#pragma once
// ZombieAttackRange: a zombie's reach. The target (or anything, when there is none) coming into it starts
// the fight; a living unit leaving it outside the home area is set as the target again, which sends the
// zombie walking after it. A blow lands only on a target the reach overlaps (Reaches).
#include <cstdint>
#include <vector>

#include "engine/core/Core.hpp"

namespace bf {
class Collider2D;
}
class ZombieController2D;

class ZombieAttackRange : public bf::Component {
    BF_COMPONENT(ZombieAttackRange)
public:
    std::uint32_t filt = 0xffffffffu;
    bf::Ref<ZombieController2D> zombieController2D;
    std::vector<bf::Ref<bf::GameObject>> results;

    // The first living body of the other side in reach, outside the home area, becomes the target.
    bool DetectTargetInRange();
    bool IsTargetInRange(bf::Vec2 point) const;
    // Whether a collider of the object overlaps the reach area now (false while the area is off).
    bool Reaches(const bf::GameObject& body);
    void Start() override;
    void OnTriggerEnter2D(bf::Collider2D& other) override;
    void OnTriggerExit2D(bf::Collider2D& other) override;
};

#include "game/zombie/ZombieController2D.hpp"
