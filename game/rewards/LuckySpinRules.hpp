#pragma once
// The lucky spin's rules, apart from its wheel: the weighted draw of a slot, the free turn's cool-down, and
// what a slot pays.
//
// Draw: r in 0..99; 0..87 picks among the slots whose chance is 20 or more, 88..97 among those at exactly 5,
// 98..99 among those at exactly 1 (so 88 %, 10 % and 2 %); any other chance value is never drawn.
//
// Cool-down: remaining = freeSpinDuration − (now − last free turn), never stored before meaning 1970. A
// clock moved back before the last free turn would make that remaining time longer than the cool-down
// itself; it is held at freeSpinDuration, so a backwards clock never opens a free turn early and never locks
// it for longer than one cool-down.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/core/GameTypes.hpp"

struct SpinSlot {
    enum class SpinRewardType { Coin = 0, Diamond = 1, Item = 2 };
    SpinRewardType myType = SpinRewardType::Coin;
    float chancePercentage = 20.0f;
    int value = 0;
    BonusType item = BonusType::IncreaseAttackSpeed;  // for Item slots
};

class LuckySpinRules {
public:
    static constexpr int SLOTS = 8;
    static constexpr int MAX_PROGRESS = 10;

    // The index of the drawn slot, or none when the drawn class has no slot.
    static std::optional<int> Draw(const std::vector<SpinSlot>& slots, bf::Random& random);
    // Seconds until the next free turn; 0 or less means it is available.
    static std::int64_t RemainingFreeTime();
    static bool FreeSpinAvailable() { return RemainingFreeTime() <= 0; }
    // Takes the free turn now (stores the moment). False when the cool-down still runs.
    static bool TakeFreeSpin();
    // Pays ratio × value: gold, diamonds, or that many of the slot's battle item.
    static void Pay(const SpinSlot& slot, int ratio);
    // The progress bar's next count: one more turn, held at 10.
    static int NextProgress(int count) { return count + 1 > 9 ? MAX_PROGRESS : count + 1; }
};
