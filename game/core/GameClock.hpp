#pragma once
// Where the game reads "now" (local calendar time). The boot hands in the engine's clock; tests and scripts
// hand in a fixed one so they can cross midnight. Without one, a real-time clock owned here is used.
#include <string>

#include "engine/core/LocalClock.hpp"

class GameClock {
public:
    // Not owned; must outlive its use, or be replaced with nullptr first.
    static void SetClock(bf::LocalClock* clock);
    static bf::LocalDateTime Now();
    // Now as stored date-time text.
    static std::string NowText();
};
