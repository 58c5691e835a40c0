// Income, statue break stages, immortality and the booking of a won or lost battle.
#include "game/services/AdsManager.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Runs whole battles without a window and checks what they pay, how the statues break and what a
// win or loss leaves behind. Start stores a level, builds the battle and begins it; the tests then
// damage the statues' Health or call the reward methods, and move game time on with Frames.
// Results are read both from MainModel, the values in memory, and from PlayerPrefController, the
// stored profile, so a booking that reaches just one of them shows up. Values a battle should open
// with are set before Start.
class BattleFlowTest : public BattleTest {
protected:
    // The level has to be stored first, because BuildBattle reads it back from the profile to load
    // that level's plan.
    void Start(int level) {
        PlayerPrefController::SetLevel(level);
        BuildBattle();
        MainController::StartGame();
    }
    // Hits the statue down to zero and lets its "dead" animation finish.
    void Topple(Health* statue) {
        // One point more than the health left, so the hit is lethal whatever earlier damage or
        // level bonus the statue carries.
        statue->TakeDamage(statue->healthPoints + 1.0f);
        Frames(1.5f);
    }
};

TEST_F(BattleFlowTest, IncomePaysBothSidesEveryFiveSecondsAndNothingWhilePaused) {
    Start(0);
    const float p0 = player->coins, e0 = enemy->coins;
    // The checks bracket the five-second mark: 4.9 s is 294 frames and pays nothing, 0.2 s more
    // makes 306 frames, or 5.1 s, and pays once.
    Frames(4.9f);
    EXPECT_FLOAT_EQ(player->coins, p0);
    Frames(0.2f);
    EXPECT_FLOAT_EQ(player->coins, p0 + 10.0f);
    EXPECT_FLOAT_EQ(enemy->coins, e0 + 10.0f);
    // Frames still run at time scale 0, 1200 of them here, but game time stands still. Once
    // resumed, 5 s more lead from 5.1 s to 10.1 s, just past the second payment.
    engine->time().timeScale = 0.0f;
    Frames(20.0f);
    EXPECT_FLOAT_EQ(player->coins, p0 + 10.0f);
    engine->time().timeScale = 1.0f;
    Frames(5.0f);
    EXPECT_FLOAT_EQ(player->coins, p0 + 20.0f);
}

struct LevelStart {
    int level;
    int completed;  // the stored completed level: -1 for a first start, whose first level is the lesson
    int miners;
};

class LevelStartTest : public BattleFlowTest, public ::testing::WithParamInterface<LevelStart> {};

TEST_P(LevelStartTest, SetsEnemyGoldAndTwoFreeMinersExceptOnTheFirstLesson) {
    const LevelStart c = GetParam();
    PlayerPrefController::SetCompletedLevel(c.completed);
    Start(c.level);
    Frames(0.5f);  // the free miners come 0.1 s apart
    // Half a second is well short of the first five-second income, so the sum holds the level's
    // bonus and the 500 alone.
    EXPECT_FLOAT_EQ(enemy->coins, MainModel::levelConfig.GetEnemyBonusCoin(c.level) + 500.0f);
    EXPECT_EQ(gc->level, c.level);
    int miners = 0;
    for (const auto& unit : player->spawnedTroops) {
        // The list holds references that can outlive their unit, so each is tested before its
        // class is read.
        if (unit && unit->characterClass == CharacterClass::Miner) ++miners;
    }
    EXPECT_EQ(miners, c.miners);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStartTest,
                         ::testing::Values(LevelStart{0, -1, 0},  // the first lesson: the player buys the miner
                                           LevelStart{0, 5, 2},   // a veteran back on level 0
                                           LevelStart{2, 1, 2}));

TEST_F(BattleFlowTest, StatueBreaksOneStagePerHitAndOffersImmortalityAtTheThird) {
    Start(0);
    int offers = 0;
    // The lambda captures the counter by reference; offers is declared before sub and so still
    // exists when sub is destroyed.
    auto sub = MainController::statueImmortalEvent.Subscribe([&] { ++offers; });
    auto* statue = gc->playerStatue->GetComponent<Statue>();
    const float max = playerStatue->maxHealthPoint;
    EXPECT_FLOAT_EQ(max, MainModel::baseStat.GetStat(CharacterClass::Statue, Stat::Health));
    // Stages advance by hits and not by the health lost: this one goes far down yet moves one
    // stage, and each 1-point hit below moves one more. Staying above zero through all three needs
    // a maximum over 20 points.
    playerStatue->TakeDamage(max * 0.9f);  // 100 % to 10 % in one hit
    EXPECT_EQ(statue->state, StatueBrokenState::Break_1);
    EXPECT_EQ(offers, 0);
    playerStatue->TakeDamage(1.0f);
    EXPECT_EQ(statue->state, StatueBrokenState::Break_2);
    playerStatue->TakeDamage(1.0f);
    EXPECT_EQ(statue->state, StatueBrokenState::Break_3);
    EXPECT_EQ(offers, 1);
}

