// Typed field reads: values come out as authored; every fault names the file and the full field path, once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/Content.hpp"

namespace bf {
namespace {

using nlohmann::json;

// Shared input for the reader tests. It has no "gold", which the tests use as the absent field,
// and its third spawn has a text troopType among numeric ones, so that a fault turns up part of
// the way through a list.
const json STAT = json::parse(R"({
    "health": 120, "speed": 2.5, "range": 3, "whole": 4.0, "name": "Knight", "ranged": false,
    "tags": ["melee"], "stats": {"armor": 3},
    "spawns": [{"troopType": 1}, {"troopType": 2}, {"troopType": "archer", "lane": "top"}]
})");

TEST(ContentReaderTest, ReadsEachTypeAsAuthored) {
    ContentError error;
    ContentReader r(error, "BaseStat.json");
    EXPECT_EQ(120, r.Int(STAT, "health"));
    // 4.0 is accepted as an integer because it has no fractional part; 2.5 is refused in the next
    // test.
    EXPECT_EQ(4, r.Int(STAT, "whole"));
    EXPECT_EQ(2.5f, r.Float(STAT, "speed"));
    EXPECT_EQ(3.0f, r.Float(STAT, "range"));  // an integer is a fine float
    EXPECT_FALSE(r.Bool(STAT, "ranged"));
    EXPECT_EQ("Knight", r.String(STAT, "name"));
    EXPECT_EQ(json::array({"melee"}), r.Array(STAT, "tags"));
    EXPECT_EQ(3, r.Int(r.Object(STAT, "stats"), "armor"));
    // With "gold" absent the four fallbacks are returned, and an absent optional field is not a
    // fault, as the Failed check below confirms.
    EXPECT_EQ(7, r.IntOr(STAT, "gold", 7));
    EXPECT_EQ(0.5f, r.FloatOr(STAT, "gold", 0.5f));
    EXPECT_TRUE(r.BoolOr(STAT, "gold", true));
    EXPECT_EQ("none", r.StringOr(STAT, "gold", "none"));
    // A field that is present wins over the fallback.
    EXPECT_EQ(120, r.IntOr(STAT, "health", 7));
    EXPECT_FALSE(r.Failed());
    EXPECT_TRUE(error.message.empty());
}

TEST(ContentReaderTest, AFaultNamesTheFileAndTheField) {
    using Read = std::function<void(ContentReader&)>;
    // A read is stored as a function so that the loop can run it on a fresh reader; sharing one
    // would keep only the first case's fault.
    struct Case {
        Read read;
        std::string what;
    };
    // 3000000000 is a whole number but exceeds 2147483647, the largest 32-bit int, so it gets a
    // range message instead of a type message. Reading from the "tags" array fails before any
    // field is looked up, and that message therefore names no field.
    const Case cases[] = {
        {[](ContentReader& r) { r.Int(STAT, "name"); }, "field 'name': expected an integer, found a string"},
        {[](ContentReader& r) { r.Int(STAT, "speed"); }, "field 'speed': expected an integer, found 2.5"},
        {[](ContentReader& r) { r.Int(json::parse(R"({"n": 3000000000})"), "n"); },
         "field 'n': integer out of range: 3000000000"},
        {[](ContentReader& r) { r.Float(STAT, "name"); }, "field 'name': expected a number, found a string"},
        {[](ContentReader& r) { r.Bool(STAT, "health"); }, "field 'health': expected true or false, found a number"},
        {[](ContentReader& r) { r.String(json::parse(R"({"s": null})"), "s"); },
         "field 's': expected a string, found null"},
        {[](ContentReader& r) { r.Array(STAT, "stats"); }, "field 'stats': expected an array, found an object"},
        {[](ContentReader& r) { r.Object(STAT, "tags"); }, "field 'tags': expected an object, found an array"},
        {[](ContentReader& r) { r.Int(STAT, "gold"); }, "field 'gold': missing"},
        {[](ContentReader& r) { r.Object(STAT, "gold"); }, "field 'gold': missing"},
        // A fallback covers an absent field, never one of the wrong type.
        {[](ContentReader& r) { r.IntOr(STAT, "name", 1); }, "field 'name': expected an integer, found a string"},
        {[](ContentReader& r) { r.FloatOr(STAT, "tags", 1); }, "field 'tags': expected a number, found an array"},
        {[](ContentReader& r) { r.BoolOr(STAT, "name", true); },
         "field 'name': expected true or false, found a string"},
        {[](ContentReader& r) { r.StringOr(STAT, "health", ""); }, "field 'health': expected a string, found a number"},
        {[](ContentReader& r) { r.Int(STAT["tags"], "x"); }, "expected an object, found an array"},
        {[](ContentReader& r) { r.Fail("range", "must be at least 4"); }, "field 'range': must be at least 4"},
    };
    for (const auto& c : cases) {
        ContentError error;
        ContentReader r(error, "BaseStat.json");
        c.read(r);
        EXPECT_TRUE(r.Failed()) << c.what;
        // The whole text is compared, including the "content/" prefix that What() puts before the
        // file name given to the reader.
        EXPECT_EQ("content/BaseStat.json: " + c.what, error.What());
    }
}

TEST(ContentReaderTest, NestedReadersReportTheFullPathAndFailTheirParent) {
    ContentError error;
    ContentReader r(error, "Levels/Base/Level 7.json");
    const json& spawns = r.Array(STAT, "spawns");
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        // The index goes into the path by hand, as in "spawns[2]"; the nested reader then adds a
        // dot and the field it was asked for.
        ContentReader spawn = r.Nested("spawns[" + std::to_string(i) + "]");
        spawn.Int(spawns[i], "troopType");
    }
    // The fault was found by a child reader that no longer exists, yet the parent must know of it,
    // so a caller need check only the outermost reader.
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ("Levels/Base/Level 7.json", error.file);
    EXPECT_EQ("spawns[2].troopType", error.field);
    EXPECT_EQ("content/Levels/Base/Level 7.json: field 'spawns[2].troopType': expected an integer, found a string",
              error.What());

    // Nesting in steps builds the same path; a reader made from a failed one is failed too.
    ContentError second;
    ContentReader top(second, "Levels/Base/Level 7.json");
    // The middle reader is a temporary that is gone after this statement, so deep has to work
    // without it. A part starting with a bracket is joined without a dot: "spawns" and "[2]" give
    // "spawns[2]".
    ContentReader deep = top.Nested("spawns").Nested("[2]");
    // The third spawn has a "lane" but no "side", so this read fails as missing.
    deep.String(STAT["spawns"][2], "side");
    EXPECT_EQ("spawns[2].side", second.field);
    EXPECT_EQ("missing", second.message);
    EXPECT_TRUE(top.Failed());
    // This reader is created after the fault and has read nothing itself; it is failed from the
    // start.
    EXPECT_TRUE(top.Nested("stats").Failed());
}

TEST(ContentReaderTest, OnlyTheFirstFaultIsKept) {
    ContentError error;
    ContentReader r(error, "BaseStat.json");
    // A failed read returns a zero value instead of throwing, so loading code can carry on and
    // check for failure once at the end.
    EXPECT_EQ(0, r.Int(STAT, "name"));
    EXPECT_EQ(0.0f, r.Float(STAT, "tags"));
    // Neither the bad read before this nor an explicit Fail may replace the first fault, so the
    // final message is still about "name".
    r.Fail("health", "too high");
    EXPECT_EQ(120, r.Int(STAT, "health"));  // good fields still read after a fault
    EXPECT_EQ("content/BaseStat.json: field 'name': expected an integer, found a string", error.What());
}

}  // namespace
}  // namespace bf
