// The C-library stand-ins of bf::FromChars / bf::ToChars (the browser build's) must read and write exactly
// what the standard library's <charconv> does: the same value, the same stop, the same error, the same text.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/CharConv.hpp"

namespace {

TEST(CharConv, ReadsAsTheStandardDoes) {
    for (const std::string text :
         {"0.5", "-3", "12", "1e5", "2.5E-3", "1.5 ", "7x", "0x10", "1e", "-.5", ".", "", "+1", " 1", "-", "abc",
          "inf", "-infinity", "nan", "1e400", "-1e400", "3.14159265358979323846", "0.1000000000000000055511151231257827"}) {
        // std::from_chars leaves the value alone when it fails, so both start from the same odd
        // number: after "abc" both must still hold -7.
        double mine = -7.0, theirs = -7.0;
        const auto a = bf::portable::FromChars(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
        // Compares how much was consumed: "7x", "0x10" and "1e" all stop after one character.
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
        // NaN is unequal even to itself, so for it only the error and the stop are compared.
        if (text != "nan") {
            EXPECT_EQ(mine, theirs) << "'" << text << "'";
        }
    }
}

template <class T>
void ExpectSameText(T value, std::chars_format format) {
    // Fixed notation can be long: 5e-324 takes 326 characters, "0." and 324 decimals.
    char mine[512], theirs[512];
    const auto a = bf::portable::ToChars(mine, mine + sizeof mine, value, format);
    // General is matched against the overload without a format, which picks the shorter of fixed
    // and scientific; passing general to the standard function would follow other rules.
    const auto b = format == std::chars_format::general ? std::to_chars(theirs, theirs + sizeof theirs, value)
                                                        : std::to_chars(theirs, theirs + sizeof theirs, value, format);
    // A failure here leaves only this helper, and the caller goes on with its next value.
    ASSERT_EQ(a.ec, std::errc());
    ASSERT_EQ(b.ec, std::errc());
    EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr)) << value;
}

TEST(CharConv, WritesTheShortestTextAsTheStandardDoes) {
    for (const float f : {0.0f, 0.1f, 100.0f, 1e6f, 123456.0f, 1234567.0f, 1.0f / 3.0f, -2.5f, 1e-7f, 0.0125f,
                          3.4e38f, 1e20f, std::numeric_limits<float>::infinity()}) {
        ExpectSameText(f, std::chars_format::general);
        ExpectSameText(f, std::chars_format::fixed);
    }
    for (const double d : {0.0125, 0.000001, 1e21, 2.0 / 3.0, -1234.5, 5e-324}) {
        ExpectSameText(d, std::chars_format::general);
        ExpectSameText(d, std::chars_format::fixed);
    }
}

TEST(CharConv, ReportsATooSmallBuffer) {
    // "0.0125" needs six characters and only three fit, so the error must be reported rather than
    // a cut text.
    char tiny[3];
    EXPECT_EQ(bf::portable::ToChars(tiny, tiny + sizeof tiny, 0.0125, std::chars_format::fixed).ec,
              std::errc::value_too_large);
}

}  // namespace
