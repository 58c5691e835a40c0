#pragma once
// Spear: the spearman's troop type. A strike is "stab" or "low_stab" at the unit's attack speed;
// the weapon trigger does the hurting.
#include "game/battle/Troop.hpp"

class Spear : public Troop {
    BF_COMPONENT(Spear)
public:
    int priority = 0;
    void Attack() override;
    float GetTrainingTime() override { return trainingTime; }
    int GetPriority() override { return priority; }
    void SetTrainingTime(float value) override { trainingTime = value; }
    void Start() override;
};
