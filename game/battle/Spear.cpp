/*
 * Fills the strike list and starts one randomly picked strike, unless the unit is falling or
 * already attacking.
 */
#include "game/battle/Spear.hpp"

#include "game/battle/CharacterController2D.hpp"

void Spear::Start() {
    // The base Start empties fightAnims, so it has to run before the list is filled.
    Troop::Start();
    fightAnims = {"stab", "low_stab"};
}

void Spear::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
    const int pick = engine().random().Range(0, static_cast<int>(fightAnims.size()));
    unit->bodyState = BodyState::Attacking;
    unit->SetAnimation(0, fightAnims[static_cast<std::size_t>(pick)], false);
    unit->SetAnimationSpeed(unit->attackSpeed);
}
