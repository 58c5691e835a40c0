/*
 * Converts between calendar dates and day or second counts from 0001-01-01, and supplies the
 * current local time. Now reads the system clock or, while the clock is fixed, rebuilds the date
 * from a stored second count that Advance moves. Both directions of the day conversion work in
 * 400-year eras of 146097 days, with years starting in March.
 */
#include "engine/core/LocalClock.hpp"

#include <cmath>
#include <ctime>

namespace bf {
namespace {
// Days from 0001-01-01 to y-m-d (Gregorian), after H. Hinnant's days_from_civil.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Starting the year in March puts the leap day last, so it shifts no other month. 1970-01-01
    // becomes year 1969, era 4, yoe 369, doy 306, and the result is 719162.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 = days from 0001-01-01 to 1970-01-01; days_from_civil counts from 1970-01-01 minus 719468.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
}
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[m - 1];
}
}  // namespace

std::int64_t LocalDateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

std::int64_t LocalDateTime::ToSeconds() const {
    return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    // Rounds down so that rest stays in 0..86399: -1 second gives day -1 and rest 86399, which is
    // 23:59:59. Plain division would give day 0 and a negative time.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t rest = seconds - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>((rest % 3600) / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

bool LocalDateTime::IsValid() const {
    // The month range must be tested before DaysInMonth, which indexes its table with it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

LocalDateTime LocalClock::Now() const {
    if (fixed_) return LocalDateTime::FromSeconds(fixedSeconds_);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // tm_sec can be 60 in a leap second, which IsValid would refuse.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return t;
}

void LocalClock::Set(const LocalDateTime& t) {
    fixed_ = true;
    fixedSeconds_ = t.ToSeconds();
    fraction_ = 0.0;
}

void LocalClock::Advance(double seconds) {
    if (!fixed_) Set(Now());
    fraction_ += seconds;
    // floor keeps the remaining fraction in 0..1 for negative steps too: advancing by -0.5 from a
    // whole second takes one second off and leaves 0.5.
    const double whole = std::floor(fraction_);
    fixedSeconds_ += static_cast<std::int64_t>(whole);
    fraction_ -= whole;
}

void LocalClock::UseRealTime() { fixed_ = false; }

}  // namespace bf
