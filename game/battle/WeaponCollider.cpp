/*
 * Turns a trigger contact into a Health hit; the target is read at the moment of entry, so a
 * retarget mid-swing changes who can be hurt.
 */
#include "game/battle/WeaponCollider.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Health.hpp"

void WeaponCollider::OnTriggerEnter2D(bf::Collider2D& other) {
    CharacterController2D* owner = characterController.Get();
    if (!owner) return;
    bf::GameObject& body = other.gameObject();
    if (owner->target.Get() != &body || body.tag == owner->gameObject().tag) return;
    if (auto* health = body.GetComponent<Health>()) health->TakeDamage(damage);
}
