#pragma once
// How a control says no. A press the game refuses (too few diamonds, a rank not reached, no key, a lesson
// still running) tells the player why through the screen's one notice (MainController::Notify) and gives
// the pressed control a short shake, so nothing that looks pressable ever does nothing. Prices the player
// cannot pay wear their own colour (CannotAffordColor) next to the ones that can be paid.
#include <string>

#include "engine/core/Core.hpp"

namespace bf {
class Text;
}

class Refusal {
public:
    // The colour of a price the player cannot pay now (a soft red that reads on the dark plates).
    static bf::Color CannotAffordColor() { return bf::Color::Hex(0xff6b5e); }

    // Notifies `why` and shakes `control` (none: only the notice).
    static void Tell(const std::string& why, bf::GameObject* control = nullptr);
    // Only the shake (the notice comes another way).
    static void Shake(bf::GameObject* control);
    // "Not enough gold: 950 / 1 000": what is held against what is needed.
    static std::string NotEnough(const std::string& currency, long long have, long long need);
    static std::string UnlocksAtRank(int rank) { return "Unlocks at rank " + std::to_string(rank); }
    static std::string UnlocksAtLevel(int level) { return "Unlocks at level " + std::to_string(level); }
    static constexpr const char* NEEDS_KEY = "Needs a key";
    static constexpr const char* FINISH_LESSON = "Finish the lesson first";
    // A whole number with its thousands apart: 1000 -> "1 000", -25000 -> "-25 000".
    static std::string Grouped(long long value);
    // Gives a price text the affordable colour or the cannot-afford one.
    static void MarkPrice(bf::Text* price, bool affordable, bf::Color affordableColor);
};