TEST_F(BattleFlowTest, EnemyStatueHealthFollowsTheLevelAndPaysTheLastStandBonusOnce) {
    Start(3);
    const float base = MainModel::baseStat.GetStat(CharacterClass::Statue, Stat::Health);
    EXPECT_FLOAT_EQ(enemyStatue->maxHealthPoint, base + 300.0f);
    EXPECT_FLOAT_EQ(playerStatue->maxHealthPoint, base + 300.0f);
    // Set after Start, so 250 is the bonus in force whatever the start of the battle put there.
    MainModel::enemyGoldBonus = 250;
    const float coins = enemy->coins;
    // Leaves exactly 100 health, low enough for the bonus. The next hit goes down to 90, still in
    // the low range, and must not pay again.
    enemyStatue->TakeDamage(enemyStatue->healthPoints - 100.0f);
    EXPECT_FLOAT_EQ(enemy->coins, coins + 250.0f);
    enemyStatue->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(enemy->coins, coins + 250.0f);
}

TEST_F(BattleFlowTest, ImmortalityKeepsThePlayerStatueWholeForFifteenSeconds) {
    Start(0);
    MainController::Immortal();
    const float hp = playerStatue->healthPoints;
    playerStatue->TakeDamage(50.0f);
    EXPECT_FLOAT_EQ(playerStatue->healthPoints, hp);
    enemyStatue->TakeDamage(50.0f);
    EXPECT_LT(enemyStatue->healthPoints, enemyStatue->maxHealthPoint);
    // 14.9 s and then 0.2 s more bracket the end at 15 s: the hit at 14.9 s is still absorbed, the
    // one at 15.1 s takes its full 50.
    Frames(14.9f);
    playerStatue->TakeDamage(50.0f);
    EXPECT_FLOAT_EQ(playerStatue->healthPoints, hp);
    Frames(0.2f);
    playerStatue->TakeDamage(50.0f);
    EXPECT_FLOAT_EQ(playerStatue->healthPoints, hp - 50.0f);
}

TEST_F(BattleFlowTest, AWonLastLevelWrapsToTheFirstAndRaisesTheStreak) {
    const int last = MainModel::levelConfig.NumberOfConfig() - 1;
    MainModel::winStreark = 4;
    Start(last);
    // A living unit at the moment of victory, needed to see how the winners are treated.
    CharacterController2D* mine = PlayerUnit(0, {0.0f, -1.0f});
    Frames(0.1f);
    Topple(enemyStatue);
    // Topple has run 1.5 s, so the win is already decided here, while the level and streak are
    // checked after the further wait.
    EXPECT_TRUE(GameController::isPause);
    EXPECT_EQ(mine->bodyState, BodyState::None);  // celebrating
    EXPECT_TRUE(mine->isDead);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);  // the panel waits 1.5 s of game time
    Frames(1.6f);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(PlayerPrefController::GetLevel(), 0);
    EXPECT_EQ(PlayerPrefController::GetCompletedLevel(), last);
    EXPECT_EQ(MainModel::winStreark, 5);
    EXPECT_EQ(PlayerPrefController::GetWinStreark(), 5);
    // mapConfig is optional; the ASSERT ends the test before an empty one would be dereferenced
    // below.
    ASSERT_TRUE(MainModel::mapConfig.has_value());
    EXPECT_EQ(MainModel::mapConfig->levelStart, MainModel::mapConfigManager.GetMapByLevel(0).levelStart);
}

TEST_F(BattleFlowTest, ALostBattleRestoresKeysAndClearsStreakAndSurvivors) {
    PlayerPrefController::SetKeyTreasure(1);
    // Model and profile both begin with 1 key, the count that both must show again after the loss.
    MainModel::keyTreasure = 1;
    MainModel::winStreark = 3;
    PlayerPrefController::SetRemainTroop("something");
    Start(5);
    MainModel::UpdateKeyTreasure(2);  // keys picked up during the battle
    Topple(playerStatue);
    Frames(1.6f);
    EXPECT_EQ(MainModel::keyTreasure, 1);
    EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 1);
    EXPECT_EQ(MainModel::winStreark, 0);
    EXPECT_EQ(PlayerPrefController::GetWinStreark(), 0);
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "");
    // A loss leaves the stored level alone, so the same battle is played again.
    EXPECT_EQ(PlayerPrefController::GetLevel(), 5);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
}

