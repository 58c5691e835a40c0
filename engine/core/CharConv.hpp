#pragma once
// bf::FromChars / bf::ToChars: std::from_chars and std::to_chars for floating point, also where the standard
// library has only the integer ones (libc++ before 17, which the browser build compiles with). Same
// contracts: FromChars takes no leading spaces or plus and reads in the C locale; ToChars writes the
// shortest text that reads back as the same value (fixed: never an exponent; general: the shorter of the
// fixed and the scientific forms).
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace bf {

// The same over the C library (strtod, snprintf in the C locale), for where <charconv> lacks them; used
// there only, and compared with the standard ones by the tests.
namespace portable {

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    std::string text(first, last);
    // strtod reads more than from_chars does: leading spaces, a plus, hexadecimal after "0x".
    if (text.empty() || std::strchr(" \t\n\r\f\v+", text[0]) != nullptr) return {first, std::errc::invalid_argument};
    if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL)) return {first + used, std::errc::result_out_of_range};
    value = parsed;
    return {first + used, std::errc()};
}

// The shortest "%.*f" (fixed) or "%.*e" (scientific) text of value that reads back as value.
template <class T>
std::string Shortest(T value, bool fixed) {
    const int most = fixed ? std::numeric_limits<T>::max_exponent10 - std::numeric_limits<T>::min_exponent10 + 20
                           : std::numeric_limits<T>::max_digits10;
    std::string text;
    for (int precision = 0; precision <= most; ++precision) {
        const char* format = fixed ? "%.*f" : "%.*e";
        const int n = std::snprintf(nullptr, 0, format, precision, static_cast<double>(value));
        text.resize(static_cast<std::size_t>(n) + 1);
        std::snprintf(text.data(), text.size(), format, precision, static_cast<double>(value));
        text.resize(static_cast<std::size_t>(n));
        if (static_cast<T>(std::strtod(text.c_str(), nullptr)) == value) break;
    }
    return text;
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format) {
    static_assert(std::is_floating_point_v<T>);
    std::string text;
    if (value != value) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (value == std::numeric_limits<T>::infinity() || value == -std::numeric_limits<T>::infinity()) {
        text = value < 0 ? "-inf" : "inf";
    } else if (format == std::chars_format::fixed) {
        text = Shortest(value, true);
    } else {
        std::string fixedText = Shortest(value, true), scientific = Shortest(value, false);
        text = fixedText.size() <= scientific.size() ? fixedText : scientific;
    }
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace portable

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format = std::chars_format::general) {
    return portable::ToChars(first, last, value, format);
}
#else
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format = std::chars_format::general) {
    if (format == std::chars_format::general) return std::to_chars(first, last, value);
    return std::to_chars(first, last, value, format);
}
#endif

}  // namespace bf
