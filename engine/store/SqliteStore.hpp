#pragma once
// The player's profile on disk: a KeyValueStore over one SQLite file, table
//   prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)   -- type is StoreType (0 int, 1 float, 2 string)
// in WAL mode. Every set is written at once into an open transaction (begun by the first write after a commit);
// Flush() commits, and the destructor flushes. Reads go through the same connection, so they see writes that
// are not committed yet. Keys and values only ever reach SQL as bound parameters.
//
// The store never throws and never crashes on its file. Faults are reported once each on stderr, naming the
// file: a key read as the wrong type (the default is returned), a database that is damaged or not a database
// at all (moved aside, see Open), a statement failing while the game runs (disk full, locked: reported once,
// the game carries on).
//
// Single-threaded: use it from the game thread only.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/StoreFaultLog.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace bf {

class SqliteStore final : public KeyValueStore {
public:
    // Opens the database at file, creating it and its folder if needed. Never returns null.
    // A file that is not a database or fails SQLite's quick check is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS"
    // (its -wal/-shm files go along) and a fresh, empty profile is started in its place. When no file can be
    // used at all (the folder cannot be created or written, the damaged file cannot be moved), the store keeps
    // a copy of what the file holds (when it can be read) in memory for this run so the game still plays.
    // Either event is reported as one line.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
    // The profile in file, copied into memory without writing anything to disk (for a folder that cannot be
    // written): the player's progress shows, and nothing of this run is kept. Never returns null.
    static std::unique_ptr<SqliteStore> OpenCopyInMemory(const std::filesystem::path& file);

    // Lists a profile without changing anything: no file or folder is created, a damaged file stays where
    // it is, and the log is not checkpointed. A missing file lists as empty. False, with reason, when the
    // file cannot be read or is damaged.
    static bool ReadEntries(const std::filesystem::path& file, std::vector<StoreEntry>& out, std::string& reason);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool Flush() override;
    bool IsDirty() const override { return dirty_; }

    std::vector<StoreEntry> Entries() override;

    // The file the profile lives in (as given to Open).
    const std::filesystem::path& File() const { return file_; }
    // False when Open fell back to memory: nothing set now will be there next run.
    bool IsPersistent() const { return persistent_; }

    // How long a statement waits for another connection's lock before it counts as failed, in milliseconds.
    static constexpr int BUSY_TIMEOUT_MS = 100;

private:
    struct Connection;
    // Falls back to a database in memory on connection, holding a copy of what the file holds.
    void OpenMemoryCopy(Connection& connection);
    // The cached prepared statements, in the order of their SQL in SqliteStore.cpp.
    enum Statement {
        SelectOne,
        SelectExists,
        Upsert,
        DeleteOne,
        DeleteEvery,
        SelectAll,
        BeginTx,
        CommitTx,
        RollbackTx,
        STATEMENT_COUNT
    };

    explicit SqliteStore(std::filesystem::path file);

    // Finds key; true with `out` filled when a row holds `wanted`, false otherwise (reporting a wrong type).
    bool Lookup(const std::string& key, StoreType wanted, StoreEntry& out);
    // Writes one row into the open transaction (opening it first).
    void Write(const std::string& key, StoreType type, std::int32_t intValue, float floatValue,
               const std::string* stringValue);
    bool EnsureTransaction();
    // After a failed write: when none of our writes are pending, ends the transaction so that the next write
    // starts from a fresh snapshot (a stale one could never be upgraded to a write again).
    void AbandonEmptyTransaction();
    void ReportWriteFailure(const std::string& what);
    // Steps a statement that returns no rows and resets it. Returns the SQLite result code.
    int Run(Statement statement);
    std::string LastError() const;

    std::filesystem::path file_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, STATEMENT_COUNT> statements_{};
    StoreFaultLog faults_;
    bool dirty_ = false;
};

}  // namespace bf
