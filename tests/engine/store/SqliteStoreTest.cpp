// The SQLite profile file: what survives a restart or a crash, what other programs see in the file, and how a
// damaged, foreign or unwritable profile is survived.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "engine/store/SqliteStore.hpp"
#include "tests/engine/store/StoreSamples.hpp"
#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace bf::test;

// A second, independent connection to the profile file, as a tool or another process would open it.
class RawDb {
public:
    // Creates the file if it is missing, but not its folder. A failure is recorded against the
    // running test instead of thrown. SQLite usually hands back a handle even when opening fails,
    // and the destructor closes that too.
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file;
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one or more statements separated by semicolons. SQLite allocates the error message, so
    // it must go back through sqlite3_free, which accepts null.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
    // First column of the first row as text, or "<none>".
    std::string Text(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<none>";
        // A failed prepare leaves the statement null, so there is nothing to finalize on this
        // path.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return "<error: " + Error() + ">";
        if (sqlite3_step(s) == SQLITE_ROW) {
            // The text belongs to the statement and dies with it, so it is copied into out before
            // sqlite3_finalize. A null pointer here stands for an SQL NULL, kept distinct from
            // having no row.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = t ? t : "<null>";
        }
        sqlite3_finalize(s);
        return out;
    }
    std::string Error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content, and the temporary stream closes before the function returns, so
// the bytes can be read at once.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Files in dir named "profile.db.corrupt-YYYYMMDD-HHMMSS" (not their -wal/-shm companions).
std::vector<fs::path> MovedAside(const fs::path& dir) {
    // regex_match must cover the whole name, which is what leaves out names with a -wal or -shm
    // ending.
    static const std::regex name(R"(profile\.db\.corrupt-\d{8}-\d{6})");
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir))
        if (std::regex_match(item.path().filename().string(), name)) found.push_back(item.path());
    return found;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.Path() / "profile" / "profile.db";  // the folder does not exist yet
};

TEST_F(SqliteStoreTest, ValuesSurviveARestart) {
    const auto samples = SampleEntries();
    {
        auto store = SqliteStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        for (const auto& e : samples) Set(*store, e);
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = SqliteStore::Open(file);
    ExpectStored(*reopened, samples);
    ExpectEntries(*reopened, samples);
    // Opening an existing profile and reading from it must not count as a change.
    EXPECT_FALSE(reopened->IsDirty());
}

TEST_F(SqliteStoreTest, TheDestructorCommitsWhatWasNotFlushed) {
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("gold", 250);
        store->SetString("gold", "no, a string");
        store->SetFloat("music", 0.25f);
        store->Flush();
        // The deletion and the new key come after the flush, so only the destructor can commit
        // them. If it did not, the reopened store would still hold "music" and lack "stars".
        store->DeleteKey("music");
        store->SetInt("stars", 3);
        EXPECT_TRUE(store->IsDirty());
    }
    auto reopened = SqliteStore::Open(file);
    ExpectEntries(*reopened, {StringEntry("gold", "no, a string"), IntEntry("stars", 3)});
}

