#include "engine/store/SqliteStore.hpp"

#include <sqlite3.h>

#include "engine/store/DatabaseFile.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace bf {

namespace fs = std::filesystem;

namespace {

// Indexed by SqliteStore's Statement enum; every value arrives through a bound parameter.
constexpr const char* STATEMENT_SQL[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key",
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
};

// What one attempt to open a database came to. SqliteStore::Open moves the file aside only for
// Damaged; Failed leaves it in place and leads to the in-memory profile.
enum class OpenOutcome {
    Ok,
    Damaged,  // not a database, or the database fails its check: move it aside and start afresh
    Failed,   // cannot be opened or created at all (folder missing, no permission, ...)
};

bool IsDamage(int code) { return DatabaseFile::IsDamage(code); }

// The type column; -1 (no type) unless it holds one of the whole numbers of StoreType.
int TypeTag(sqlite3_stmt* s, int col) {
    if (sqlite3_column_type(s, col) != SQLITE_INTEGER) return -1;
    const sqlite3_int64 tag = sqlite3_column_int64(s, col);
    // The range is tested on the 64-bit value before it is narrowed. A tag of 2 gives String and 3
    // gives -1; 4294967296 gives -1 too, where narrowing first would have turned it into 0, a
    // valid Int.
    return tag >= 0 && tag <= static_cast<int>(StoreType::String) ? static_cast<int>(tag) : -1;
}

// Completes the phrase "holds ..." in ReadValue's message, hence the articles. SQLite has five
// kinds of value, so the default case is NULL.
const char* KindName(int kind) {
    switch (kind) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// Reads column `col` as `type` into out. A value of another SQLite kind than the type tag promises (a blob,
// NULL or text under an int, 2.5 or 99999999999 under an int, a real beyond float range) is not converted
// silently: false, with `why` saying what the row holds.
bool ReadValue(sqlite3_stmt* s, int col, StoreType type, StoreEntry& out, std::string& why) {
    // The kind is asked for before any value is fetched, because fetching may convert the value
    // and the reported kind is then undefined. A break in the switch below means the kind does not
    // fit and leads to the common message at the end.
    const int kind = sqlite3_column_type(s, col);
    switch (type) {
        case StoreType::Int: {
            if (kind != SQLITE_INTEGER) break;
            const sqlite3_int64 v = sqlite3_column_int64(s, col);
            // Both limits are allowed: 2147483647 is read as it is, while 2147483648 is refused
            // instead of wrapping to a negative number.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                why = "holds " + std::to_string(v) + ", beyond a 32-bit int";
                return false;
            }
            out.intValue = static_cast<std::int32_t>(v);
            return true;
        }
        case StoreType::Float: {
            // SQLite keeps a NaN as NULL; a whole number written by hand is a fine float too.
            if (kind == SQLITE_NULL) {
                out.floatValue = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) break;
            const double v = sqlite3_column_double(s, col);
            // Infinity passes, since a float can hold it. A finite value such as 1e39 is refused,
            // because converting a double beyond float range is undefined behaviour in C++.
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
                why = "holds " + std::to_string(v) + ", beyond a 32-bit float";
                return false;
            }
            out.floatValue = static_cast<float>(v);
            return true;
        }
        case StoreType::String: {
            if (kind != SQLITE_TEXT) break;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            // The length comes from SQLite and not from a terminator, so text with a zero byte
            // inside is kept whole. sqlite3_column_bytes is called after sqlite3_column_text so
            // that it counts the UTF-8 form. The copy is needed because SQLite's buffer lasts only
            // until the statement is stepped, reset or finalized.
            out.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
            return true;
        }
    }
    why = std::string("holds ") + KindName(kind);
    return false;
}

// "file:" URI of a path opened read-only as a file nothing else changes meanwhile.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

// One open database with its cached statements, before it is handed to a store.
struct SqliteStore::Connection {
    // Adding a Statement value without its SQL text, or the other way round, stops the build here.
    // The order of the two lists is not checked and has to be kept by hand.
    static_assert(std::size(STATEMENT_SQL) == STATEMENT_COUNT, "one SQL text per statement");

    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, STATEMENT_COUNT> statements{};

