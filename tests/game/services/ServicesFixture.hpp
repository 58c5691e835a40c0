/*
 * Gives each service test its own store, clock, folder and database, and turns the stored events
 * back into rows that can be compared. SetUp installs the store and the clock in static services,
 * and TearDown takes them out again before the members they point to are destroyed. A test calls
 * OpenAnalytics, sends events through the services, then compares Rows with a list built by App,
 * Attr and Social. Rows reads the file through a second connection, so it sees what was really
 * written.
 */
#pragma once
// A fresh game for the service tests: an empty in-memory profile, a clock frozen at a known moment, the
// static game state back at its initial values, an uninitialised social service, and a scratch folder for
// analytics.db with a reader for its rows.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/core/LocalClock.hpp"
#include "engine/store/MemoryStore.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/AnalyticsDatabase.hpp"
#include "game/services/SocialService.hpp"

// One stored event, from any of the three tables.
struct EventRow {
    std::string table;
    std::string name;
    // Ordered JSON compares its keys in sequence, so the same parameters in another order make a
    // different row. The types count as well: 3 does not equal "3".
    nlohmann::ordered_json params;
    std::string time;
    // The time is left out so that expected rows can be written without one. A test of the time
    // reads the field itself.
    bool operator==(const EventRow& o) const { return table == o.table && name == o.name && params == o.params; }
};

inline void PrintTo(const EventRow& r, std::ostream* os) { *os << r.table << ' ' << r.name << ' ' << r.params.dump(); }

// The default is an empty object because a default-constructed JSON value is null, which does not
// equal {}.
inline EventRow App(std::string name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    return {"app_analytics", std::move(name), std::move(params), ""};
}
inline EventRow Attr(std::string name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    return {"attribution", std::move(name), std::move(params), ""};
}
inline EventRow Social(std::string name) { return {"social", std::move(name), nlohmann::ordered_json::object(), ""}; }

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainModel::ResetState();
        bf::LocalDateTime t;
        t.year = 2026;
        t.month = 12;
        t.day = 22;
        t.hour = 21;
        t.minute = 47;
        t.second = 5;
        clock.Set(t);
        PlayerPrefController::SetStore(&store);
        GameClock::SetClock(&clock);
        SocialService::Shutdown();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run in parallel out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() / (std::string("bf_services_") + info->test_suite_name() + "_" +
                                                        info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Detached before it is destroyed, so the static current pointer never refers to a dead
        // database.
        AnalyticsDatabase::SetCurrent(nullptr);
        analytics.reset();
        SocialService::Shutdown();
        GameSound::SetPlayer(nullptr);
        PlayerPrefController::SetStore(nullptr);
        GameClock::SetClock(nullptr);
        MainModel::ResetState();
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path DatabaseFile() const { return dir / AnalyticsDatabase::FILE_NAME; }

    // To reopen, detach and reset the old database first: the assignment constructs the new one
    // before it destroys the old. A failed assertion here returns from this helper only, not from
    // the calling test.
    void OpenAnalytics() {
        analytics = std::make_unique<AnalyticsDatabase>(DatabaseFile());
        ASSERT_TRUE(analytics->IsOpen());
        AnalyticsDatabase::SetCurrent(analytics.get());
    }

    // Every row of the three tables in the order they were sent, read through a connection of its own.
    std::vector<EventRow> Rows() const {
        std::vector<EventRow> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DatabaseFile().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            ADD_FAILURE() << "analytics.db cannot be read";
            return rows;
        }
        // Table by table (a missing table gives no rows), then in the order the rows were sent.
        std::vector<std::pair<std::int64_t, EventRow>> numbered;
        for (const char* table : {"app_analytics", "attribution", "social"}) {
            const std::string query = std::string("SELECT seq, time, name, params FROM ") + table;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    // Copies the text at once, since SQLite's pointer is only good until the next
                    // step or finalize.
                    auto text = [&](int column) {
                        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                    };
                    numbered.push_back({sqlite3_column_int64(statement, 0),
                                        {table, text(2), nlohmann::ordered_json::parse(text(3)), text(1)}});
                }
            }
            sqlite3_finalize(statement);
        }
        // The seq numbers run across the tables, so sorting by them restores the interleaved order
        // in which the events were sent.
        std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : numbered) rows.push_back(std::move(entry.second));
        sqlite3_close(db);
        return rows;
    }

    bf::MemoryStore store{"test profile"};
    bf::LocalClock clock;
    std::filesystem::path dir;
    std::unique_ptr<AnalyticsDatabase> analytics;
};
