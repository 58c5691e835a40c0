/*
 * Chooses and drops a unit's target from the bodies touching its sensing area. FindLinks supplies
 * the owning unit and the opposing border, OnTriggerStay2D filters candidates and writes
 * `unit->target`, and OnTriggerExit2D clears it.
 */
#include "game/battle/ObservationArea.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/battle/Border.hpp"
#include "game/battle/CharacterController2D.hpp"

void ObservationArea::Start() { FindLinks(); }

void ObservationArea::FindLinks() {
    if (!characterController) characterController = gameObject().GetComponentInParent<CharacterController2D>();
    if (otherBorder || !characterController) return;
    const bf::Transform* army = characterController->transform().parent();
    for (Border* b : scene().FindObjectsOfType<Border>(true)) {
        // Units and borders are children of their army, so a border under another parent is the
        // opposing one.
        if (b->transform().parent() != army) {
            otherBorder = b;
            return;
        }
    }
}

// A living unit other than a miner looks for a target while it has no fighter (a unit or a zombie) to fight
// and is not striking: only a statue target gives way.
bool ObservationArea::HearsTriggerStay() const {
    const CharacterController2D* unit = characterController.Get();
    if (!unit || unit->isDead) return false;
    if (unit->characterClass == CharacterClass::Miner) return false;
    if (unit->TargetIsFighter()) return false;
    return unit->bodyState != BodyState::Attacking;
}

void ObservationArea::OnTriggerStay2D(bf::Collider2D& other) {
    // Tested again for each body: once one call has set a fighter as target, the calls for the
    // other bodies stop here.
    if (!HearsTriggerStay()) return;
    CharacterController2D* unit = characterController.Get();
    bf::GameObject& body = other.gameObject();
    if (body.tag == unit->gameObject().tag) return;
    if (auto* u = body.GetComponent<CharacterController2D>()) {
        if (u->characterClass == CharacterClass::Archer_Tower || u->isDead) return;
    }
    if (!otherBorder) FindLinks();
    if (Border* border = otherBorder.Get()) {
        const float bx = border->transform().position().x;
        const float x = body.transform().position().x;
        // With the border at x = 30, a player's unit ignores a body at 31 and accepts one at 29;
        // for the enemy the comparison is mirrored. Without a border there is no limit.
        if (unit->isPlayerTrooper ? x > bx : x < bx) return;
    }
    unit->target = &body;
}

void ObservationArea::OnTriggerExit2D(bf::Collider2D& other) {
    CharacterController2D* unit = characterController.Get();
    if (!unit) return;
    bf::GameObject& body = other.gameObject();
    if (body.tag == unit->gameObject().tag || unit->target.Get() != &body) return;
    auto* u = body.GetComponent<CharacterController2D>();
    // Only a living unit is dropped; a target without a CharacterController2D, such as the statue,
    // is kept.
    if (u && !u->isDead) unit->target.Reset();
}