    // damaged: leave the file and its -wal exactly as found (no checkpoint on close) for whoever inspects them.
    void Close(bool damaged = false) {
        if (db && damaged) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Statements go before the connection, since sqlite3_close_v2 keeps a connection alive as
        // long as statements remain on it. Finalizing null does nothing, so this also works when
        // only some were prepared, and the nulls left behind make a second Close harmless.
        for (auto*& s : statements) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens `name` (a path or ":memory:"), checks it and prepares the statements. On failure the connection
    // is closed and `reason` says why.
    OpenOutcome Open(const std::string& name, std::string& reason) {
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite normally gives a handle even when opening fails, so it has to be closed as
            // well. It is null when there was no memory for one, and then the text comes from the
            // result code alone.
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            Close();
            return OpenOutcome::Failed;
        }
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // Copies the message before closing, because the text belongs to the connection. The
        // result code decides both how the file is left and which outcome is returned.
        auto fail = [&](int code) {
            reason = sqlite3_errmsg(db);
            Close(IsDamage(code));
            return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
        };
        // The check comes first, before anything is written: a damaged file is moved aside as it was found.
        switch (DatabaseFile::Check(db, reason)) {
            case DatabaseFile::Verdict::Ok:
                break;
            case DatabaseFile::Verdict::Damaged:
                Close(/*damaged=*/true);
                return OpenOutcome::Damaged;
            case DatabaseFile::Verdict::Failed:
                Close();
                return OpenOutcome::Failed;
        }

        // The value column has no declared type, so SQLite stores each value in the kind it was
        // bound as, which ReadValue depends on. An existing prefs table is left as it is, whatever
        // its columns; the prepare loop below finds out whether they fit.
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        // Preparing happens after the table exists, since SQLite resolves table and column names
        // at this point.
        for (int i = 0; i < STATEMENT_COUNT; ++i) {
            rc = sqlite3_prepare_v3(db, STATEMENT_SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
            if (rc != SQLITE_OK) {
                // A "prefs" table of another shape is not our profile.
                std::string message = sqlite3_errmsg(db);
                // The low byte is the primary result code: an extended code such as 257 (1 + 256)
                // masks to 1, SQLITE_ERROR, which is what a missing column or a missing unique key
                // gives. That counts as Damaged, so the file is moved aside. Other codes, such as
                // a lock held elsewhere, leave the file in place.
                bool ours = (rc & 0xff) != SQLITE_ERROR && !IsDamage(rc);
                Close(/*damaged=*/!ours);
                reason = message;
                return ours ? OpenOutcome::Failed : OpenOutcome::Damaged;
            }
        }
        // A profile survives a crash with at most the last frame lost; NORMAL syncs at checkpoints, which in WAL
        // mode cannot corrupt the file.
        if ((rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
        return OpenOutcome::Ok;
    }
};

// file_ is declared before faults_ and so is filled first. The fault log therefore has to take its
// name from the member, as the parameter has already been moved from.
SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)), faults_("profile " + file_.string()) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    Connection connection;
    std::string reason;
    OpenOutcome outcome = OpenOutcome::Failed;

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        reason = "cannot create its folder: " + ec.message();
    else
        outcome = connection.Open(file.string(), reason);

    if (outcome == OpenOutcome::Damaged) {
        std::error_code moveEc;
        const fs::path aside = DatabaseFile::MoveAside(file, moveEc);
        if (moveEc) {
            reason = "it is not a usable database (" + reason + ") and cannot be moved aside: " + moveEc.message();
            outcome = OpenOutcome::Failed;
        } else {
            std::string damage = reason;
            outcome = connection.Open(file.string(), reason);
            if (outcome == OpenOutcome::Ok) {
                store->faults_.Report("open", "not a usable database (" + damage + "); moved it aside to " +
                                                  aside.filename().string() + " and started a fresh profile");
            } else {
                reason = "it was moved aside to " + aside.filename().string() + " but a fresh one cannot be made (" +
                         reason + ")";
                outcome = OpenOutcome::Failed;
            }
        }
    }

