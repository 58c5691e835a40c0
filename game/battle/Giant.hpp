#pragma once
// Giant: the troop type of giants and giant kings (a giant king is a Giant of class Giant_King, built from
// its own template). A strike is "attack_2" or "attack_3", picked at random, at the unit's attack speed; the
// blow's event creates the ground blast (explosionTemplate) at boneEff, in front of the giant, for half a
// second: it hurts every enemy in it once and knocks the light ones down. Giants are never knocked down, so a
// strike is declined only while one is already under way.
#include "game/battle/Troop.hpp"

class Giant : public Troop {
    BF_COMPONENT(Giant)
public:
    static constexpr float BLAST_SECONDS = 0.5f;

    bf::Ref<bf::GameObject> boneEff;  // where the blast is made
    bf::Ref<bf::GameObject> explosionTemplate;

    void Attack() override;
    void Explode();
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event) override;
    void Start() override;
};
