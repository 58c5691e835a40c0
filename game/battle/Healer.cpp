/*
 * Counts time towards the next heal and starts the "attack" animation when it is due and the army
 * has wounded.
 */
#include "game/battle/Healer.hpp"

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"

void Healer::Update() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->isDead || GameController::isPause) return;
    healTimer += engine().time().deltaTime;
    if (healTimer < healDuration) return;
    const PlayerController* army = unit->player.Get();
    if (army && army->HasWounded()) {
        Heal();
    } else {
        // With nobody wounded a whole new interval begins.
        healTimer = 0.0f;
    }
}

void Healer::Heal() {
    CharacterController2D* unit = characterController2D.Get();
    // Refusing here leaves the timer full, so Update tries again next frame.
    if (!unit || unit->bodyState == BodyState::Falling || unit->bodyState == BodyState::Working) return;
    unit->FreezeX();
    unit->SetAnimation(0, "attack", false);
    healTimer = 0.0f;
    unit->bodyState = BodyState::Working;
}
