/*
 * Converts a local date and time to fixed-form text and back. Parse walks the text once with a
 * shared position that ReadNumber and Expect move forward, and the first mismatch ends the walk.
 */
#include "game/core/DateTimeText.hpp"

#include <cstdio>

namespace {

// Reads 1..maxDigits decimal digits at text[pos]; advances pos.
bool ReadNumber(const std::string& text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    // Stopping at maxDigits leaves extra digits for the next step to refuse: the month of "123/"
    // reads as 12, then Expect finds '3' instead of '/'. With at most 4 digits the value cannot
    // overflow.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return false;
    out = value;
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string DateTimeText::Format(const bf::LocalDateTime& moment) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", moment.month, moment.day, moment.year,
                  moment.hour, moment.minute, moment.second);
    return buffer;
}

std::optional<bf::LocalDateTime> DateTimeText::Parse(const std::string& text) {
    bf::LocalDateTime t;
    std::size_t pos = 0;
    // The last test refuses trailing text after the seconds.
    const bool ok = ReadNumber(text, pos, 1, 2, t.month) && Expect(text, pos, '/') &&
                    ReadNumber(text, pos, 1, 2, t.day) && Expect(text, pos, '/') &&
                    ReadNumber(text, pos, 4, 4, t.year) && Expect(text, pos, ' ') &&
                    ReadNumber(text, pos, 1, 2, t.hour) && Expect(text, pos, ':') &&
                    ReadNumber(text, pos, 2, 2, t.minute) && Expect(text, pos, ':') &&
                    ReadNumber(text, pos, 2, 2, t.second) && pos == text.size();
    // The digits may fit the form and still name no real moment, such as month 13, so IsValid
    // decides last.
    if (!ok || !t.IsValid()) return std::nullopt;
    return t;
}
