#pragma once
// Wizard: the wizard's troop type. A strike is "magic_attack" at the unit's attack speed, aimed at the
// target from afar; the spell's event lands the wizard's damage on that target at once.
//
// Special moves come later: the blast at the target (an area that hurts every enemy in it and knocks them
// down) and the summoning of soldiers ("magic_evocation"). Until then the spell hurts its target alone and
// the wizard never summons.
#include "engine/render/ParticleSystem.hpp"
#include "game/battle/Troop.hpp"

class Wizard : public Troop {
    BF_COMPONENT(Wizard)
public:
    void Attack() override;
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event) override;

    bf::Ref<bf::ParticleSystem> magicFX;
    void StopMagic();
};
