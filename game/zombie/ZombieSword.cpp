/*
 * Sets the clip lists after the base Awake, with two blows to choose from.
 */
#include "game/zombie/ZombieSword.hpp"

void ZombieSword::Awake() {
    Zombie::Awake();
    fightAnims = {"attack", "attack2"};
    moveAnims = {"walk2"};
}