// The second statue falling while the first one collapses books nothing: the first result stands.
class BattleEndsOnceTest : public BattleFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleEndsOnceTest, TheOtherStatueFallingDuringTheCollapseChangesNothing) {
    const bool playerWins = GetParam();
    PlayerPrefController::SetKeyTreasure(1);
    MainModel::keyTreasure = 1;
    MainModel::winStreark = 3;
    PlayerPrefController::SetWinStreark(3);
    Start(5);
    MainModel::UpdateKeyTreasure(1);  // a key picked up during the battle
    Health* first = playerWins ? enemyStatue : playerStatue;
    Health* second = playerWins ? playerStatue : enemyStatue;
    first->TakeDamage(first->healthPoints + 1.0f);
    // Half a second falls inside the first statue's collapse, which Topple allows 1.5 s for, so
    // the second one falls before the result is shown.
    Frames(0.5f);
    const int keys = MainModel::keyTreasure;  // with the key a fallen enemy statue drops
    second->TakeDamage(second->healthPoints + 1.0f);
    // Long enough for the rest of the collapse and the 1.5 s wait for the panel, with time left
    // for a wrongly booked second result to appear.
    Frames(4.0f);
    EXPECT_EQ(gc->winPanel->activeSelf(), playerWins);
    EXPECT_EQ(gc->losePanel->activeSelf(), !playerWins);
    // From level 5 and a streak of 3, a win gives 6 and 4, a loss 5 and 0. Booking both would mix
    // the two pairs.
    EXPECT_EQ(PlayerPrefController::GetLevel(), playerWins ? 6 : 5);
    EXPECT_EQ(PlayerPrefController::GetWinStreark(), playerWins ? 4 : 0);
    EXPECT_EQ(MainModel::keyTreasure, playerWins ? keys : 1) << "a loss gives back the keys of the attempt";
}

INSTANTIATE_TEST_SUITE_P(WonOrLostFirst, BattleEndsOnceTest, ::testing::Bool());

TEST_F(BattleFlowTest, NextLevelPaysTheRewardOnceOrTwiceWithTheAd) {
    Start(4);
    const int reward = MainModel::levelConfig.GetGoldReward(4);
    const int gold = MainModel::totalGold;
    gc->NextLevel();
    EXPECT_EQ(MainModel::totalGold, gold + reward);
    // Raises the flag that the next payment reads. With a reward of 100 the first call adds 100
    // and this one 200, hence three rewards in all.
    GameController::X2Reward();
    gc->NextLevel();
    EXPECT_EQ(MainModel::totalGold, gold + 3 * reward);
}

TEST_F(BattleFlowTest, ADoubleRewardVideoWatchedToItsEndDoublesTheRewardAndOtherVideosDoNot) {
    Start(4);
    auto* ads = engine->ActiveScene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    ads->secondsOverride = 1.0;
    ads->fillRateOverride = 1.0;
    // One frame lets the new component start before a video is asked for.
    Frames(1.0f / 60.0f);
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN);
    // Outlasts the one-second video set above, so its pay-out has been given by the time the flag
    // is read.
    Frames(1.2f);
    EXPECT_FALSE(GameController::x2Reward) << "another placement's pay-out";
    AdsManager::ShowVideoReward(AdsManager::ADS_X2_LEVEL_REWARD);
    Frames(1.2f);
    EXPECT_TRUE(GameController::x2Reward);
    const int gold = MainModel::totalGold;
    gc->NextLevel();
    EXPECT_EQ(MainModel::totalGold, gold + 2 * MainModel::levelConfig.GetGoldReward(4));
}

// A damaged or edited profile may name a level the table does not have.
class StoredLevelOutsideTheTable : public BattleFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLevelOutsideTheTable, PlaysTheNearestLevelAndPaysItsReward) {
    const int last = MainModel::levelConfig.NumberOfConfig() - 1;
    // 1000 is a marker and is never stored: the table's size is known only once the content is
    // loaded, so the first index past its end is worked out here. The plain 64 needs a table of at
    // most 64 levels to lie outside it.
    const int stored = GetParam() == 1000 ? last + 1 : GetParam();
    const int played = stored < 0 ? 0 : last;
    // Capture begins before Start so that a message about the stored level is caught from the
    // first read on.
    testing::internal::CaptureStderr();
    Start(stored);
    EXPECT_EQ(gc->level, played);
    // Read after Start and before the win, so the difference covers the win and NextLevel together
    // and must come to a single reward.
    const int gold = MainModel::totalGold;
    Topple(enemyStatue);
    Frames(1.6f);
    gc->NextLevel();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("\"level\""), std::string::npos) << log;
    EXPECT_EQ(MainModel::totalGold, gold + MainModel::levelConfig.GetGoldReward(played));
    // The next level follows from the one played, not the one stored: -1 plays 0 and leads to 1,
    // while a value past the end plays the last and wraps to 0.
    EXPECT_EQ(PlayerPrefController::GetLevel(), played == last ? 0 : played + 1);
}

INSTANTIATE_TEST_SUITE_P(HostileLevels, StoredLevelOutsideTheTable, ::testing::Values(64, 1000, -1));