TEST_F(SqliteStoreTest, ACrashLosesOnlyTheWritesSinceTheLastCommit) {
    // The child process dies without running any destructor, as in a crash or a killed game.
    EXPECT_EXIT(
        {
            auto store = SqliteStore::Open(file);
            store->SetInt("committed", 1);
            store->CommitIfDirty();
            store->SetInt("pending", 2);
            store->SetInt("committed", 99);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // EXPECT_EXIT runs its block in a child process. The parent opens the file only after the
    // child has ended, so no SQLite connection crosses the fork. "committed" must be back at 1,
    // not 99: an uncommitted overwrite is lost just like an uncommitted new key.
    auto store = SqliteStore::Open(file);
    ExpectEntries(*store, {IntEntry("committed", 1)});
}

TEST_F(SqliteStoreTest, TheFileHoldsTypedRowsOthersSeeOnlyAfterAFlush) {
    auto store = SqliteStore::Open(file);
    store->SetInt("gold", -5);
    store->SetFloat("volume", 0.5f);
    // Spliced into SQL text, this key and value would end their quotes and run as statements. The
    // three rows counted below show that they were stored as plain data.
    store->SetString("x'); DROP TABLE prefs;--", "'; DELETE FROM prefs; --");

    RawDb other(file);
    // A count of 0 instead of an error also shows that the table itself is committed as soon as
    // the store is opened.
    EXPECT_EQ("0", other.Text("SELECT count(*) FROM prefs"));  // written, but not committed
    EXPECT_EQ(-5, store->GetInt("gold"));                      // while this connection sees its own writes

    ASSERT_TRUE(store->Flush());
    EXPECT_EQ("3", other.Text("SELECT count(*) FROM prefs"));
    // The type tags are part of the file format: 0 is int, 1 is float and 2 is string. Changing
    // them would make existing profiles unreadable.
    EXPECT_EQ("0|-5", other.Text("SELECT type || '|' || value FROM prefs WHERE key = 'gold'"));
    EXPECT_EQ("1|0.5", other.Text("SELECT type || '|' || value FROM prefs WHERE key = 'volume'"));
    EXPECT_EQ("2|'; DELETE FROM prefs; --",
              other.Text("SELECT type || '|' || value FROM prefs WHERE key = 'x''); DROP TABLE prefs;--'"));
    // Write-ahead logging is what lets this second connection read while the store has an
    // uncommitted write open.
    EXPECT_EQ("wal", other.Text("PRAGMA journal_mode"));
}

// Builds a real profile with enough rows to span several pages, then scribbles over its table pages.
std::string DamagedDatabase(const fs::path& scratch) {
    {
        // Leaving the scope commits the rows and closes the last connection. SQLite then folds the
        // log back into the main file, so reading that one file gives the whole database.
        auto store = SqliteStore::Open(scratch);
        for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(scratch);
    const std::size_t page = 4096;
    // Counting from zero, this damages pages 3 to 7 and leaves the first three alone, so the file
    // header stays valid and the fault lies deeper in. The size check skips a page that is not
    // wholly inside the file.
    for (std::size_t p = 3; p < 8 && (p + 1) * page <= bytes.size(); ++p)
        for (std::size_t i = 100; i < 300; ++i) bytes[p * page + i] = static_cast<char>((i * 37) & 0xff);
    return bytes;
}

std::string ForeignDatabase(const fs::path& scratch) {
    {
        // A healthy SQLite file whose prefs table lacks the key, type and value columns, so only a
        // look at the table can tell that it is not a profile.
        RawDb raw(scratch);
        raw.Exec("CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 'b');");
    }
    return ReadBytes(scratch);
}

TEST_F(SqliteStoreTest, AnUnusableFileIsMovedAsideAndAFreshProfileStarts) {
    // Each maker receives a scratch path because two of them must build a real database before its
    // bytes can be copied; the others ignore it.
    struct Case {
        const char* what;
        std::function<std::string(const fs::path& scratch)> bytes;
    };
    const Case cases[] = {
        {"text", [](const fs::path&) { return std::string("this is not a database\n"); }},
        {"random bytes",
         [](const fs::path&) {
             std::string b(4096, '\0');
             unsigned x = 12345;
             // Unsigned arithmetic wraps by definition and the seed is fixed, so each run produces
             // the same bytes. The shift keeps the top byte of each step.
             for (auto& c : b) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             return b;
         }},
        {"a database with damaged pages", DamagedDatabase},
        {"a database with someone else's prefs table", ForeignDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, so exactly one file moved aside can be expected further
        // down.
        TempDir caseDir;
        const fs::path profile = caseDir.Path() / "profile.db";
        const std::string garbage = c.bytes(caseDir.Path() / "scratch.db");
        WriteBytes(profile, garbage);
        // SQLite finds a log by the name of its database, so a stale one left behind would sit
        // beside the fresh profile. It has to move along with the file it belongs to.
        WriteBytes(caseDir.Path() / "profile.db-wal", "stale log");

        ::testing::internal::CaptureStderr();
        {
            auto store = SqliteStore::Open(profile);
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_TRUE(store->Entries().empty());
            store->SetInt("fresh", 1);
        }
        const std::string log = ::testing::internal::GetCapturedStderr();

        const auto aside = MovedAside(caseDir.Path());
        ASSERT_EQ(1u, aside.size()) << log;
        // The player's old file must be kept byte for byte, not repaired or cut short.
        EXPECT_EQ(garbage, ReadBytes(aside[0]));
        EXPECT_EQ("stale log", ReadBytes(aside[0].string() + "-wal"));
        EXPECT_EQ(1, CountOf(log, "\n")) << log;
        EXPECT_NE(std::string::npos, log.find(profile.string())) << log;
        EXPECT_NE(std::string::npos, log.find("moved it aside to " + aside[0].filename().string())) << log;

        // The second open must find a healthy profile holding the value that the first store's
        // destructor committed.
        auto reopened = SqliteStore::Open(profile);
        EXPECT_EQ(1, reopened->GetInt("fresh"));
    }
}

TEST_F(SqliteStoreTest, AFolderThatCannotHoldAFileFallsBackToMemory) {
    // A regular file stands where a folder is needed, so the folder cannot be created whatever the
    // permissions are.
    WriteBytes(dir.Path() / "blocker", "a file where the profile folder should be");
    ::testing::internal::CaptureStderr();
    auto store = SqliteStore::Open(dir.Path() / "blocker" / "profile.db");
    store->SetString("name", "Aria");
    // Writing and flushing happen inside the capture, so the single line expected below covers
    // them too: the fallback is reported when it happens and not again for later calls.
    const bool flushed = store->Flush();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store->IsPersistent());
    // A flush in memory has nothing to save and still counts as success, so callers need no
    // special case.
    EXPECT_TRUE(flushed);
    EXPECT_EQ("Aria", store->GetString("name"));
    EXPECT_EQ(1, CountOf(log, "\n")) << log;
    EXPECT_NE(std::string::npos, log.find("blocker/profile.db")) << log;
    EXPECT_NE(std::string::npos, log.find("in memory")) << log;
}

TEST_F(SqliteStoreTest, AFailingWriteIsReportedOnceAndTheStoreRecovers) {
    auto store = SqliteStore::Open(file);
    store->SetInt("before", 1);
    ASSERT_TRUE(store->Flush());

    RawDb other(file);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the store's
    // writes below are refused until the COMMIT.
    other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 0, 7);");  // holds the write lock
    ::testing::internal::CaptureStderr();
    store->SetInt("locked", 2);
    store->SetInt("locked", 3);
    store->DeleteKey("before");
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Three writes fail, but only the first is reported, under the key it was for.
    EXPECT_EQ(1, CountOf(log, "\n")) << log;
    EXPECT_NE(std::string::npos, log.find("profile.db")) << log;
    EXPECT_NE(std::string::npos, log.find("'locked'")) << log;
    // A refused write leaves no trace: the new key is absent, the deleted one is still there, and
    // the store is not dirty because nothing is waiting to be committed.
    EXPECT_EQ(-1, store->GetInt("locked", -1));
    EXPECT_EQ(1, store->GetInt("before"));
    EXPECT_FALSE(store->IsDirty());

    // The other writer commits; the store must not be stuck on the snapshot it held while it waited.
    other.Exec("COMMIT;");
    // In write-ahead mode a connection still reading from a snapshot older than the latest commit
    // cannot start writing. This write succeeds only if the store has let go of that snapshot, and
    // reading "other" below confirms that it sees the newer data.
    store->SetInt("locked", 4);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ("4", other.Text("SELECT value FROM prefs WHERE key = 'locked'"));
    EXPECT_EQ(7, store->GetInt("other"));
}

TEST_F(SqliteStoreTest, AValueOfAnotherKindThanItsTypeTagReadsAsTheDefaultWithOneReport) {
    { auto store = SqliteStore::Open(file); }
    // Rows as a damaged file or a hand edit leaves them: the tag says int, float or string, the value is not.
    struct Case {
        const char* key;
        const char* row;  // type, value
        // Selects the getter used for the row. In the last two cases the stored tag is itself
        // malformed, so this is not always what the row says.
        StoreType type;
    };
    // Some rows have the right kind of value but the wrong range: 99999999999 is above the int
    // limit of 2147483647, and 1e300 is far above the largest float, about 3.4e38. Others have a
    // fraction where a whole number belongs, as with 2.5.
    const Case cases[] = {
        {"i_null", "0, NULL", StoreType::Int},        {"i_blob", "0, x'0102'", StoreType::Int},
        {"i_text", "0, 'abc'", StoreType::Int},       {"i_real", "0, 2.5", StoreType::Int},
        {"i_wide", "0, 99999999999", StoreType::Int}, {"f_text", "1, 'abc'", StoreType::Float},
        {"f_blob", "1, x'00'", StoreType::Float},     {"f_huge", "1, 1e300", StoreType::Float},
        {"s_int", "2, 5", StoreType::String},         {"s_blob", "2, x'41'", StoreType::String},
        {"s_null", "2, NULL", StoreType::String},     {"tag_text", "'int', 5", StoreType::Int},
        {"tag_real", "0.5, 5", StoreType::Int},
    };
    {
        RawDb raw(file);
        for (const Case& c : cases)
            raw.Exec(std::string("INSERT INTO prefs(key, type, value) VALUES('") + c.key + "', " + c.row + ")");
        raw.Exec("INSERT INTO prefs(key, type, value) VALUES('good', 0, 7), ('whole', 1, 3)");
    }
    auto store = SqliteStore::Open(file);
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // Reading each key twice shows that the report is not repeated: 13 cases make 26 reads but
        // may log only 13 lines.
        for (int twice = 0; twice < 2; ++twice) {
            switch (c.type) {
                case StoreType::Int:
                    EXPECT_EQ(store->GetInt(c.key, -9), -9) << c.key;
                    break;
                case StoreType::Float:
                    EXPECT_EQ(store->GetFloat(c.key, -9.0f), -9.0f) << c.key;
                    break;
                case StoreType::String:
                    EXPECT_EQ(store->GetString(c.key, "dflt"), "dflt") << c.key;
                    break;
            }
        }
    }
    EXPECT_EQ(store->GetInt("good"), 7);
    EXPECT_EQ(store->GetFloat("whole"), 3.0f) << "a whole number is a fine float";
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The count also proves that "good" and "whole" were read without a report.
    EXPECT_EQ(CountOf(log, "\n"), static_cast<int>(std::size(cases))) << log;
    EXPECT_NE(log.find("i_blob' is stored as int but holds a blob"), std::string::npos) << log;
}

TEST_F(SqliteStoreTest, ReadingEntriesChangesNothingAndRefusesADamagedFile) {
    std::vector<StoreEntry> entries;
    std::string reason;
    // A profile that does not exist is a success with no entries, unlike a damaged one, which
    // returns false with a reason.
    EXPECT_TRUE(SqliteStore::ReadEntries(file, entries, reason)) << reason;
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(fs::exists(file.parent_path())) << "no folder is made for a profile that is not there";

    {
        auto store = SqliteStore::Open(file);
        store->SetInt("level", 3);
        store->SetString("last-day", "x");
    }
    ASSERT_TRUE(SqliteStore::ReadEntries(file, entries, reason)) << reason;
    ASSERT_EQ(entries.size(), 2u);
    // Entries come in key order, not in the order written: "last-day" precedes "level" because a
    // sorts before e.
    EXPECT_EQ(entries[0].key, "last-day");
    EXPECT_EQ(entries[1].intValue, 3);

    TempDir other;
    const fs::path damaged = other.Path() / "profile.db";
    const std::string bytes = DamagedDatabase(other.Path() / "scratch.db");
    WriteBytes(damaged, bytes);
    EXPECT_FALSE(SqliteStore::ReadEntries(damaged, entries, reason));
    EXPECT_FALSE(reason.empty());
    // Open would move such a file aside and start afresh; ReadEntries may only look, so the bytes
    // and the folder must stay as they were.
    EXPECT_EQ(ReadBytes(damaged), bytes) << "the damaged file stays as it was";
    EXPECT_TRUE(MovedAside(other.Path()).empty());
    WriteBytes(damaged, "this is not a database\n");
    EXPECT_FALSE(SqliteStore::ReadEntries(damaged, entries, reason));
    EXPECT_TRUE(MovedAside(other.Path()).empty());
}

}  // namespace
}  // namespace bf
