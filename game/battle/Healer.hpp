#pragma once
// Healer: the healer's troop type. A healer never strikes: Attack does nothing, so a healer that reaches
// an enemy just stands by it. It walks with the army (on the Attack order it follows the army's front
// through the unit behaviour) and stands in the back rows of the formation.
//
// Special moves come later: the heal pulse (every few seconds, while an ally is wounded, "attack" heals the
// three least healthy troops). Until then a healer heals nobody.
#include "game/battle/Troop.hpp"

class Healer : public Troop {
    BF_COMPONENT(Healer)
public:
    void Attack() override {}
};
