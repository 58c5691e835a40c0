/*
 * Entering and leaving the trigger switches a body's burning on and off through its Health; bodies
 * without one are ignored.
 */
#include "game/battle/BurningArea.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/battle/Health.hpp"

void BurningArea::OnTriggerEnter2D(bf::Collider2D& other) {
    if (auto* health = other.gameObject().GetComponent<Health>()) health->Burned(true, damage);
}

void BurningArea::OnTriggerExit2D(bf::Collider2D& other) {
    if (auto* health = other.gameObject().GetComponent<Health>()) health->Burned(false, damage);
}
