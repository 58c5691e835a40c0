#include "game/battle/Miner.hpp"

#include "game/battle/CharacterController2D.hpp"

void Miner::Start() {
    Troop::Start();
    CharacterController2D* unit = characterController2D.Get();
    if (!unit) return;
    unit->ActiveObserver(false);
    // No ore to choose: a miner leaving home stays put.
    unit->SetDestination(unit->transform().position());
}

void Miner::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Attacking) return;
    unit->SetAnimation(0, "attack", true);
    unit->SetAnimationSpeed(unit->attackSpeed);
    unit->bodyState = BodyState::Attacking;
}
