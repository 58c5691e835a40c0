/*
 * Compares three plain conversions of GameExtension with tables of inputs and expected results:
 * Roman numerals, troop indices and shortened currency text. They need no profile, clock or
 * fixture.
 */
#include <gtest/gtest.h>

#include "game/core/GameExtension.hpp"

TEST(GameExtension, RomanNumeralsUseTheSubtractiveForm) {
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {-3, ""}, {1, "I"}, {4, "IV"}, {5, "V"}, {9, "IX"}, {14, "XIV"}, {20, "XX"},
        {40, "XL"}, {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(GameExtension::ToRoman(number), text) << number;
}

TEST(GameExtension, ClassesMapToTheirTroopTypes) {
    // Indices 6 and 7 belong to no class in this table. A class without a troop index gives -1,
    // because 0 already means Sword.
    const std::pair<CharacterClass, int> cases[] = {
        {CharacterClass::Sword, 0},       {CharacterClass::Wizard, 1},      {CharacterClass::Spear, 2},
        {CharacterClass::Miner, 3},       {CharacterClass::Archer, 4},      {CharacterClass::Giant, 5},
        {CharacterClass::Spear_King, 8},  {CharacterClass::Healer, 9},      {CharacterClass::Giant_King, 10},
        {CharacterClass::Archer_Tower, -1}, {CharacterClass::Statue, -1}, {CharacterClass::Zombie_Run, -1},
        {CharacterClass::None, -1},
    };
    for (const auto& [cls, index] : cases) EXPECT_EQ(GameExtension::ClassToTroopIndex(cls), index) << ToString(cls);
}

TEST(GameExtension, CurrencyTextShortensFromOneHundredThousand) {
    // Thousands are cut, not rounded: 123456 gives 123k, and 2000999 stays 2000k because no larger
    // unit takes over.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {-250, "-250"}, {99999, "99999"}, {100000, "100k"}, {123456, "123k"}, {2000999, "2000k"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GameExtension::CurrencyText(value), text) << value;
}
