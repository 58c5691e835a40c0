#pragma once
// ZombieMainManager: the zombie menu panel. Each time it opens: the zombie menu music, a short fake loading
// under a moon bar sliding in, then the lifetime statistics, the play button ("Start" on the first day,
// "Next day" after) and, on a new calendar day, a renewed leaderboard.
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class FakePlayerConfig;

class ZombieMainManager : public bf::Component {
    BF_COMPONENT(ZombieMainManager)
public:
    static constexpr float LOADING_SECONDS = 2.0f;

    bf::Ref<bf::GameObject> fakeLoading, mainZombie, moonProcess, rainEff;
    bf::Ref<bf::Text> zombieKilledText, zombieBestScoreText, playText;

    static std::string PlayLabel(int zombieLevel);
    static std::string KilledLabel(int killed);
    static std::string BestScoreLabel(int best);
    // Removes k players drawn at random, k uniform in 0 .. n - 2 (nobody when n <= 2).
    static void RenewLeaderboard(FakePlayerConfig& board, bf::Random& random);
    void RenewLeaderboard();
    void PlayOnClick();

    void OnEnable() override;

private:
    bf::Routine FakeLoading();
};
