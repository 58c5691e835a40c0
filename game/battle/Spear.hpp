#pragma once
// Spear: the spearman's troop type. A strike is "stab" or "low_stab" at the unit's attack speed;
// the weapon trigger does the hurting.
#include "game/battle/Troop.hpp"

class Spear : public Troop {
    BF_COMPONENT(Spear)
public:
    void Attack() override;
    void Start() override;
};
