#pragma once
// Swordman: the swordsman's troop type. A strike is one of "stab", "jump_attack", "slash", played a little
// faster than the unit's attack speed; the weapon trigger does the hurting.
#include "game/battle/Troop.hpp"

class Swordman : public Troop {
    BF_COMPONENT(Swordman)
public:
    int priority = 0;
    void Attack() override;
    float GetTrainingTime() override { return trainingTime; }
    int GetPriority() override { return priority; }
    void SetTrainingTime(float value) override { trainingTime = value; }
    void Start() override;
};
