#pragma once
// ZombieWeaponCollider: a zombie's weapon. It holds the blow's damage (none for a bone thrower) and its
// owner; blows land through the fight animations, so the trigger itself reacts to nothing.
#include "engine/core/Core.hpp"

class ZombieController2D;

class ZombieWeaponCollider : public bf::Component {
    BF_COMPONENT(ZombieWeaponCollider)
public:
    float damage = 0.0f;
    bf::Ref<ZombieController2D> zombieController;
};

#include "game/zombie/ZombieController2D.hpp"
