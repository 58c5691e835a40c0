/*
 * Takes a single frame's step for each call, so a walk lasts only while MoveTo keeps being called.
 */
#include "game/battle/Mover.hpp"

#include <cmath>

#include "game/battle/CharacterController2D.hpp"

void Mover::Awake() {
    if (!characterController2D) characterController2D = GetComponent<CharacterController2D>();
}

void Mover::MoveTo(bf::Vec2 destination, float speed) {
    bf::Transform& t = transform();
    const bf::Vec2 p = t.position();
    const float sx = std::fabs(t.localScale.x);
    // With equal x the unit faces right.
    t.localScale.x = destination.x < p.x ? -sx : sx;
    t.SetPosition(bf::Vec2::MoveTowards(p, destination, speed * engine().time().deltaTime));
}
