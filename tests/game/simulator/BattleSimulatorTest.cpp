// The simulator as a tuning tool relies on: a fixed seed and strategy fight the same battle every time, a
// player who does nothing loses, and the report's lines read the battles right.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/MemoryStore.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/MenuConfig.hpp"
#include "game/simulator/BattleSimulator.hpp"
#include "game/simulator/SimulatorCommand.hpp"
#include "game/simulator/VideoWatcher.hpp"

namespace {
// Fights whole battles on the shipped content without a player at the controls and checks their
// results, the stored state behind them and the printed report. BattleSimulator::Run fights a
// battle in one call, while Open, Step and Finish let a test look inside between frames. Profile
// and game state such as PlayerPrefController, MainModel and GameController is reached through
// statics, so a test that reads it does so around a simulator it has just opened. Several
// expectations depend on the balance values in content and can move when those are tuned.
bf::Content ShippedContent() { return bf::Content(std::filesystem::path(BF_SOURCE_DIR) / "content"); }

// Real elapsed time differs between two runs of the same battle, so it is taken out before results
// are compared as text.
nlohmann::ordered_json WithoutWallTime(const SimulationResult& r) {
    auto json = r.ToJson();
    json.erase("wall_seconds");
    return json;
}
}  // namespace

TEST(BattleSimulatorTest, TheSameSeedAndStrategyFightTheSameBattleAndAnotherSeedAnother) {
    const bf::Content content = ShippedContent();
    std::string error;
    SimulationSettings settings;
    settings.level = 4;
    settings.seed = 11;
    settings.strategy = "balanced";
    const auto first = BattleSimulator::Run(content, settings, error);
    ASSERT_TRUE(first) << error;
    // The second battle runs in the same process as the first, so equality also shows that nothing
    // left over from the first one leaks into it.
    const auto second = BattleSimulator::Run(content, settings, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(WithoutWallTime(*first).dump(), WithoutWallTime(*second).dump());
    EXPECT_GT(first->gameSeconds, 10.0);
    EXPECT_FALSE(first->player.purchases.empty()) << "the balanced player bought troops";
    EXPECT_FALSE(first->enemy.purchases.empty()) << "the enemy bought its plan";

    settings.seed = 12;
    const auto other = BattleSimulator::Run(content, settings, error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(WithoutWallTime(*first).dump(), WithoutWallTime(*other).dump());

    // The printed object reads back as the same result.
    const auto back = SimulationResult::FromJson(nlohmann::json::parse(first->ToJson().dump()));
    ASSERT_TRUE(back);
    // Comparing the dumps covers every field that is written, so a field FromJson fails to read
    // back shows up as long as its value differs from the default.
    EXPECT_EQ(back->ToJson().dump(), first->ToJson().dump());
}

TEST(BattleSimulatorTest, AnIdlePlayerBuysNothingAndLosesTheBattle) {
    std::string error;
    for (int level : {0, 7}) {
        SimulationSettings settings;
        settings.level = level;
        settings.strategy = "idle";
        const auto result = BattleSimulator::Run(ShippedContent(), settings, error);
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(result->winner, "enemy") << "level " << level;
        EXPECT_TRUE(result->player.purchases.empty());
        EXPECT_EQ(result->player.kills, 0);
        // Ending before the limit shows that the enemy won the fight and the clock did not simply
        // run out.
        EXPECT_LT(result->gameSeconds, settings.maxSeconds);
    }
}

TEST(BattleSimulatorTest, UnknownStrategiesAndLevelsAreRefusedWithAMessage) {
    std::string error;
    SimulationSettings settings;
    settings.strategy = "turtle";
    EXPECT_FALSE(BattleSimulator::Run(ShippedContent(), settings, error));
    EXPECT_NE(error.find("turtle"), std::string::npos);
    // Back to a known strategy, so the level is the only thing left to refuse and the message has
    // to name it.
    settings.strategy = "idle";
    settings.level = 5000;
    EXPECT_FALSE(BattleSimulator::Run(ShippedContent(), settings, error));
    EXPECT_NE(error.find("5000"), std::string::npos);
}

// A tuning run stands in for a player who has been to the blacksmith: every row raised alike reaches the
// battle's troops through the stored levels and gains, and the result says which player it was.
TEST(BattleSimulatorTest, BlacksmithLevelsRaiseThePlayersTroopsByEachRowsGain) {
    const bf::Content content = ShippedContent();
    bf::ContentError contentError;
    const auto menu = MenuConfig::Load(content, contentError);
    ASSERT_TRUE(menu) << contentError.What();
    const TroopUpgradeConfig* sword = menu->Find(CharacterClass::Sword);
    ASSERT_TRUE(sword);
    float healthGain = 0.0f, damageGain = 0.0f;
    // The gains come from the content itself, so retuning the blacksmith does not break the
    // comparison below.
    for (const UpgradeRowConfig& row : sword->rows) {
        if (row.impactStat == Stat::Health) healthGain = row.impactAmount;
        if (row.impactStat == Stat::Damage) damageGain = row.impactAmount;
    }
    // With a gain of zero, upgraded and plain troops would be equal and the test would pass
    // without proving anything.
    ASSERT_GT(healthGain, 0.0f);
    ASSERT_GT(damageGain, 0.0f);

    struct Troop {
        float health, damage;
    };
    // Opens a battle without stepping it and reads the stats from the troop template. The numbers
    // are copied out because the simulator is gone when the lambda returns.
    auto swordsman = [&](double upgrades) -> std::optional<Troop> {
        SimulationSettings settings;
        settings.level = 12;
        settings.upgrades = upgrades;
        BattleSimulator simulator;
        std::string error;
        if (!simulator.Open(content, settings, error)) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        // The first template is taken to be the swordsman, which has to match the Sword rows read
        // above. A change in the order of the templates would compare the wrong troop.
        const bf::GameObject* templ = simulator.gameController().player->GetTroopTemplates()[0].Get();
        const auto* unit = templ ? templ->GetComponent<CharacterController2D>() : nullptr;
        if (!unit || !unit->GetHealth()) return std::nullopt;
        return Troop{unit->GetHealth()->healthPoints, unit->damage};
    };
    const auto plain = swordsman(0);
    const auto upgraded = swordsman(3);
    ASSERT_TRUE(plain && upgraded);
    // Levels add up and do not compound: three levels give exactly three times the gain of one.
    EXPECT_FLOAT_EQ(upgraded->health - plain->health, 3 * healthGain);
    EXPECT_FLOAT_EQ(upgraded->damage - plain->damage, 3 * damageGain);

    // Half a level raises every other row of the table; the levels add up to half the rows.
    {
        SimulationSettings settings;
        // Every row gets the whole level, and the half goes to every other row as one more level,
        // so each stored level is 1 or 2.
        settings.upgrades = 1.5;
        BattleSimulator simulator;
        std::string error;
        ASSERT_TRUE(simulator.Open(content, settings, error)) << error;
        int rows = 0, levels = 0;
        std::set<int> raisedClasses;
        for (const TroopUpgradeConfig& troop : menu->troops) {
            for (const UpgradeRowConfig& row : troop.rows) {
                const int level = PlayerPrefController::GetUpgradeLevel(troop.characterClass, row.impactStat);
                EXPECT_TRUE(level == 1 || level == 2) << level;
                // Collects the classes that received an extra level, to show below that the
                // alternation does not pass over a whole class.
                if (level == 2) raisedClasses.insert(static_cast<int>(troop.characterClass));
                levels += level;
                ++rows;
            }
        }
        // The integer division fits an alternation that begins with the second row: 7 rows would
        // give 7 + 3 = 10 levels.
        EXPECT_EQ(levels, rows + rows / 2);
        EXPECT_EQ(raisedClasses.size(), menu->troops.size()) << "the extra levels reach every class";
    }

    SimulationSettings settings;
    settings.level = 2;
    settings.upgrades = 2.5;
    settings.strategy = "rush";
    // The outcome does not matter here, only that the fractional upgrade value survives the JSON
    // round trip, so a short limit is enough.
    settings.maxSeconds = 60.0;
    std::string error;
    const auto result = BattleSimulator::Run(content, settings, error);
    ASSERT_TRUE(result) << error;
    const auto back = SimulationResult::FromJson(nlohmann::json::parse(result->ToJson().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->settings.upgrades, 2.5);
}

TEST(BattleSimulatorTest, BattlesInParallelProcessesMatchTheSameBattlesFoughtHere) {
    std::vector<SimulationSettings> battles;
    for (int level : {1, 2}) {
        for (std::uint64_t seed : {3u, 4u}) {
            SimulationSettings s;
            s.level = level;
            s.seed = seed;
            s.strategy = "rush";
            // The limit is part of the settings, so a battle cut short ends at the same point in
            // both places.
            s.maxSeconds = 300.0;
            battles.push_back(s);
        }
    }
    std::string error;
    const auto results = SimulatorCommand::RunParallel(ShippedContent(), battles, 3, error);
    // Results come back in the order of the battles, one slot for each. The loop depends on this
    // when it pairs them by index.
    ASSERT_EQ(results.size(), battles.size());
    for (std::size_t i = 0; i < battles.size(); ++i) {
        ASSERT_TRUE(results[i]) << error;
        // The same settings fought in this process are the reference; a difference would mean that
        // the outcome depends on where a battle runs.
        const auto here = BattleSimulator::Run(ShippedContent(), battles[i], error);
        ASSERT_TRUE(here) << error;
        EXPECT_EQ(WithoutWallTime(*results[i]).dump(), WithoutWallTime(*here).dump()) << i;
    }
}

TEST(BattleSimulatorTest, TheReportCountsPlayerWinsAndTakesTheMedianOfEveryBattle) {
    auto result = [](int level, const char* winner, double seconds) {
        SimulationResult r;
        r.settings.level = level;
        r.map = level < 10 ? "Normal" : "Meadow";
        r.winner = winner;
        r.gameSeconds = seconds;
        return r;
    };
    // The level 10 battle is passed first but is reported second, so lines are grouped and sorted
    // by level, not kept in order of arrival.
    const auto report =
        SimulatorCommand::Summarize({result(10, "enemy", 50.0), result(0, "player", 100.0), result(0, "none", 900.0),
                                     result(0, "player", 200.0), result(0, "enemy", 300.0)});
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].level, 0);
    EXPECT_EQ(report[0].battles, 4);
    // Two wins out of four battles. The undecided one counts as a battle but as neither a win nor
    // a loss.
    EXPECT_DOUBLE_EQ(report[0].WinRate(), 0.5);
    EXPECT_EQ(report[0].losses, 1) << "a battle out of time is no loss";
    // Sorted, the times are 100, 200, 300 and 900. With an even count the two middle ones are
    // averaged: (200 + 300) / 2 = 250. The battle that ran out of time is included.
    EXPECT_DOUBLE_EQ(report[0].medianGameSeconds, 250.0);
    EXPECT_EQ(report[1].map, "Meadow");
    EXPECT_DOUBLE_EQ(report[1].WinRate(), 0.0);
    const std::string table = SimulatorCommand::ReportTable(report, "balanced", 4);
    // Each line's chart: its win rate over 20 cells, its median over 16 cells of the longest line's.
    EXPECT_NE(table.find("    0  Normal       50%     250.0     0.0  |##########          | ================\n"),
              std::string::npos)
        << table;
    // The longest median, 250, fills all 16 cells. Here 50 / 250 * 16 = 3.2, drawn as 3, and the
    // rest is padded with spaces that belong to the expected text.
    EXPECT_NE(table.find("   10  Meadow        0%      50.0     0.0  |                    | ===             \n"),
              std::string::npos)
        << table;

    // Two strategies side by side: each its own columns and chart, the same levels on one line.
    auto better = report;
    // Level 10 has a single battle, so one win makes its rate 100% for the second strategy only.
    better[1].wins = 1;
    const std::string both = SimulatorCommand::ReportTable({{"balanced", report}, {"skilled", better}}, 4);
    EXPECT_NE(both.find("strategies balanced | skilled, 4 seeds a level"), std::string::npos) << both;
    // With two strategies each chart is half as wide, 10 cells and 8. The median bar is 50 / 250 *
    // 8 = 1.6, which rounds to 2 cells.
    EXPECT_NE(both.find("   10  Meadow        0%      50.0     0.0      100%      50.0     0.0  |          | ==      "
                        "  |##########| ==      \n"),
              std::string::npos)
        << both;
}

TEST(BattleSimulatorTest, AZombieDayIsSurvivedByTheBalancedPlayerAndLostByAnIdleOne) {
    std::string error;
    SimulationSettings settings;
    settings.zombie = true;
    // For a zombie battle the level is the day, counted from 0.
    settings.level = 0;
    settings.strategy = "balanced";
    const auto survived = BattleSimulator::Run(ShippedContent(), settings, error);
    ASSERT_TRUE(survived) << error;
    EXPECT_EQ(survived->winner, "player");
    EXPECT_EQ(survived->map, "Night");
    // Every zombie of the day was released and killed.
    int released = 0;
    // For the enemy of a zombie day, purchases holds the number of zombies released under each
    // name, so their sum is the size of the whole day.
    for (const auto& [name, count] : survived->enemy.purchases) released += count;
    EXPECT_GT(released, 0);
    // Together with no enemy left alive, this shows that the day was won by killing every zombie
    // and not by outlasting them.
    EXPECT_EQ(survived->player.kills, released);
    EXPECT_EQ(survived->enemy.alive, 0);
    const auto back = SimulationResult::FromJson(nlohmann::json::parse(survived->ToJson().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson().dump(), survived->ToJson().dump());

    settings.strategy = "idle";
    const auto lost = BattleSimulator::Run(ShippedContent(), settings, error);
    ASSERT_TRUE(lost) << error;
    EXPECT_EQ(lost->winner, "enemy");

    settings.level = 5000;
    EXPECT_FALSE(BattleSimulator::Run(ShippedContent(), settings, error));
    // The message speaks of a zombie day here, so the refusal follows the mode and not just the
    // number.
    EXPECT_NE(error.find("zombie day 5000"), std::string::npos);
}

// A night on a player's own profile starts with the last night's survivors and its broken fence on offer: a
// player who watches videos keeps every survivor and mends the fence, one who does not takes the free half and
// leaves the fence. Either way the offers are closed and the night is fought to its end.
TEST(BattleSimulatorTest, ANightsSurvivorsAndFenceAreTakenAsThePlayersVideosAllow) {
    // Without videos the free half is at most 3 of the 6 giants, and the lower bound of 1 leaves
    // room for losses. With videos all 6 must still be there. The fence starts at 3, and a lower
    // number is a better one.
    const struct {
        const char* name;
        bool videos;
        int fewestGiants, mostGiants, fence;
    } cases[] = {
        {"videos", true, 6, 6, 1},
        {"no videos", false, 1, 3, 3},
    };
    for (const auto& c : cases) {
        // The profile and the video watcher are declared ahead of the simulator, so they are
        // destroyed after it.
        bf::MemoryStore profile("player");
        profile.SetString("troop-remain", PlayerPrefController::EncodeRemainTroopList(std::vector<RemainTroopData>(
                                              6, RemainTroopData{CharacterClass::Giant, 500.0f})));
        profile.SetInt("zombie_fence_state", 3);
        VideoWatcher videos(1.0);
        BattleSimulator simulator;
        // The profile and the videos are handed over before Open, which sets up the night and its
        // offers from them. The fixed date keeps the case independent of the day it is run on.
        simulator.UseProfile(profile, bf::LocalDateTime{2026, 3, 2, 21, 0, 0});
        if (c.videos) simulator.UseVideos(videos);
        SimulationSettings settings;
        settings.zombie = true;
        std::string error;
        ASSERT_TRUE(simulator.Open(ShippedContent(), settings, error)) << error;
        // The survivors march out before the first zombie comes and before the player could pay for a giant.
        for (int frame = 0; frame < 20000 && simulator.engine().time().time < 10.0; ++frame) {
            ASSERT_TRUE(simulator.Step()) << c.name;
        }
        int giants = 0;
        for (const auto& ref : simulator.gameController().player->spawnedTroops) {
            // A reference in the list can be empty, so it is tested before its class is read.
            if (ref && ref->characterClass == CharacterClass::Giant) ++giants;
        }
        EXPECT_GE(giants, c.fewestGiants) << c.name;
        EXPECT_LE(giants, c.mostGiants) << c.name;
        EXPECT_EQ(MainModel::zombieFenceState, c.fence) << c.name;
        // One video for the survivors and one for each fence stage from 3 to 2 and from 2 to 1
        // make three. Without UseVideos the watcher is never asked.
        EXPECT_EQ(videos.TakeCount(), c.videos ? 1 + 2 : 0) << c.name << ": the survivors and two fence stages";
        // An offer left open would still hold the pause, so this shows that the offers were closed
        // in both cases.
        EXPECT_FALSE(GameController::isPause) << c.name;
        // Step returns false once the night is over, and only then is Finish asked for the result.
        while (simulator.Step()) {
        }
        EXPECT_EQ(simulator.Finish().winner, "player") << c.name;
    }
}

TEST(BattleSimulatorTest, TheSimulatedPlayerPressesOnlyTheButtonsTheLevelLeavesOpen) {
    std::string error;
    SimulationSettings settings;
    settings.level = 1;  // wizards, spearmen and giants are locked
    settings.maxSeconds = 240.0;
    // No strategy has been set, so this battle also pins the default of SimulationSettings to a
    // player who buys different troops.
    const auto balanced = BattleSimulator::Run(ShippedContent(), settings, error);
    ASSERT_TRUE(balanced) << error;
    for (const char* locked : {"Wizard", "Spear", "Giant"})
        EXPECT_EQ(balanced->player.purchases.count(locked), 0u) << locked;
    EXPECT_GT(balanced->player.purchases.count("Archer"), 0u) << "the open ones are bought in turn";
    settings.strategy = "rush";
    const auto rush = BattleSimulator::Run(ShippedContent(), settings, error);
    ASSERT_TRUE(rush) << error;
    // The rush strategy buys a single kind of troop, which the next line expects to be swordsmen.
    ASSERT_EQ(rush->player.purchases.size(), 1u);
    EXPECT_GT(rush->player.purchases.at("Sword"), 3);
}

TEST(BattleSimulatorTest, TheSkilledPlayerPlaysAtDoubleSpeedAndSpendsItsItemsWhereTheBalancedOneKeepsThem) {
    const bf::Content content = ShippedContent();
    struct Case {
        const char* strategy;
        float speed;       // the game's speed once the battle runs
        bool spendsItems;  // the mining boost and at least one summon
    };
    for (const Case c : {Case{"skilled", 2.0f, true}, Case{"balanced", 1.0f, false}}) {
        SCOPED_TRACE(c.strategy);
        BattleSimulator simulator;
        SimulationSettings settings;
        settings.level = 25;  // an enemy that comes on stronger than a player without upgrades
        settings.seed = 3;
        settings.strategy = c.strategy;
        // Two of each bonus item: 2 mining boosts, and 2 * 4 = 8 summons over the four kinds
        // counted below.
        settings.items = 2;
        settings.maxSeconds = 600.0;
        std::string error;
        ASSERT_TRUE(simulator.Open(content, settings, error)) << error;
        float speed = 0.0f;
        while (simulator.Step()) {
            // Frames with a time scale of zero are pauses and are skipped, so the value kept is
            // the speed of the last frame that was really running.
            if (simulator.engine().time().timeScale > 0.0f) speed = simulator.engine().time().timeScale;
        }
        EXPECT_EQ(speed, c.speed);
        const int boosts = PlayerPrefController::GetItemAmount(BonusType::IncreaseAttackSpeed);
        int summons = 0;
        for (BonusType t : {BonusType::SummonSwordman, BonusType::SummonHealer, BonusType::SummonSpearKing,
                            BonusType::SummonGiantKing}) {
            // Amounts are what is left in stock, so a lower sum means that summons were used.
            // Below 8, at least one was.
            summons += PlayerPrefController::GetItemAmount(t);
        }
        const SimulationResult result = simulator.Finish();
        if (c.spendsItems) {
            EXPECT_LT(boosts, 2);
            EXPECT_LT(summons, 8);
            // What the player sat through is half the battle's game time.
            EXPECT_NEAR(result.playSeconds, result.gameSeconds / 2.0, 1.0);
        } else {
            EXPECT_EQ(boosts, 2);
            EXPECT_EQ(summons, 8);
            // At normal speed play time and game time nearly agree, so the margin is tight. The
            // doubled case gets a full second, since its speed need not be 2 from the very first
            // frame.
            EXPECT_NEAR(result.playSeconds, result.gameSeconds, 0.1);
        }
    }
}
