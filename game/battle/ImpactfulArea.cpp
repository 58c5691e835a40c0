/*
 * Finds the box first, so OnAreaCreated can already use areaCollider.
 */
#include "game/battle/ImpactfulArea.hpp"

void ImpactfulArea::Awake() {
    if (!areaCollider) areaCollider = GetComponent<bf::BoxCollider2D>();
    OnAreaCreated();
}
