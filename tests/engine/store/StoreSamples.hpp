/*
 * Supplies the sample entries and comparison helpers with which the store tests check that values
 * come back exactly. The builders make entries, Set writes them through the setter for their type,
 * and two checks read them back: one key by key through the getters, the other as the full sorted
 * list. Both compare through ExpectSameEntry, so they agree on what counts as equal. The helpers
 * see only the KeyValueStore interface and work with any backend.
 */
#pragma once
// Values that a store must keep exactly, shared by the tests of both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace bf::test {

inline StoreEntry IntEntry(std::string key, std::int32_t v) {
    // The fields of the other types are set to zero or empty; ExpectSameEntry looks only at the
    // field that the type selects.
    StoreEntry e{std::move(key), StoreType::Int, v, 0.0f, {}};
    return e;
}
inline StoreEntry FloatEntry(std::string key, float v) {
    StoreEntry e{std::move(key), StoreType::Float, 0, v, {}};
    return e;
}
inline StoreEntry StringEntry(std::string key, std::string v) {
    StoreEntry e{std::move(key), StoreType::String, 0, 0.0f, std::move(v)};
    return e;
}

// Extremes of each type, empty and non-ASCII strings and keys, embedded NULs and a key that is SQL.
inline std::vector<StoreEntry> SampleEntries() {
    using namespace std::string_literals;
    // The s suffix makes a std::string of the literal's full length. Without it, "before\0after"
    // would be taken as a C string and stop at the NUL, and the embedded-NUL cases would test
    // nothing. Keys must stay unique, or a later sample would overwrite an earlier one.
    return {
        IntEntry("int.zero", 0),
        IntEntry("int.minusOne", -1),
        IntEntry("int.min", std::numeric_limits<std::int32_t>::min()),
        IntEntry("int.max", std::numeric_limits<std::int32_t>::max()),
        FloatEntry("float.tenth", 0.1f),
        FloatEntry("float.negativeZero", -0.0f),
        FloatEntry("float.max", std::numeric_limits<float>::max()),
        FloatEntry("float.smallestDenormal", std::numeric_limits<float>::denorm_min()),
        FloatEntry("float.minusInfinity", -std::numeric_limits<float>::infinity()),
        StringEntry("string.empty", ""),
        StringEntry("string.unicode", "Königreich 王国 🏰 ñ"),
        StringEntry("string.withNul", "before\0after"s),
        StringEntry("string.long", std::string(70000, 'x')),
        StringEntry("", "the empty key"),
        StringEntry("ключ", "unicode key"),
        IntEntry("nul\0key"s, 42),
        StringEntry("x'); DROP TABLE prefs;--", "just a key"),
    };
}

inline void Set(KeyValueStore& store, const StoreEntry& e) {
    switch (e.type) {
        case StoreType::Int: store.SetInt(e.key, e.intValue); break;
        case StoreType::Float: store.SetFloat(e.key, e.floatValue); break;
        case StoreType::String: store.SetString(e.key, e.stringValue); break;
    }
}

// Compares floats by bit pattern so that -0.0f and 0.0f differ.
inline void ExpectSameEntry(const StoreEntry& expected, const StoreEntry& actual) {
    EXPECT_EQ(expected.key, actual.key);
    EXPECT_EQ(expected.type, actual.type) << expected.key;
    switch (expected.type) {
        case StoreType::Int: EXPECT_EQ(expected.intValue, actual.intValue) << expected.key; break;
        case StoreType::Float:
            EXPECT_EQ(std::bit_cast<std::uint32_t>(expected.floatValue),
                      std::bit_cast<std::uint32_t>(actual.floatValue))
                << expected.key << ": " << expected.floatValue << " vs " << actual.floatValue;
            break;
        case StoreType::String: EXPECT_EQ(expected.stringValue, actual.stringValue) << expected.key; break;
    }
}

// Reads each entry back through the typed getters, with a default that differs from the stored value.
inline void ExpectStored(KeyValueStore& store, const std::vector<StoreEntry>& entries) {
    for (const auto& e : entries) {
        // Starts as a copy, so the key and type always match and only the value read back is
        // really tested. A wrong stored type still shows, because the getter then returns the
        // default.
        StoreEntry read = e;
        switch (e.type) {
            // Flipping the lowest bit always gives a different number and cannot overflow, as
            // adding 1 to the largest int would: 0 becomes 1 and 2147483647 becomes 2147483646.
            case StoreType::Int: read.intValue = store.GetInt(e.key, e.intValue ^ 1); break;
            case StoreType::Float: read.floatValue = store.GetFloat(e.key, 12345.0f); break;
            case StoreType::String: read.stringValue = store.GetString(e.key, "<default>"); break;
        }
        ExpectSameEntry(e, read);
        EXPECT_TRUE(store.HasKey(e.key)) << e.key;
    }
}

// Entries() must return exactly these, in key order.
inline void ExpectEntries(KeyValueStore& store, std::vector<StoreEntry> expected) {
    // The list is taken by value, so sorting leaves the caller's copy alone. std::string compares
    // bytes as unsigned, which puts the empty key first and the Cyrillic key after the ASCII ones;
    // the store must use the same order.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    auto actual = store.Entries();
    // A failed ASSERT returns from this helper, which keeps the loop from indexing past the
    // shorter list, but the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectSameEntry(expected[i], actual[i]);
}

// Counts matches that do not overlap, so "aa" occurs twice in "aaaa". The needle must not be
// empty, since the search moves on by its length.
inline int CountOf(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) ++n;
    return n;
}

}  // namespace bf::test
