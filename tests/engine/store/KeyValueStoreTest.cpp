// Behaviour every profile backend shares; each test runs against the in-memory store and the SQLite file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/store/MemoryStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreSamples.hpp"
#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

using namespace bf::test;

// A backend for the typed suite supplies a static Make and the REPORT_SOURCE text expected in its
// reports. This one needs no folder and ignores the path.
struct MemoryBackend {
    static std::unique_ptr<KeyValueStore> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryStore>("test store");
    }
    // Must equal the name given to MemoryStore in Make, since the wrong-type test counts it in the
    // log.
    static constexpr const char* REPORT_SOURCE = "test store";
};

struct SqliteBackend {
    static std::unique_ptr<KeyValueStore> Make(const std::filesystem::path& dir) {
        return SqliteStore::Open(dir / "profile.db");
    }
    static constexpr const char* REPORT_SOURCE = "profile.db";
};

// GoogleTest calls GetName for each type in the list and puts the result in the test names, in
// place of a bare index.
struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

// The order of the members matters: dir is built before store, whose Make needs the path, and is
// destroyed after it, so the folder outlives the open database.
template <class Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<KeyValueStore> store = Backend::Make(dir.Path());
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends, BackendNames);

TYPED_TEST(KeyValueStoreTest, MissingKeysReadAsTheirDefault) {
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    auto& s = *this->store;
    EXPECT_EQ(7, s.GetInt("level", 7));
    EXPECT_EQ(0, s.GetInt("level"));
    EXPECT_EQ(1.5f, s.GetFloat("volume", 1.5f));
    EXPECT_EQ("Guest", s.GetString("name", "Guest"));
    EXPECT_EQ("", s.GetString("name"));
    EXPECT_FALSE(s.HasKey("level"));
    // Reading a missing key must neither create an entry nor count as a write.
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.IsDirty());
}

TYPED_TEST(KeyValueStoreTest, EveryTypeRoundTripsExactly) {
    auto& s = *this->store;
    const auto samples = SampleEntries();
    for (const auto& e : samples) Set(s, e);
    ExpectStored(s, samples);
    ExpectEntries(s, samples);
    // The same values are checked before and after the commit, so both pending and committed data
    // must read back exactly.
    ASSERT_TRUE(s.Flush());
    ExpectStored(s, samples);
}

TYPED_TEST(KeyValueStoreTest, NotANumberStaysNotANumber) {
    auto& s = *this->store;
    // NaN never equals itself, so this has its own test with isnan rather than a place among the
    // samples. SQLite turns a NaN bound as a double into NULL, which makes it a special case for
    // that backend.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.0f)));
    ASSERT_EQ(1u, s.Entries().size());
    EXPECT_TRUE(std::isnan(s.Entries()[0].floatValue));
}

TYPED_TEST(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    auto& s = *this->store;
    s.SetInt("gold", 5);
    s.SetString("gold", "five");
    s.SetFloat("speed", 1.25f);
    s.SetInt("speed", 3);
    EXPECT_EQ("five", s.GetString("gold"));
    EXPECT_EQ(3, s.GetInt("speed"));
    // Exactly two entries must remain: a change of type may not leave the old value behind under
    // the same key.
    ExpectEntries(s, {StringEntry("gold", "five"), IntEntry("speed", 3)});
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "3");
    s.DeleteKey("b");
    // Deleting a key that does not exist is harmless.
    s.DeleteKey("not there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(-1.0f, s.GetFloat("b", -1.0f));
    ExpectEntries(s, {IntEntry("a", 1), StringEntry("c", "3")});

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_TRUE(s.Entries().empty());
    s.SetInt("a", 9);  // the store is usable after a wipe
    EXPECT_EQ(9, s.GetInt("a"));
}

TYPED_TEST(KeyValueStoreTest, EveryWriteMakesItDirtyUntilFlushed) {
    auto& s = *this->store;
    EXPECT_FALSE(s.IsDirty());
    s.SetInt("a", 1);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(1, s.GetInt("a"));  // reading does not dirty it
    EXPECT_FALSE(s.IsDirty());

    s.DeleteKey("a");
    EXPECT_TRUE(s.IsDirty());
    s.CommitIfDirty();
    EXPECT_FALSE(s.IsDirty());
    // The store is already empty here, since its only key was deleted and committed, yet DeleteAll
    // still marks it dirty.
    s.DeleteAll();
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(s.Flush());  // nothing pending: still fine
    EXPECT_FALSE(s.IsDirty());
}

TYPED_TEST(KeyValueStoreTest, WrongTypedReadReturnsTheDefaultAndIsReportedOncePerKey) {
    auto& s = *this->store;
    s.SetString("name", "Aria");
    s.SetInt("level", 4);

    ::testing::internal::CaptureStderr();
    // Reports are limited per key, not per key and type: "name" is misread three times, twice as
    // int and once as float, and "level" twice, yet the log may hold just one report for each.
    EXPECT_EQ(9, s.GetInt("name", 9));
    EXPECT_EQ(9, s.GetInt("name", 9));
    EXPECT_EQ(2.0f, s.GetFloat("name", 2.0f));
    EXPECT_EQ("none", s.GetString("level", "none"));
    EXPECT_EQ(0.5f, s.GetFloat("level", 0.5f));
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(1, CountOf(log, "'name'")) << log;
    EXPECT_EQ(1, CountOf(log, "'level'")) << log;
    EXPECT_EQ(2, CountOf(log, TypeParam::REPORT_SOURCE)) << log;
    // The report describes the first wrong read of "name", which was as an int.
    EXPECT_NE(std::string::npos, log.find("holds a string, read as int")) << log;
    // The value itself is untouched by the failed reads.
    EXPECT_EQ("Aria", s.GetString("name"));
    EXPECT_EQ(4, s.GetInt("level"));
}

}  // namespace
}  // namespace bf
