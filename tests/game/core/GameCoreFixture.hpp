#pragma once
// A fresh game for every test: an empty in-memory profile, a clock frozen at a known moment, a seeded
// generator, and the static game state and event hub back at their initial values.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/store/MemoryStore.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"
#include "game/core/FakePlayerConfig.hpp"

inline bf::LocalDateTime Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    bf::LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

inline std::filesystem::path ShippedContentRoot() { return std::filesystem::path(BF_SOURCE_DIR) / "content"; }

class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainModel::ResetState();
        MainController::ClearAllHandlers();
        clock.Set(Moment(2026, 12, 22, 21, 47, 5));
        PlayerPrefController::SetStore(&store);
        GameClock::SetClock(&clock);
        MainController::SetRandom(&random);
    }
    void TearDown() override {
        PlayerPrefController::SetStore(nullptr);
        GameClock::SetClock(nullptr);
        MainController::SetRandom(nullptr);
        MainController::ClearAllHandlers();
        MainModel::ResetState();
    }

    // The boot's loading steps against the shipped content (fails the test on a content fault).
    void BootWithShippedContent() {
        bf::Content content(ShippedContentRoot());
        bf::ContentError error;
        auto quests = content.LoadText(Quests::TEXT_FILE, &error);
        ASSERT_TRUE(quests) << error.What();
        auto leaderboard = content.LoadText(FakePlayerConfig::TEXT_FILE, &error);
        ASSERT_TRUE(leaderboard) << error.What();
        ASSERT_TRUE(MainModel::LoadConfig("", *quests, *leaderboard, content, error)) << error.What();
        MainModel::LoadUserInfor();
        MainModel::LoadGlobalData();
    }

    bf::MemoryStore store{"test profile"};
    bf::LocalClock clock;
    bf::Random random{42};
};
