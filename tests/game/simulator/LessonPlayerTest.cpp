// A newcomer who does exactly what the lessons ask, and nothing else, wins both lesson battles however
// slowly it reacts: the lesson player of the simulator, over a table of reaction times and seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/simulator/BattleSimulator.hpp"
#include "game/simulator/SimulatorCommand.hpp"

namespace {

bf::Content ShippedContent() { return bf::Content(std::filesystem::path(BF_SOURCE_DIR) / "content"); }

// The lesson's own requests, in the order it makes them; the coach's troops come between and after them.
const std::map<int, std::vector<std::string>> kLessonOrder = {
    {0, {"welcome", "miner", "sword", "sword", "attack", "drag"}},
    {1, {"retreat", "defend", "attack"}},
};

bool InOrder(const std::vector<std::string>& followed, const std::vector<std::string>& wanted) {
    auto at = followed.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, followed.end(), w);
        if (at == followed.end()) return false;
        ++at;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

}  // namespace

TEST(LessonPlayerTest, BothLessonsAreWonByFollowingEveryPromptAtAnyReactionTime) {
    const double reactions[] = {0.5, 1.0, 2.0, 3.5, 5.0};
    const std::uint64_t seeds[] = {1, 2, 3};
    std::vector<SimulationSettings> battles;
    for (int level : {0, 1}) {
        for (double reaction : reactions) {
            for (std::uint64_t seed : seeds) {
                SimulationSettings s;
                s.level = level;
                s.seed = seed;
                s.strategy = "lesson";
                s.reaction = reaction;
                s.maxSeconds = 600.0;
                battles.push_back(s);
            }
        }
    }
    std::string error;
    const auto results = SimulatorCommand::RunParallel(ShippedContent(), battles, 4, error);
    ASSERT_EQ(results.size(), battles.size());
    for (std::size_t i = 0; i < battles.size(); ++i) {
        const SimulationSettings& s = battles[i];
        SCOPED_TRACE("level " + std::to_string(s.level) + ", reaction " + std::to_string(s.reaction) + " s, seed " +
                     std::to_string(s.seed));
        ASSERT_TRUE(results[i]) << error;
        const SimulationResult& r = *results[i];
        EXPECT_EQ(r.winner, "player");
        // Every press reached the button the lesson lit: it only asks for what can be done.
        EXPECT_EQ(r.promptsMissed, 0) << r.firstMiss;
        EXPECT_TRUE(InOrder(r.prompts, kLessonOrder.at(s.level))) << Joined(r.prompts);
        // Nothing bought but what was asked for, and every troop asked for was bought.
        const auto asked = [&](const char* name) {
            return static_cast<int>(std::count(r.prompts.begin(), r.prompts.end(), name));
        };
        const auto bought = [&](const char* name) {
            const auto it = r.player.purchases.find(name);
            return it == r.player.purchases.end() ? 0 : it->second;
        };
        EXPECT_EQ(bought("Sword"), asked("sword"));
        EXPECT_EQ(bought("Miner"), asked("miner"));
        EXPECT_EQ(bought("Archer"), asked("archer"));
        for (const char* other : {"Wizard", "Spear", "Giant"}) EXPECT_EQ(bought(other), 0) << other;
    }
}

// Where there is no lesson there is nothing to follow: the lesson player does nothing and loses.
TEST(LessonPlayerTest, WithoutALessonTheLessonPlayerDoesNothing) {
    SimulationSettings s;
    s.level = 2;
    s.strategy = "lesson";
    s.reaction = 0.5;
    std::string error;
    const auto r = BattleSimulator::Run(ShippedContent(), s, error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->prompts.empty());
    EXPECT_TRUE(r->player.purchases.empty());
    EXPECT_EQ(r->winner, "enemy");
}
