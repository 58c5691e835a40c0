#pragma once
// ZombieNormal: the walker. At start it chooses, with equal chance, to walk upright ("walk2", blow
// "attack2") or to crawl ("lying_walk", blow "lying_attack1"); a crawler reaches low and short, and its health
// bar sits low over its back.
#include "game/zombie/Zombie.hpp"

class ZombieNormal : public Zombie {
    BF_COMPONENT(ZombieNormal)
public:
    static constexpr float CRAWLING_BAR_HEIGHT = 0.75f;  // world units over its feet
    bool crawling = false;
    void Start() override;
    void SetMoveAnim() override;
};
