#pragma once
// Swordman: the swordsman's troop type. A strike is one of "stab", "jump_attack", "slash", played a little
// faster than the unit's attack speed; the weapon trigger does the hurting.
#include "game/battle/Troop.hpp"

class Swordman : public Troop {
    BF_COMPONENT(Swordman)
public:
    void Attack() override;
    void Start() override;
};
