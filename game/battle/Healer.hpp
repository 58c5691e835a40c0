#pragma once
// Healer: the healer's troop type. A healer never strikes: Attack does nothing, so a healer that reaches an
// enemy just stands by it. It walks with the army and stands in the back rows of the formation. Every
// healDuration seconds, while one of the player's troops is wounded, it stops and plays "attack", whose event
// heals the three least healthy troops by 20 % of their maximum. Enemy healers find no wounded and never heal.
#include "game/battle/Troop.hpp"

class Healer : public Troop {
    BF_COMPONENT(Healer)
public:
    float healDuration = 6.0f;  // seconds between heal attempts
    float healTimer = 0.0f;

    void Attack() override {}
    void Heal();
    void Update() override;
};
