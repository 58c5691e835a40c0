#pragma once
// ZombieSword: a dead soldier still holding his sword; walks "walk2", cuts with "attack" or "attack2".
#include "game/zombie/Zombie.hpp"

class ZombieSword : public Zombie {
    BF_COMPONENT(ZombieSword)
public:
    void Awake() override;
};
