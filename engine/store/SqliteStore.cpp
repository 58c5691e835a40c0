#include "engine/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <cstring>
#include <iterator>
#include <ctime>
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


enum class OpenOutcome {
    Ok,
    Damaged,  // not a database, or the database fails its check: move it aside and start afresh
    Failed,   // cannot be opened or created at all (folder missing, no permission, ...)
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "profile.db.corrupt-20240131-235959", with "-2", "-3", ... if that name is taken already.
fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += std::string(".corrupt-") + stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec) && n < 1000; ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

}  // namespace

// One open database with its cached statements, before it is handed to a store.
struct SqliteStore::Connection {
    static_assert(std::size(STATEMENT_SQL) == STATEMENT_COUNT, "one SQL text per statement");

    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, STATEMENT_COUNT> statements{};

    // damaged: leave the file and its -wal exactly as found (no checkpoint on close) for whoever inspects them.
    void Close(bool damaged = false) {
        if (db && damaged) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            Close();
            return OpenOutcome::Failed;
        }
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        auto fail = [&](int code) {
            reason = sqlite3_errmsg(db);
            Close(IsDamage(code));
            return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
        };
        // The check comes first, before anything is written: a damaged file is moved aside as it was found.
        // Its first statement is where a file that is not a database at all shows itself (SQLITE_NOTADB).
        sqlite3_stmt* check = nullptr;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            std::string text = verdict ? verdict : "no verdict";
            if (text != "ok") {
                // SQLite lists every problem under a "*** in database main ***" heading; the first problem is
                // enough for a one-line report.
                auto newline = text.find('\n');
                if (text.rfind("***", 0) == 0 && newline != std::string::npos) {
                    text.erase(0, newline + 1);
                    newline = text.find('\n');
                }
                if (newline != std::string::npos) text = text.substr(0, newline) + " ...";
                reason = "it fails the integrity check: " + text;
                sqlite3_finalize(check);
                Close(/*damaged=*/true);
                return OpenOutcome::Damaged;
            }
        } else if (rc != SQLITE_DONE) {
            sqlite3_finalize(check);
            return fail(rc);
        }
        sqlite3_finalize(check);

        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        for (int i = 0; i < STATEMENT_COUNT; ++i) {
            rc = sqlite3_prepare_v3(db, STATEMENT_SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
            if (rc != SQLITE_OK) {
                // A "prefs" table of another shape is not our profile.
                std::string message = sqlite3_errmsg(db);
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
        const fs::path aside = AsideName(file);
        std::error_code moveEc;
        fs::rename(file, aside, moveEc);
        if (moveEc) {
            reason = "it is not a usable database (" + reason + ") and cannot be moved aside: " + moveEc.message();
            outcome = OpenOutcome::Failed;
        } else {
            // The old log and index belong to the old file; a fresh database must not pick them up.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                fs::path side = file;
                side += suffix;
                if (!fs::exists(side, ec)) continue;
                fs::path sideAside = aside;
                sideAside += suffix;
                fs::rename(side, sideAside, ec);
                if (ec) fs::remove(side, ec);
            }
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
        std::string memoryReason;
        if (connection.Open(":memory:", memoryReason) != OpenOutcome::Ok) {
            // Not even memory: every read returns its default and every write is dropped.
            store->faults_.Report("memory", "cannot make an in-memory profile either (" + memoryReason + ")");
        }
    }
    store->db_ = connection.db;
    store->statements_ = connection.statements;
    return store;
}

SqliteStore::~SqliteStore() {
    Flush();
    Connection connection{db_, statements_};
    connection.Close();
}

std::string SqliteStore::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

int SqliteStore::Run(Statement statement) {
    sqlite3_stmt* s = statements_[statement];
    if (!s) return SQLITE_MISUSE;
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

bool SqliteStore::Lookup(const std::string& key, StoreType wanted, StoreEntry& out) {
    sqlite3_stmt* s = statements_[SelectOne];
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    bool found = false;
    if (rc == SQLITE_ROW) {
        int stored = sqlite3_column_int(s, 0);
        if (stored != static_cast<int>(wanted)) {
            if (stored >= 0 && stored <= static_cast<int>(StoreType::String))
                faults_.Report("type:" + key,
                               StoreFaultLog::WrongTypeMessage(key, static_cast<StoreType>(stored), wanted));
            else
                faults_.Report("type:" + key, "key '" + key + "' has an unknown type " + std::to_string(stored) +
                                                  "; the default was used");
        } else {
            found = true;
            out.type = wanted;
            switch (wanted) {
                case StoreType::Int: out.intValue = sqlite3_column_int(s, 1); break;
                case StoreType::Float:
                    // SQLite keeps a NaN as NULL.
                    out.floatValue = sqlite3_column_type(s, 1) == SQLITE_NULL
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(s, 1));
                    break;
                case StoreType::String: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                    out.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                    break;
                }
            }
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
    if (!sqlite3_get_autocommit(db_)) return true;  // already inside one
    if (Run(BeginTx) != SQLITE_DONE) {
        ReportWriteFailure("beginning a transaction");
        return false;
    }
    return true;
}

void SqliteStore::Write(const std::string& key, StoreType type, std::int32_t intValue, float floatValue,
                        const std::string* stringValue) {
    if (!EnsureTransaction()) return;
    sqlite3_stmt* s = statements_[Upsert];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    switch (type) {
        case StoreType::Int: sqlite3_bind_int(s, 3, intValue); break;
        case StoreType::Float: sqlite3_bind_double(s, 3, static_cast<double>(floatValue)); break;
        case StoreType::String:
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

void SqliteStore::DeleteKey(const std::string& key) {
    if (!EnsureTransaction()) return;
    sqlite3_bind_text(statements_[DeleteOne], 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Run(DeleteOne) == SQLITE_DONE)
        dirty_ = true;
    else
        ReportWriteFailure("deleting '" + key + "'");
}

void SqliteStore::DeleteAll() {
    if (!EnsureTransaction()) return;
    if (Run(DeleteEvery) == SQLITE_DONE)
        dirty_ = true;
    else
        ReportWriteFailure("deleting every key");
}

void SqliteStore::ReportWriteFailure(const std::string& what) {
    faults_.Report("write", what + " failed (" + LastError() + "); further write errors are not reported");
    AbandonEmptyTransaction();
}

void SqliteStore::AbandonEmptyTransaction() {
    if (!dirty_ && db_ && !sqlite3_get_autocommit(db_)) Run(RollbackTx);
}

bool SqliteStore::Flush() {
    if (!db_ || sqlite3_get_autocommit(db_)) {
        dirty_ = false;
        return true;
    }
    if (Run(CommitTx) == SQLITE_DONE) {
        dirty_ = false;
        return true;
    }
    faults_.Report("commit", "saving the profile failed (" + LastError() +
                                 "); the game goes on, further commit errors are not reported");
    // SQLite may have rolled the transaction back (disk full): then there is nothing left to commit. Otherwise
    // the writes stay pending and the next flush tries again.
    if (sqlite3_get_autocommit(db_)) dirty_ = false;
    return false;
}

std::vector<StoreEntry> SqliteStore::Entries() {
    std::vector<StoreEntry> out;
    sqlite3_stmt* s = statements_[SelectAll];
    if (!s) return out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        StoreEntry e;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        int type = sqlite3_column_int(s, 1);
        switch (type) {
            case static_cast<int>(StoreType::Int):
                e.type = StoreType::Int;
                e.intValue = sqlite3_column_int(s, 2);
                break;
            case static_cast<int>(StoreType::Float):
                e.type = StoreType::Float;
                e.floatValue = sqlite3_column_type(s, 2) == SQLITE_NULL
                                   ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(sqlite3_column_double(s, 2));
                break;
            case static_cast<int>(StoreType::String): {
                e.type = StoreType::String;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                e.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
                break;
            }
            default:
                faults_.Report("type:" + e.key, "key '" + e.key + "' has an unknown type " + std::to_string(type) +
                                                    "; it is left out");
                continue;
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE)
        faults_.Report("read",
                       "listing the profile failed (" + LastError() + "); further read errors are not reported");
    sqlite3_reset(s);
    return out;
}

}  // namespace bf
