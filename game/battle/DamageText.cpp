/*
 * Writes a damage amount, rounded to a whole number, into its label.
 */
#include "game/battle/DamageText.hpp"

#include <cmath>

#include "engine/ui/Text.hpp"

void DamageText::SetValue(float amount) {
    if (auto* t = text.Get()) t->text = std::to_string(static_cast<long long>(std::lround(amount)));
}
