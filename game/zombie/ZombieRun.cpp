/*
 * Replaces the clip lists after the base Awake, so the runner's own names stand.
 */
#include "game/zombie/ZombieRun.hpp"

void ZombieRun::Awake() {
    Zombie::Awake();
    fightAnims = {"attack"};
    moveAnims = {"run2"};
}
