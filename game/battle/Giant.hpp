#pragma once
// Giant: the troop type of giants and giant kings (a giant king is a Giant of class Giant_King, built from
// its own template). A strike is "attack_2" or "attack_3", picked at random, at the unit's attack speed;
// the blow's event lands the giant's damage on its target. Giants are never knocked down, so a strike is
// declined only while one is already under way.
//
// Special moves come later: the ground blast at the blow (an area that hurts every enemy in it once and
// knocks the small ones down). Until then the blow hurts the target alone.
#include "game/battle/Troop.hpp"

class Giant : public Troop {
    BF_COMPONENT(Giant)
public:
    void Attack() override;
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event) override;
    void Start() override;
};
