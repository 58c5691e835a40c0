#pragma once
// WeaponCollider: a unit's weapon trigger. Switched on for a strike; a body entering it takes the damage
// only when it is exactly the owner's target and on the other side.
#include "engine/core/Core.hpp"

class CharacterController2D;

class WeaponCollider : public bf::Component {
    BF_COMPONENT(WeaponCollider)
public:
    float damage = 0.0f;
    bf::Ref<CharacterController2D> characterController;

    void SetDamage(float value) { damage = value; }
    void SetController2D(CharacterController2D* c) { characterController = c; }
    CharacterController2D* GetController() const { return characterController.Get(); }
    void OnTriggerEnter2D(bf::Collider2D& other) override;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
