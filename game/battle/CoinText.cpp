/*
 * Writes a rounded coin amount behind its prefix into a text label.
 */
#include "game/battle/CoinText.hpp"

#include <cmath>
#include <string>

void CoinText::SetValue(float amount) {
    if (auto* t = coinText.Get()) t->text = prefix + std::to_string(static_cast<long long>(std::lround(amount)));
}
