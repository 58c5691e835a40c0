/*
 * Supplies the current local time from the installed clock, or from a fallback when none is set.
 */
#include "game/core/GameClock.hpp"

#include "game/core/DateTimeText.hpp"

namespace {
bf::LocalClock* g_clock = nullptr;
}

void GameClock::SetClock(bf::LocalClock* clock) { g_clock = clock; }

bf::LocalDateTime GameClock::Now() {
    if (g_clock) return g_clock->Now();
    // Built once, on the first call that needs it.
    static const bf::LocalClock realClock;
    return realClock.Now();
}

std::string GameClock::NowText() { return DateTimeText::Format(Now()); }
