#pragma once
// The gold and diamond counters of the screens between battles: the currency text rule (in full below
// 100000, else thousands with "k") and the count-up a reward plays, from (total - value) to the total over
// 1.5 s of real time, rewriting the text with the same rule at every step.
#include <optional>

namespace bf {
class Text;
}

class CurrencyDisplay {
public:
    static constexpr float COUNT_UP_TIME = 1.5f;

    // Writes both totals (either text may be null).
    static void Write(bf::Text* goldText, bf::Text* diamondText);
    // The reward count-up for newBonusCurrencyEvent(value, isGold); nothing without an isGold value.
    static void CountUp(bf::Text* goldText, bf::Text* diamondText, int value, std::optional<bool> isGold);
};
