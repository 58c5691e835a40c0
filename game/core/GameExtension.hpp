#pragma once
// Small helpers shared by many screens and units.
#include <string>
#include <vector>

#include "game/core/GameTypes.hpp"

namespace bf {
class AnimationState;
class Skeleton;
class SkeletonAnimation;
}  // namespace bf

class GameExtension {
public:
    // Dresses a figure in the rig's skin skinName ("black_2", "tower_black_0", "red_1"): sets a combined skin
    // "new-skin" holding it, resets every slot to the setup pose and re-applies the current animations so
    // the figure shows the new look on this very frame. An unknown skin name is reported and the figure
    // keeps its look. One overload for a skeleton with its own animation state (figures drawn in the UI),
    // one for a figure component in the world.
    static void SetSkin(bf::Skeleton& skeleton, const bf::AnimationState* state, const std::string& skinName);
    static void SetSkin(bf::SkeletonAnimation& figure, const std::string& skinName);
    // Roman numeral text of number in the standard subtractive form (1994 -> "MCMXCIV"); "" for 0 or less.
    static std::string ToRoman(int number);
    // The troop type (index into an army's template array) of a class: Sword 0, Wizard 1, Spear 2, Miner 3,
    // Archer 4, Giant 5, Spear_King 8, Healer 9, Giant_King 10; -1 for every other class.
    static int ClassToTroopIndex(CharacterClass characterClass);
    // Gold and diamond counters: the value in full below 100000, else thousands with "k" (123456 -> "123k").
    static std::string CurrencyText(int value);
    // A number in its shortest decimal form: a whole amount without a decimal point (150, 12.5, 0.1).
    static std::string ShortestDecimal(float value);
    // Cuts text at every separator, keeping empty pieces and spaces: "a,,b" -> "a", "", "b"; "" -> one "".
    static std::vector<std::string> Split(const std::string& text, char separator);
};
