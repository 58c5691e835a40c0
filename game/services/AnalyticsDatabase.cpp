#include "game/services/AnalyticsDatabase.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <sqlite3.h>

#include "engine/store/DatabaseFile.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"

namespace {

AnalyticsDatabase*& CurrentDatabase() {
    static AnalyticsDatabase* current = nullptr;
    return current;
}

// Sortable local time: "2026-12-22 21:47:05".
std::string TimeText(const bf::LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace

const char* AnalyticsDatabase::TableName(Table table) {
    switch (table) {
        case Table::AppAnalytics:
            return "app_analytics";
        case Table::Attribution:
            return "attribution";
        case Table::Social:
            return "social";
    }
    return "app_analytics";
}

AnalyticsDatabase::AnalyticsDatabase(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool damaged = false;
    if (!OpenFile(file, damaged) && damaged) StartAfresh();
}

bool AnalyticsDatabase::StartAfresh() {
    Close();
    // A damaged file would warn at every start: it goes aside once and the events start afresh.
    std::error_code ec;
    const std::filesystem::path aside = bf::DatabaseFile::MoveAside(file_, ec);
    if (ec) {
        ReportOnce("the file is damaged and cannot be moved aside: " + ec.message());
        return false;
    }
    GameLog::Warning("analytics.db was damaged; moved it aside to " + aside.filename().string() +
                     " and started a fresh one");
    reported_ = false;
    bool damaged = false;
    return OpenFile(file_, damaged);
}

bool AnalyticsDatabase::OpenFile(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    // A damaged file is only noted here; the caller reports it once it knows what became of it.
    auto fail = [&](const std::string& what, int code) {
        damaged = bf::DatabaseFile::IsDamage(code);
        if (!damaged) ReportOnce(what);
        Close();
        return false;
    };
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(db_ ? sqlite3_errmsg(db_) : "out of memory", rc);
    sqlite3_busy_timeout(db_, 200);
    // The events stay in the write-ahead log when the game closes instead of being copied into the file
    // (a copy that waits on the disk twice at every exit); the next open reads the log back. A small
    // checkpoint size keeps that log, and the reading of it, short.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Only the header and the schema are checked here: reading a full file (tens of thousands of events)
    // at every start would cost the start several milliseconds. Damage in the tables shows when an event
    // is written or the tables are trimmed, and sends the file aside then.
    std::string reason;
    switch (bf::DatabaseFile::CheckSchema(db_, reason)) {
        case bf::DatabaseFile::Verdict::Ok:
            break;
        case bf::DatabaseFile::Verdict::Damaged:
            return fail(reason, SQLITE_CORRUPT);
        case bf::DatabaseFile::Verdict::Failed:
            return fail(reason, SQLITE_ERROR);
    }
    // The table names are this file's constants, never outside text.
    std::string schema = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=100;";
    for (Table t : {Table::AppAnalytics, Table::Attribution, Table::Social}) {
        schema += std::string("CREATE TABLE IF NOT EXISTS ") + TableName(t) +
                  " (seq INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);";
    }
    char* error = nullptr;
    if (const int code = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &error); code != SQLITE_OK) {
        const std::string what = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        return fail(what, code);
    }
    for (Table t : {Table::AppAnalytics, Table::Attribution, Table::Social}) {
        const int i = static_cast<int>(t);
        const std::string insert =
            std::string("INSERT INTO ") + TableName(t) + " (seq, time, name, params) VALUES (?1, ?2, ?3, ?4)";
        if (const int code = sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_[i], nullptr); code != SQLITE_OK)
            return fail(sqlite3_errmsg(db_), code);
        const std::string last = std::string("SELECT COALESCE(MAX(seq), 0) FROM ") + TableName(t);
        sqlite3_stmt* query = nullptr;
        int code = sqlite3_prepare_v2(db_, last.c_str(), -1, &query, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(query);
        if (code == SQLITE_ROW) nextSeq_ = std::max<std::int64_t>(nextSeq_, sqlite3_column_int64(query, 0) + 1);
        sqlite3_finalize(query);
        if (bf::DatabaseFile::IsDamage(code)) return fail(sqlite3_errmsg(db_), code);
    }
    // The events since the last trim are counted across starts (a session of a few events would never reach
    // kTrimEvery on its own): each trim leaves the newest number in the file's header, so a game that was
    // killed loses no count.
    sqlite3_stmt* counted = nullptr;
    std::int64_t lastTrimmed = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &counted, nullptr) == SQLITE_OK &&
        sqlite3_step(counted) == SQLITE_ROW) {
        lastTrimmed = sqlite3_column_int64(counted, 0);
    }
    sqlite3_finalize(counted);
    const std::int64_t since = nextSeq_ - 1 - lastTrimmed;
    sinceTrim_ = since < 0 ? kTrimEvery : static_cast<int>(std::min<std::int64_t>(since, kTrimEvery));
    if (sinceTrim_ >= kTrimEvery) {
        if (const int code = Trim(); code != SQLITE_OK) return fail(sqlite3_errmsg(db_), code);
    }
    return true;
}

