// analytics.db itself: rows carry the local time and their text exactly as sent, the numbering goes on
// across reopenings, and a database that cannot be opened or written costs one warning and nothing else.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/AppAnalyticsService.hpp"
#include "game/services/AttributionService.hpp"
#include "game/services/TrackingManager.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace {
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(ServicesTest, RowsCarryTheLocalTimeAndTheirTextVerbatim) {
    OpenAnalytics();
    TrackingManager::LoadingStart();
    clock.Advance(65);
    // Outside text (placement names) is data, never SQL.
    const std::string hostile = "x'); DROP TABLE attribution; --";
    TrackingManager::ShowInterstitial(hostile);
    AttributionService::TrackEvent(hostile, {{"k\"ey", "va'lue"}});
    AppAnalyticsService::LogEvent("typed", {{"i", std::int64_t{-4}}, {"d", 2.5}, {"s", std::string("t")}});

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].time, "2026-12-22 21:47:05");
    EXPECT_EQ(rows[2].time, "2026-12-22 21:48:10");
    EXPECT_EQ(rows[2].name, "INTERSTITIAL_X'); DROP TABLE ATTRIBUTION; --");
    EXPECT_EQ(rows[3], Attr("INTERSTITIAL_"));
    EXPECT_EQ(rows[4], Attr(hostile, {{"k\"ey", "va'lue"}}));
    EXPECT_EQ(rows[5], App("typed", {{"i", -4}, {"d", 2.5}, {"s", "t"}}));
}

TEST_F(ServicesTest, ReopeningTheDatabaseKeepsItsRowsAndTheirOrder) {
    OpenAnalytics();
    TrackingManager::UpgradeCounter();
    AnalyticsDatabase::SetCurrent(nullptr);
    analytics.reset();
    OpenAnalytics();
    TrackingManager::TotalWatchAds();
    EXPECT_EQ(Rows(), (std::vector<EventRow>{App("UPGRADE_COUNTER"), Attr("UPGRADE_COUNTER"), App("TOTAL_ADS"),
                                             Attr("TOTAL_ADS")}));
}

TEST_F(ServicesTest, ADatabaseThatCannotBeOpenedWarnsOnceAndDropsEvents) {
    std::filesystem::create_directories(DatabaseFile());  // a folder where the file should be
    ::testing::internal::CaptureStderr();
    {
        AnalyticsDatabase database(DatabaseFile());
        EXPECT_FALSE(database.IsOpen());
        AnalyticsDatabase::SetCurrent(&database);
        TrackingManager::StartLevel(1);
        TrackingManager::LoadingFinish();
        AnalyticsDatabase::SetCurrent(nullptr);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "analytics events are not recorded"), 1) << log;
}

TEST_F(ServicesTest, AFailedWriteWarnsOnceAndLaterEventsStillReachTheOtherTables) {
    OpenAnalytics();
    TrackingManager::LoadingStart();
    {
        // Someone removes a table under the game's feet.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabaseFile().string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE app_analytics", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ::testing::internal::CaptureStderr();
    TrackingManager::StartLevel(2);
    TrackingManager::StartLevel(3);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "analytics events are not recorded"), 1) << log;
    EXPECT_EQ(Rows(), (std::vector<EventRow>{Attr("LOADING_START"), Attr("LEVEL_START_2"),
                                             Attr("LEVEL_START_", {{"game_level", "2"}}), Attr("LEVEL_START_3"),
                                             Attr("LEVEL_START_", {{"game_level", "3"}})}));
}

TEST_F(ServicesTest, ADamagedFileIsMovedAsideOnceAndEventsGoToAFreshOne) {
    { std::ofstream(DatabaseFile(), std::ios::binary) << "this is not a database\n"; }
    testing::internal::CaptureStderr();
    OpenAnalytics();
    AppAnalyticsService::LogEvent("after", {});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "\n"), 1) << log;
    EXPECT_NE(log.find("moved it aside"), std::string::npos) << log;
    ASSERT_EQ(Rows().size(), 1u);
    int aside = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        if (item.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0 &&
            item.path().extension() != ".db-wal") {
            ++aside;
            std::ifstream in(item.path());
            std::string first;
            std::getline(in, first);
            EXPECT_EQ(first, "this is not a database");
        }
    }
    EXPECT_EQ(aside, 1);

    // The next start finds a sound file and says nothing.
    AnalyticsDatabase::SetCurrent(nullptr);
    analytics.reset();
    testing::internal::CaptureStderr();
    OpenAnalytics();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ServicesTest, EachTableKeepsOnlyItsNewestRowsOverSessionsShorterThanATrim) {
    // Every session sends far fewer events than kTrimEvery: the count since the last trim goes on across
    // them, so the trims still come, the last with the last event.
    const int perSession = AnalyticsDatabase::kTrimEvery / 3;
    const int sent = static_cast<int>(AnalyticsDatabase::kMaxRowsPerTable) + 2 * AnalyticsDatabase::kTrimEvery;
    for (int i = 0; i < sent; ++i) {
        if (i % perSession == 0) {
            AnalyticsDatabase::SetCurrent(nullptr);
            analytics.reset();
            OpenAnalytics();
        }
        analytics->Append(AnalyticsDatabase::Table::Social, "e" + std::to_string(i), {});
    }
    AnalyticsDatabase::SetCurrent(nullptr);
    analytics.reset();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(AnalyticsDatabase::kMaxRowsPerTable));
    EXPECT_EQ(rows.back().name, "e" + std::to_string(sent - 1));
    EXPECT_EQ(rows.front().name, "e" + std::to_string(sent - AnalyticsDatabase::kMaxRowsPerTable));
}

TEST_F(ServicesTest, ADamagedTablePageSendsTheFileAsideWhenTheTrimReachesIt) {
    // A start reads only the header and the schema; a page of old events damaged in the middle of the file
    // shows at the next trim, which moves the file aside once and goes on in a fresh one.
    OpenAnalytics();
    for (int i = 0; i < 3000; ++i) analytics->Append(AnalyticsDatabase::Table::Social, "e" + std::to_string(i), {});
    AnalyticsDatabase::SetCurrent(nullptr);
    analytics.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabaseFile().string().c_str(), &db), SQLITE_OK);
        // Everything into the file itself, and the last trim long ago, so that the next start trims.
        ASSERT_EQ(
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
        const std::string due = "PRAGMA user_version=" + std::to_string(AnalyticsDatabase::kTrimEvery);
        ASSERT_EQ(sqlite3_exec(db, due.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const auto size = std::filesystem::file_size(DatabaseFile());
    ASSERT_GT(size, 24u * 4096u);
    {
        std::fstream file(DatabaseFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(12 * 4096);  // a leaf of old events, far from the newest rows a start reads
        const std::string garbage(4096, '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ::testing::internal::CaptureStderr();
    OpenAnalytics();
    AppAnalyticsService::LogEvent("after", {});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "\n"), 1) << log;
    EXPECT_NE(log.find("moved it aside"), std::string::npos) << log;
    EXPECT_EQ(Rows(), (std::vector<EventRow>{App("after")}));
}
