/*
 * Writes the current ad bonus into the tag on each enable.
 */
#include "game/screens/TagBonusGem.hpp"

#include <string>

#include "game/core/MainModel.hpp"

void TagBonusGem::OnEnable() {
    if (bf::Text* t = valueText.Get()) t->text = "+" + std::to_string(MainModel::diamondAdsBonus);
}