    if (outcome == OpenOutcome::Ok) {
        store->persistent_ = true;
    } else {
        store->faults_.Report("open", "cannot be used (" + reason +
                                          "); keeping the profile in memory for this run, nothing will be saved");
        store->OpenMemoryCopy(connection);
        return store;
    }
    store->db_ = connection.db;
    store->statements_ = connection.statements;
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenCopyInMemory(const fs::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    Connection connection;
    store->faults_.Report("open", "its folder cannot be written; playing from a copy in memory, nothing will be saved");
    store->OpenMemoryCopy(connection);
    return store;
}

void SqliteStore::OpenMemoryCopy(Connection& connection) {
    std::string memoryReason;
    if (connection.Open(":memory:", memoryReason) != OpenOutcome::Ok) {
        // Not even memory: every read returns its default and every write is dropped.
        faults_.Report("memory", "cannot make an in-memory profile either (" + memoryReason + ")");
    }
    db_ = connection.db;
    statements_ = connection.statements;
    // What the file holds shows this run, when it can be read: a damaged one was moved aside or is left.
    std::vector<StoreEntry> entries;
    std::string reason;
    if (!ReadEntries(file_, entries, reason)) return;
    for (const StoreEntry& e : entries) {
        switch (e.type) {
            case StoreType::Int: SetInt(e.key, e.intValue); break;
            case StoreType::Float: SetFloat(e.key, e.floatValue); break;
            case StoreType::String: SetString(e.key, e.stringValue); break;
        }
    }
    Flush();
}

SqliteStore::~SqliteStore() {
    // Has to come before the close, which would roll back a transaction that is still open. If
    // this commit fails, its writes are lost with the connection.
    Flush();
    Connection connection{db_, statements_};
    connection.Close();
}

// SQLite keeps the message of the latest call on the connection, so this must be read before
// another statement runs.
std::string SqliteStore::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

// Returns the code of the step itself, so HasKey can still see SQLITE_ROW after the reset.
// Resetting lets the statement run again and ends its hold on the database. Clearing the bindings
// drops pointers into the caller's strings, which were bound as SQLITE_STATIC, that is without a
// copy.
int SqliteStore::Run(Statement statement) {
    sqlite3_stmt* s = statements_[statement];
    if (!s) return SQLITE_MISUSE;
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

// Steps the statement itself instead of using Run, because the row's columns must be read before
// the reset. An absent key ends in SQLITE_DONE and returns false without a report.
bool SqliteStore::Lookup(const std::string& key, StoreType wanted, StoreEntry& out) {
    sqlite3_stmt* s = statements_[SelectOne];
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const int stored = TypeTag(s, 0);
        if (stored != static_cast<int>(wanted)) {
            // A wrong type, a bad tag and an unfit value are all reported under "type:" plus the
            // key, so one key gives one report whichever comes first.
            if (stored >= 0 && stored <= static_cast<int>(StoreType::String))
                faults_.Report("type:" + key,
                               StoreFaultLog::WrongTypeMessage(key, static_cast<StoreType>(stored), wanted));
            else
                faults_.Report("type:" + key, "key '" + key + "' has no valid type tag; the default was used");
        } else {
            std::string why;
            out.type = wanted;
            found = ReadValue(s, 1, wanted, out, why);
            if (!found)
                faults_.Report("type:" + key, "key '" + key + "' is stored as " + StoreFaultLog::TypeName(wanted) +
                                                  " but " + why + "; the default was used");
        }
    } else if (rc != SQLITE_DONE) {
        faults_.Report("read", "reading '" + key + "' failed (" + LastError() +
                                   "); defaults are used, further read errors are not reported");
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    StoreEntry e;
    return Lookup(key, StoreType::Int, e) ? e.intValue : defaultValue;
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) {
    StoreEntry e;
    return Lookup(key, StoreType::Float, e) ? e.floatValue : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
    StoreEntry e;
    return Lookup(key, StoreType::String, e) ? e.stringValue : defaultValue;
}

bool SqliteStore::EnsureTransaction() {
    if (!db_) return false;
    // Autocommit is off exactly while a transaction is open, so the first write after a commit
    // begins one and later writes join it. A second BEGIN inside it would fail.
    if (!sqlite3_get_autocommit(db_)) return true;  // already inside one
    if (Run(BeginTx) != SQLITE_DONE) {
        ReportWriteFailure("beginning a transaction");
        return false;
    }
    return true;
}

void SqliteStore::Write(const std::string& key, StoreType type, std::int32_t intValue, float floatValue,
                        const std::string* stringValue) {
    // Success also means that db_ is set, and a connection is kept only when all its statements
    // were prepared. That is why the statement is used below without a null test.
    if (!EnsureTransaction()) return;
    sqlite3_stmt* s = statements_[Upsert];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    switch (type) {
        case StoreType::Int:
            sqlite3_bind_int(s, 3, intValue);
            break;
        case StoreType::Float:
            // Widening a float to a double is exact, so the same float comes back when ReadValue
            // narrows it.
            sqlite3_bind_double(s, 3, static_cast<double>(floatValue));
            break;
        case StoreType::String:
            // stringValue is read for this type alone; the other setters pass null. Data of an
            // empty string is still a valid pointer, so it is stored as empty text and not as
            // NULL.
            sqlite3_bind_text(s, 3, stringValue->data(), static_cast<int>(stringValue->size()), SQLITE_STATIC);
            break;
    }
    if (Run(Upsert) == SQLITE_DONE)
        dirty_ = true;
    else
        ReportWriteFailure("saving '" + key + "'");
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) { Write(key, StoreType::Int, value, 0, nullptr); }

void SqliteStore::SetFloat(const std::string& key, float value) { Write(key, StoreType::Float, 0, value, nullptr); }

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, StoreType::String, 0, 0, &value);
}

