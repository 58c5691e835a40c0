#pragma once
// Where our analytics services keep their events: analytics.db (SQLite) in the profile folder, one table per
// service, each row the local time (GameClock), the event name and its parameters as a JSON object:
//
//   app_analytics(seq, time, name, params)   params keep their types: {"game_level": 3}
//   attribution(seq, time, name, params)     params are texts:        {"game_level": "3"}
//   social(seq, time, name, params)          params are always {}
//
// seq numbers the rows of all three tables in the order they were sent, so one event's trail through the
// services can be read back. Values only ever reach SQL as bound parameters.
//
// The file is bounded: each table keeps its newest kMaxRowsPerTable events (older ones are dropped every
// kTrimEvery events, counted across starts), so its pages are reused rather than grown. A start reads only
// the file's header and schema, whatever its size. A damaged file (found at the start, or when an event is
// written or the tables trimmed) is moved aside to "analytics.db.corrupt-<stamp>" and a fresh one started,
// with one warning; the event being written goes to the fresh one.
//
// Sending never fails the caller: when the file cannot be opened or a row cannot be written the fault is
// reported once (GameLog) and the event is dropped. Without a current database events are dropped quietly.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

class AnalyticsDatabase {
public:
    static constexpr const char* FILE_NAME = "analytics.db";
    static constexpr std::int64_t kMaxRowsPerTable = 20000;
    static constexpr int kTrimEvery = 500;
    enum class Table { AppAnalytics = 0, Attribution = 1, Social = 2 };

    // Opens (creating if needed) the database file; a failure is reported once and leaves it closed.
    explicit AnalyticsDatabase(const std::filesystem::path& file);
    ~AnalyticsDatabase();
    AnalyticsDatabase(const AnalyticsDatabase&) = delete;
    AnalyticsDatabase& operator=(const AnalyticsDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Appends one event; params must be a JSON object (anything else is stored as {}).
    void Append(Table table, const std::string& name, const nlohmann::ordered_json& params);

    // The database the services write to. Not owned; must outlive its use, or be replaced with nullptr first.
    static void SetCurrent(AnalyticsDatabase* database);
    static AnalyticsDatabase* Current();
    // Appends to the current database, if any.
    static void Send(Table table, const std::string& name, const nlohmann::ordered_json& params);

    static const char* TableName(Table table);

private:
    void ReportOnce(const std::string& what);
    void Close();
    // Opens file; false (closed again) when it cannot be used, with damaged telling whether it is damaged.
    bool OpenFile(const std::filesystem::path& file, bool& damaged);
    // Moves the damaged file aside (one warning) and opens a fresh one; false when that fails too.
    bool StartAfresh();
    // Drops every row beyond each table's newest kMaxRowsPerTable; SQLITE_OK, or the code of the damage
    // that stopped it (other faults are reported once).
    int Trim();
    // Append, after the file was started afresh once when retried.
    void Write(Table table, const std::string& name, const nlohmann::ordered_json& params, bool retried);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_[3] = {nullptr, nullptr, nullptr};
    std::int64_t nextSeq_ = 1;
    bool reported_ = false;
    int sinceTrim_ = 0;
};
