#include "game/battle/Wizard.hpp"

#include "game/battle/CharacterController2D.hpp"

void Wizard::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Attacking) return;
    unit->bodyState = BodyState::Attacking;
    unit->SetAnimation(0, "magic_attack", false);
    unit->SetAnimationSpeed(unit->attackSpeed);
}

void Wizard::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    if (entry.AnimationName() == "magic_attack") HitTarget();
}

void Wizard::StopMagic() {
    if (auto* fx = magicFX.Get()) fx->Stop();
}
