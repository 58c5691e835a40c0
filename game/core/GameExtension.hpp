#pragma once
// Small helpers shared by many screens and units.
#include <string>

#include "game/core/GameTypes.hpp"

class GameExtension {
public:
    // Roman numeral text of number in the standard subtractive form (1994 -> "MCMXCIV"); "" for 0 or less.
    static std::string ToRoman(int number);
    // The troop type (index into an army's template array) of a class: Sword 0, Wizard 1, Spear 2, Miner 3,
    // Archer 4, Giant 5, Spear_King 8, Healer 9, Giant_King 10; -1 for every other class.
    static int ClassToTroopIndex(CharacterClass characterClass);
    // Gold and diamond counters: the value in full below 100000, else thousands with "k" (123456 -> "123k").
    static std::string CurrencyText(int value);
};