// Looks at the key alone. A key stored as a string gives true here while GetInt on it still
// returns the default.
bool SqliteStore::HasKey(const std::string& key) {
    sqlite3_stmt* s = statements_[SelectExists];
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = Run(SelectExists);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        faults_.Report("read", "reading '" + key + "' failed (" + LastError() +
                                   "); defaults are used, further read errors are not reported");
    return rc == SQLITE_ROW;
}

// Deleting an absent key also ends in SQLITE_DONE, so it marks the store dirty like a real
// deletion.
void SqliteStore::DeleteKey(const std::string& key) {
    if (!EnsureTransaction()) return;
    sqlite3_bind_text(statements_[DeleteOne], 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Run(DeleteOne) == SQLITE_DONE)
        dirty_ = true;
    else
        ReportWriteFailure("deleting '" + key + "'");
}

// Removes the rows and keeps the table, so the prepared statements stay usable. Like other writes,
// it becomes lasting with the next commit.
void SqliteStore::DeleteAll() {
    if (!EnsureTransaction()) return;
    if (Run(DeleteEvery) == SQLITE_DONE)
        dirty_ = true;
    else
        ReportWriteFailure("deleting every key");
}

void SqliteStore::ReportWriteFailure(const std::string& what) {
    // The report comes before the rollback, which would replace the error text that LastError
    // reads.
    faults_.Report("write", what + " failed (" + LastError() + "); further write errors are not reported");
    AbandonEmptyTransaction();
}

void SqliteStore::AbandonEmptyTransaction() {
    // If the first write of a frame fails, dirty_ is still false and the transaction is rolled
    // back. If a later one fails, dirty_ is true and the transaction stays open, so the earlier
    // writes can still be committed.
    if (!dirty_ && db_ && !sqlite3_get_autocommit(db_)) Run(RollbackTx);
}

