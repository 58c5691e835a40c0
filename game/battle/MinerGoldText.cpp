/*
 * Applies the parent's sign to the scale's absolute value, so repeated frames never pile up flips.
 */
#include "game/battle/MinerGoldText.hpp"

#include <cmath>

void MinerGoldText::Update() {
    const bf::Transform* parent = transform().parent();
    if (!parent) return;
    const float sx = std::fabs(transform().localScale.x);
    transform().localScale.x = parent->localScale.x < 0.0f ? -sx : sx;
}
