/*
 * Turns the stored rank level into a rank name and writes it with the stored top position when the
 * component is enabled.
 */
#include "game/zombie/FakeTopDisplay.hpp"

#include "game/core/MainModel.hpp"

std::string FakeTopDisplay::GetRankStringByLevel(int level) {
    if (level <= 0) return "None";
    if (level > 20) return "Gold V";
    static const char* const tiers[] = {"Wood", "Copper", "Silver", "Gold"};
    static const char* const steps[] = {"I", "II", "III", "IV", "V"};
    // Level 7 gives index 6: 6 / 5 = 1 is "Copper" and 6 % 5 = 1 is "II".
    return std::string(tiers[(level - 1) / 5]) + " " + steps[(level - 1) % 5];
}

void FakeTopDisplay::UpdateInfor(const std::string& currentRank) {
    if (bf::Text* t = displayText.Get()) {
        t->text = "Rank: " + currentRank + "\nTop: " + std::to_string(MainModel::userTop);
    }
}

void FakeTopDisplay::OnEnable() { UpdateInfor(GetRankStringByLevel(MainModel::userLevel)); }
