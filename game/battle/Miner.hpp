#pragma once
// Miner: the miner's troop type. A miner never fights: its sensing area stays off and it takes no
// formation slot. Its swing is "attack", looping at the unit's attack speed; the swing's events arm the
// pick (the weapon, tagged "Pick axe") and every loop's end disarms it.
//
// Special moves come later: gold ore, walking to a digging slot, filling the bag and carrying the gold to
// the home border. Until then there is no ore to go to, so a miner stays where it was trained (and walks
// home on the Back order), and nothing sends it swinging.
#include "game/battle/Troop.hpp"

class Miner : public Troop {
    BF_COMPONENT(Miner)
public:
    void Attack() override;
    void Start() override;
};
