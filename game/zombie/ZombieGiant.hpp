#pragma once
// ZombieGiant: the big one with a club; walks "walk", smashes with "attack1" to "attack3". The only zombie
// that follows a living target stepping out of its reach.
#include "game/zombie/Zombie.hpp"

class ZombieGiant : public Zombie {
    BF_COMPONENT(ZombieGiant)
public:
    void Awake() override;
    int SkinCount() const override { return 2; }
};
