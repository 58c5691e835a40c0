/*
 * Fills a memory store, dumps its entries to text and parses that text back, so the checks hold
 * whatever the spacing or key order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/store/MemoryStore.hpp"
#include "game/scenes/ProfileDump.hpp"

namespace {

TEST(ProfileDump, EveryKeyWithItsTypeAndValueInOneObject) {
    bf::MemoryStore store("dump");
    store.SetInt("level", 3);
    store.SetInt("completed_level", -1);
    store.SetFloat("upgrade-time-discount", 0.1f);
    store.SetString("last-day", "12/22/2026 21:47:05");
    store.SetString("daily-quest-record", "Login:1;Online:2");

    const auto json = nlohmann::json::parse(ProfileDump::ToJson(store.Entries()));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 5u);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(json["level"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
    EXPECT_EQ(json["completed_level"]["value"], -1);
    EXPECT_EQ(json["upgrade-time-discount"]["type"], "float");
    // 0.1f widened to double is about 0.100000001, not 0.1, so this exact match needs the dump to
    // write the float's short digits.
    EXPECT_EQ(json["upgrade-time-discount"]["value"].get<double>(), 0.1) << "the float's own shortest form";
    EXPECT_EQ(json["last-day"], (nlohmann::json{{"type", "string"}, {"value", "12/22/2026 21:47:05"}}));
    EXPECT_EQ(json["daily-quest-record"]["value"], "Login:1;Online:2");
}

TEST(ProfileDump, AnEmptyProfileIsAnEmptyObjectAndBrokenTextDoesNotStopTheDump) {
    bf::MemoryStore store("dump");
    EXPECT_EQ(nlohmann::json::parse(ProfileDump::ToJson(store.Entries())), nlohmann::json::object());

    // The bytes ff and fe never occur in UTF-8, and nlohmann's dump throws on such text by
    // default.
    store.SetString("today-quest", std::string("{\"todayQuestList\":[\xff\xfe"));
    const auto json = nlohmann::json::parse(ProfileDump::ToJson(store.Entries()));
    EXPECT_EQ(json["today-quest"]["type"], "string");
    // rfind from position 0 tests the prefix only; what becomes of the bad bytes is left open.
    EXPECT_EQ(json["today-quest"]["value"].get<std::string>().rfind("{\"todayQuestList\":[", 0), 0u);
}

}  // namespace
