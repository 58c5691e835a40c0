/*
 * Changes a unit's draw order while it is inside a trigger area.
 */
#include "game/battle/SetOrder.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/battle/CharacterController2D.hpp"

void SetOrder::OnTriggerEnter2D(bf::Collider2D& other) {
    auto* unit = other.gameObject().GetComponent<CharacterController2D>();
    if (!unit) return;
    // The destination decides, not the current position, and only on entry; one exactly on the
    // line counts as in front.
    const float lineY = transform().position().y + a;
    unit->SetOrderInLayer(unit->GetDestination().y > lineY ? refOrder - 2 : refOrder + 2);
}

void SetOrder::OnTriggerExit2D(bf::Collider2D& other) {
    if (auto* unit = other.gameObject().GetComponent<CharacterController2D>()) unit->SetOrderInLayer(100);
}
