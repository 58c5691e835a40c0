#pragma once
// Archer: the troop type of archers and archer towers (a tower is an Archer of class Archer_Tower built from
// its own template; the stat table gives towers no speed, so they never walk). A strike is the bow chain
// "attack_1" -> "attack_2" -> "attack_3" -> "attack_4" at the unit's attack speed; the unit behaviour runs the
// chain and releases the shot on the event of "attack_3" (CharacterController2D::LaunchProjectile), a copy of
// projectileTemplate made at the shot point.
#include "game/battle/Troop.hpp"

class Archer : public Troop {
    BF_COMPONENT(Archer)
public:
    // Where a shot leaves the bow, above the unit's feet; the unit's own position when unset.
    bf::Ref<bf::GameObject> shotPoint;
    bf::Ref<bf::GameObject> projectileTemplate;

    void Attack() override;
    bf::GameObject* GetShotPoint() const { return shotPoint.Get(); }
};