int AnalyticsDatabase::Trim() {
    sinceTrim_ = 0;
    for (Table t : {Table::AppAnalytics, Table::Attribution, Table::Social}) {
        // Every row older than the newest kMaxRowsPerTable goes.
        const std::string trim = std::string("DELETE FROM ") + TableName(t) + " WHERE seq <= (SELECT seq FROM " +
                                 TableName(t) + " ORDER BY seq DESC LIMIT 1 OFFSET " +
                                 std::to_string(kMaxRowsPerTable) + ")";
        char* error = nullptr;
        const int code = sqlite3_exec(db_, trim.c_str(), nullptr, nullptr, &error);
        const std::string what = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        if (code == SQLITE_OK) continue;
        if (bf::DatabaseFile::IsDamage(code)) return code;
        ReportOnce(what);
    }
    // The number is ours, never outside text; the header holds 32 bits, far more events than a game sends.
    const std::string mark = "PRAGMA user_version=" + std::to_string(std::min<std::int64_t>(nextSeq_ - 1, INT32_MAX));
    sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

AnalyticsDatabase::~AnalyticsDatabase() {
    if (CurrentDatabase() == this) CurrentDatabase() = nullptr;
    Close();
}

void AnalyticsDatabase::Close() {
    for (sqlite3_stmt*& statement : insert_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void AnalyticsDatabase::ReportOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    GameLog::Warning(std::string("analytics events are not recorded (") + what + ")");
}

void AnalyticsDatabase::Append(Table table, const std::string& name, const nlohmann::ordered_json& params) {
    Write(table, name, params, false);
}

void AnalyticsDatabase::Write(Table table, const std::string& name, const nlohmann::ordered_json& params,
                              bool retried) {
    sqlite3_stmt* insert = insert_[static_cast<int>(table)];
    if (!db_ || !insert) return;
    const std::string time = TimeText(GameClock::Now());
    const std::string paramsText = params.is_object() ? params.dump() : std::string("{}");
    sqlite3_reset(insert);
    sqlite3_bind_int64(insert, 1, nextSeq_);
    sqlite3_bind_text(insert, 2, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, paramsText.c_str(), static_cast<int>(paramsText.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    if (code == SQLITE_DONE) {
        ++nextSeq_;
        if (++sinceTrim_ >= kTrimEvery && bf::DatabaseFile::IsDamage(Trim())) StartAfresh();
    } else if (bf::DatabaseFile::IsDamage(code) && !retried) {
        if (StartAfresh()) Write(table, name, params, true);  // the event goes to the fresh file
    } else {
        ReportOnce(sqlite3_errmsg(db_));
    }
}

void AnalyticsDatabase::SetCurrent(AnalyticsDatabase* database) { CurrentDatabase() = database; }

AnalyticsDatabase* AnalyticsDatabase::Current() { return CurrentDatabase(); }

void AnalyticsDatabase::Send(Table table, const std::string& name, const nlohmann::ordered_json& params) {
    if (AnalyticsDatabase* db = CurrentDatabase()) db->Append(table, name, params);
}
