#include "game/services/AnalyticsDatabase.hpp"

#include <algorithm>
#include <cstdio>

#include <sqlite3.h>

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

AnalyticsDatabase::AnalyticsDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        ReportOnce(db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 200);
    // The table names are this file's constants, never outside text.
    std::string schema = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    for (Table t : {Table::AppAnalytics, Table::Attribution, Table::Social}) {
        schema += std::string("CREATE TABLE IF NOT EXISTS ") + TableName(t) +
                  " (seq INTEGER PRIMARY KEY, time TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);";
    }
    char* error = nullptr;
    if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ReportOnce(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    for (Table t : {Table::AppAnalytics, Table::Attribution, Table::Social}) {
        const int i = static_cast<int>(t);
        const std::string insert =
            std::string("INSERT INTO ") + TableName(t) + " (seq, time, name, params) VALUES (?1, ?2, ?3, ?4)";
        if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_[i], nullptr) != SQLITE_OK) {
            ReportOnce(sqlite3_errmsg(db_));
            Close();
            return;
        }
        const std::string last = std::string("SELECT COALESCE(MAX(seq), 0) FROM ") + TableName(t);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db_, last.c_str(), -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            nextSeq_ = std::max<std::int64_t>(nextSeq_, sqlite3_column_int64(query, 0) + 1);
        }
        sqlite3_finalize(query);
    }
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
    sqlite3_stmt* insert = insert_[static_cast<int>(table)];
    if (!db_ || !insert) return;
    const std::string time = TimeText(GameClock::Now());
    const std::string paramsText = params.is_object() ? params.dump() : std::string("{}");
    sqlite3_reset(insert);
    sqlite3_bind_int64(insert, 1, nextSeq_);
    sqlite3_bind_text(insert, 2, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, paramsText.c_str(), static_cast<int>(paramsText.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) == SQLITE_DONE) {
        ++nextSeq_;
    } else {
        ReportOnce(sqlite3_errmsg(db_));
    }
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
}

void AnalyticsDatabase::SetCurrent(AnalyticsDatabase* database) { CurrentDatabase() = database; }

AnalyticsDatabase* AnalyticsDatabase::Current() { return CurrentDatabase(); }

void AnalyticsDatabase::Send(Table table, const std::string& name, const nlohmann::ordered_json& params) {
    if (AnalyticsDatabase* db = CurrentDatabase()) db->Append(table, name, params);
}
