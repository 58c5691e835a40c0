#pragma once
// The text form of every stored moment (quest day stamp, calendar claim, free spin, upgrade start): local
// time as "MM/dd/yyyy HH:mm:ss", for example "12/22/2026 21:47:05". The culture is fixed, so a profile reads
// back the same on every machine, and every moment round-trips to the second. "" means never.
#include <optional>
#include <string>

#include "engine/core/LocalClock.hpp"

class DateTimeText {
public:
    static std::string Format(const bf::LocalDateTime& moment);
    // The moment a text names, or none for "" and for any text that is not a valid moment in this form
    // (callers treat none as never). Leading zeros are optional; the year has four digits.
    static std::optional<bf::LocalDateTime> Parse(const std::string& text);
};