bool SqliteStore::Flush() {
    // With no transaction open, COMMIT would itself be an error, so this case returns before
    // running it.
    if (!db_ || sqlite3_get_autocommit(db_)) {
        dirty_ = false;
        return true;
    }
    if (Run(CommitTx) == SQLITE_DONE) {
        dirty_ = false;
        return true;
    }
    // When the commit failed on a lock, the transaction is still open and dirty_ stays true, so
    // CommitIfDirty tries again after the next frame.
    faults_.Report("commit", "saving the profile failed (" + LastError() +
                                 "); the game goes on, further commit errors are not reported");
    // SQLite may have rolled the transaction back (disk full): then there is nothing left to commit. Otherwise
    // the writes stay pending and the next flush tries again.
    if (sqlite3_get_autocommit(db_)) dirty_ = false;
    return false;
}

namespace {

// Steps a "SELECT key, type, value" statement to its end, appending every readable row; rows of no valid
// type or of another kind than their type are reported and left out. Returns the last SQLite result code.
int CollectEntries(sqlite3_stmt* s, StoreFaultLog& faults, std::vector<StoreEntry>& out) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        StoreEntry e;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // SQLite allows NULL in a text primary key, for which the pointer is null and the length
        // 0; such a row gets an empty key.
        e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const int type = TypeTag(s, 1);
        if (type < 0) {
            faults.Report("type:" + e.key, "key '" + e.key + "' has no valid type tag; it is left out");
            continue;
        }
        e.type = static_cast<StoreType>(type);
        std::string why;
        if (!ReadValue(s, 2, e.type, e, why)) {
            faults.Report("type:" + e.key, "key '" + e.key + "' is stored as " + StoreFaultLog::TypeName(e.type) +
                                               " but " + why + "; it is left out");
            continue;
        }
        out.push_back(std::move(e));
    }
    return rc;
}

}  // namespace

std::vector<StoreEntry> SqliteStore::Entries() {
    std::vector<StoreEntry> out;
    sqlite3_stmt* s = statements_[SelectAll];
    if (!s) return out;
    if (CollectEntries(s, faults_, out) != SQLITE_DONE)
        faults_.Report("read",
                       "listing the profile failed (" + LastError() + "); further read errors are not reported");
    // Needed after an error as well: a statement left in mid-listing would keep its read open. On
    // a failed read the rows collected so far are still returned.
    sqlite3_reset(s);
    return out;
}

bool SqliteStore::ReadEntries(const fs::path& file, std::vector<StoreEntry>& out, std::string& reason) {
    out.clear();
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;  // no profile yet: nothing stored
    if (ec) {
        reason = ec.message();
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        reason = "it is not a regular file";
        return false;
    }
    sqlite3* db = nullptr;
    auto finish = [&](bool ok) {
        // Leave the file and its log exactly as found.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
        return ok;
    };
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    DatabaseFile::Verdict verdict =
        rc == SQLITE_OK ? DatabaseFile::Check(db, reason) : DatabaseFile::Verdict::Failed;
    if (verdict == DatabaseFile::Verdict::Failed && !fs::exists(fs::path(file.string() + "-wal"), ec)) {
        // A folder that cannot be written has no room for the log's index, which reading a logged database
        // needs; with no log beside it the file alone is the whole profile and reads as it is.
        finish(false);
        rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        verdict = rc == SQLITE_OK ? DatabaseFile::Check(db, reason) : DatabaseFile::Verdict::Failed;
    }
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return finish(false);
    }
    if (verdict != DatabaseFile::Verdict::Ok) return finish(false);

    sqlite3_stmt* exists = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &exists,
                            nullptr);
    const bool hasTable = rc == SQLITE_OK && sqlite3_step(exists) == SQLITE_ROW;
    sqlite3_finalize(exists);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return finish(false);
    }
    if (!hasTable) return finish(true);  // a database the game has not written to yet

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, STATEMENT_SQL[SelectAll], -1, &select, nullptr) != SQLITE_OK) {
        reason = std::string("its prefs table is not a profile's (") + sqlite3_errmsg(db) + ")";
        return finish(false);
    }
    StoreFaultLog faults("profile " + file.string());
    rc = CollectEntries(select, faults, out);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        out.clear();
        return finish(false);
    }
    return finish(true);
}

}  // namespace bf
