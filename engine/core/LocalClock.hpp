#pragma once
// The one source of local calendar time for the game (daily rewards, quests, cool-downs). Real by default;
// tests and scripts set or advance it so that they can cross midnight without waiting.
#include <compare>
#include <cstdint>

namespace bf {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // Seconds since 0001-01-01T00:00:00 in a proleptic Gregorian calendar (no time zone involved).
    std::int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(std::int64_t seconds);
    // Days since 0001-01-01 (the calendar day number); two moments on the same date share it.
    std::int64_t DayNumber() const;
    bool IsValid() const;
    auto operator<=>(const LocalDateTime&) const = default;
};

class LocalClock {
public:
    // The current local time: the machine's, or the fixed/advanced value once Set() was called.
    LocalDateTime Now() const;
    // Freezes the clock at t; later Advance() moves it. Real time no longer flows until UseRealTime().
    void Set(const LocalDateTime& t);
    void Advance(double seconds);
    void UseRealTime();
    bool IsFixed() const { return fixed_; }

private:
    bool fixed_ = false;
    std::int64_t fixedSeconds_ = 0;
    double fraction_ = 0.0;
};

}  // namespace bf
