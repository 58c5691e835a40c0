/*
 * Starts a strike unless the unit is falling or already striking: plays the first bow clip once
 * and marks it attacking.
 */
#include "game/battle/Archer.hpp"

#include "game/battle/CharacterController2D.hpp"

void Archer::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
    unit->SetAnimation(0, "attack_1", false);
    unit->SetAnimationSpeed(unit->attackSpeed);
    unit->bodyState = BodyState::Attacking;
}
