#pragma once
// The remote configuration component on a fresh engine: creates it, runs frames until its parse has run
// (bounded in wall time) and reports what happened, with the warnings written meanwhile.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "game/core/RemoteConfig.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

class RemoteConfigTest : public GameCoreTest {
protected:
    static constexpr const char* kFaultLine = "remote configuration not applied";

    void SetUp() override {
        GameCoreTest::SetUp();
        RemoteConfig::Configure("");
        RemoteConfig::SetTimeout(RemoteConfigService::kDefaultTimeout);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / (std::string("bf_remote_") + info->test_suite_name() + "_" +
                                                        info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        RemoteConfig::Configure("");
        RemoteConfig::SetTimeout(RemoteConfigService::kDefaultTimeout);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        GameCoreTest::TearDown();
    }

    // A document in the test's folder, as a file:// URL.
    std::string WriteDocument(const std::string& text, const std::string& name = "config.json") {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return "file://" + path.string();
    }

    struct RunResult {
        bool parsed = false;
        int frames = 0;                  // frames run until the parse
        double longestFrameSeconds = 0;  // the slowest of them, wall time
        int faultLines = 0;              // warnings about the document
        std::string log;
    };

    // Creates the component on a fresh engine and runs 1/60 s frames until it has parsed, for at most
    // `bound` of wall time. Captures stderr meanwhile.
    RunResult CreateAndRun(std::chrono::milliseconds bound = std::chrono::milliseconds(10000)) {
        RunResult result;
        ::testing::internal::CaptureStderr();
        {
            bf::Engine engine;
            RemoteConfig* config = engine.ActiveScene().CreateGameObject("RemoteConfig")->AddComponent<RemoteConfig>();
            const auto until = std::chrono::steady_clock::now() + bound;
            while (!config->parsed() && std::chrono::steady_clock::now() < until) {
                const auto start = std::chrono::steady_clock::now();
                engine.Frame(1.0f / 60.0f);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                result.longestFrameSeconds = std::max(result.longestFrameSeconds, took.count());
                ++result.frames;
                if (!config->parsed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            result.parsed = config->parsed();
        }
        result.log = ::testing::internal::GetCapturedStderr();
        for (auto at = result.log.find(kFaultLine); at != std::string::npos; at = result.log.find(kFaultLine, at + 1)) {
            ++result.faultLines;
        }
        return result;
    }

    // Every field holds its registered default.
    static void ExpectDefaults() {
        EXPECT_EQ(MainModel::levelShowInterstitial, 1);
        EXPECT_TRUE(MainModel::showIntersAtHome);
        EXPECT_TRUE(MainModel::firstOpenToGame);
        EXPECT_EQ(MainModel::levelShowUpgrade, 2);
        EXPECT_EQ(MainModel::bonusDiamond, 20);
        EXPECT_EQ(MainModel::bonusGold, 500);
        EXPECT_TRUE(MainModel::showAdsDiamond);
        EXPECT_EQ(MainModel::bonusDiamondIngame, 20);
        EXPECT_EQ(MainModel::levelUnlockSkill, (std::vector<std::string>{"10", "15", "20"}));
        EXPECT_EQ(MainModel::levelDropKeyTreasure, 3);
        EXPECT_EQ(MainModel::levelShowAdTroop, 0);
        EXPECT_EQ(MainModel::levelShowItems, 0);
        EXPECT_EQ(MainModel::interShopIngameDuration, 2);
        EXPECT_EQ(MainModel::levelShowDragon, 2);
        EXPECT_EQ(MainModel::showDragonDuration, 120);
        EXPECT_EQ(MainModel::enemyGoldBonus, 10000);
        EXPECT_EQ(MainModel::freeSpinDuration, 600);
        EXPECT_TRUE(MainModel::nextLevelBackToMain);
        EXPECT_FALSE(MainModel::interLevelUp);
        EXPECT_EQ(MainModel::enemyStatBonus, 10);
        EXPECT_EQ(MainModel::diamondAdsBonus, 5);
        EXPECT_FALSE(MainModel::canShowInterStart);
        EXPECT_TRUE(MainModel::testLevels.empty());
    }

    std::filesystem::path dir;
};
