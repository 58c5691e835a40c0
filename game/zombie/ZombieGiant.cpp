/*
 * Sets the giant's clips after Zombie::Awake, so these lists stand.
 */
#include "game/zombie/ZombieGiant.hpp"

void ZombieGiant::Awake() {
    Zombie::Awake();
    fightAnims = {"attack1", "attack2", "attack3"};
    moveAnims = {"walk"};
}
