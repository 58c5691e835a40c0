#pragma once
// BurningArea: the lava of a lava map. Every body with a Health that stands in it burns, losing `damage` hit
// points per second of game time, until it leaves.
#include "game/battle/ImpactfulArea.hpp"

class BurningArea : public ImpactfulArea {
    BF_COMPONENT(BurningArea)
public:
    float damage = 1.5f;

    void OnTriggerEnter2D(bf::Collider2D& other) override;
    void OnTriggerExit2D(bf::Collider2D& other) override;
};
