/*
 * Writes a class's survivor count into its label; 3 reads "x3".
 */
#include "game/zombie/TroopRemainUI.hpp"

#include <string>

void TroopRemainUI::UpdateInfor(int amount) {
    if (bf::Text* t = amountText.Get()) t->text = "x" + std::to_string(amount);
}
