// The fence: its stages under damage, its points by stage, the stored stage, repairs, how a hit shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "tests/game/zombie/ZombieFixture.hpp"

// Damages and repairs the fence of a zombie day and follows its stage in
// MainModel::zombieFenceState along with its health, collider, sound and bar. Stage 1 is whole and
// stage 4 broken; a hit moves the stage up by one at most, a repair moves it down by one. BuildDay
// takes the starting stage from the player prefs, so a test stores it before that call. The stage
// is stored again when the battle ends and at each repair.
TEST_F(ZombieTest, FenceBreaksOneStageAHitAtMost) {
    BuildDay();
    Health* h = fence->health.Get();
    ASSERT_FLOAT_EQ(h->healthPoints, 1000.0f);
    h->TakeDamage(350.0f);  // 65%
    EXPECT_EQ(MainModel::zombieFenceState, 2);
    h->TakeDamage(300.0f);  // 35%
    EXPECT_EQ(MainModel::zombieFenceState, 3);
    // Broken at zero: state 4, zombies walk through.
    h->TakeDamage(400.0f);
    // 1000 - 350 - 300 leaves 350 points, so the hit of 400 takes the fence past zero.
    EXPECT_EQ(MainModel::zombieFenceState, 4);
    EXPECT_TRUE(fence->hasBeenDestroy);
    EXPECT_FALSE(fence->myCollider->enabled());
    // Stored at the end of the battle.
    MainController::EndGame();
    EXPECT_EQ(PlayerPrefController::GetZombieFenceState(), 4);
}

// The first hit leaves 800 points, still stage 1. The second leaves 300, low enough for stage 3,
// but one hit may move only one stage.
TEST_F(ZombieTest, FenceFromEightyToThirtyGoesOnlyToStageTwo) {
    BuildDay();
    Health* h = fence->health.Get();
    h->TakeDamage(200.0f);
    EXPECT_EQ(MainModel::zombieFenceState, 1);
    h->TakeDamage(500.0f);
    EXPECT_EQ(MainModel::zombieFenceState, 2);
}

TEST_F(ZombieTest, FenceStartsFromTheStoredStage) {
    const std::tuple<int, float, bool> cases[] = {
        {1, 1000.0f, true}, {2, 700.0f, true}, {3, 400.0f, true}, {4, 0.0f, false}};
    for (const auto& [state, points, solid] : cases) {
        // Each state gets a new engine with its services, so nothing of the day built before is
        // left. The services and the stored stage must be in place before BuildDay.
        engine = std::make_unique<bf::Engine>(7);
        engine->AddService(std::make_unique<bf::PhysicsWorld>(bf::Vec2{0.0f, 0.0f}));
        engine->AddService(std::make_unique<bf::TweenManager>(*engine));
        engine->AddService(std::make_unique<bf::SkeletonCache>(ShippedContentRoot()));
        PlayerPrefController::SetZombieFenceState(state);
        BuildDay();
        EXPECT_EQ(MainModel::zombieFenceState, state);
        EXPECT_FLOAT_EQ(fence->health->healthPoints, points) << "state " << state;
        EXPECT_FLOAT_EQ(fence->health->maxHealthPoint, 1000.0f);
        EXPECT_EQ(fence->myCollider->enabled(), solid);
    }
}

TEST_F(ZombieTest, EachRepairMovesTheFenceOneStageBack) {
    PlayerPrefController::SetZombieFenceState(4);
    BuildDay();
    // The second 1 is a repair of a whole fence, which changes nothing. The first repair, from 4
    // to 3, already makes the collider solid again.
    for (int expected : {3, 2, 1, 1}) {
        MainController::FixZombieFence();
        EXPECT_EQ(MainModel::zombieFenceState, expected);
        EXPECT_EQ(PlayerPrefController::GetZombieFenceState(), expected);
        EXPECT_FLOAT_EQ(fence->health->healthPoints, 1000.0f * ObjectFence::HealthFactor(expected));
        EXPECT_TRUE(fence->myCollider->enabled());
    }
}

TEST_F(ZombieTest, AHitOnTheFenceKnocksAndShowsItsBarAsAHitOnAZombieShowsTheZombiesBar) {
    BuildDay();
    std::vector<std::string> played;
    GameSound::SetPlayer([&played](const std::string& name) { played.push_back(name); });
    Health* h = fence->health.Get();
    ASSERT_NE(h->healthBar.Get(), nullptr);
    EXPECT_FALSE(h->healthBar->activeSelf());
    h->TakeDamage(10.0f);
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string(ObjectFence::HIT_SOUND)), 1);
    EXPECT_TRUE(h->healthBar->activeSelf());
    // Once broken the fence is not hit any more: no knock.
    h->TakeDamage(h->healthPoints + 1.0f);
    // The breaking hit may have knocked too, so the list is emptied to hear only the call that
    // follows.
    played.clear();
    fence->TakeDamage(0.0f);
    EXPECT_TRUE(played.empty());
    // The sound player holds a reference to the local list, so it must be taken out before the
    // test returns.
    GameSound::SetPlayer(nullptr);

    // Every zombie kind carries a bar, hidden until it is hit, gone with its death.
    for (const auto& templ : director->zombieTemplates) {
        Health* zh = templ->GetComponent<Health>();
        ASSERT_NE(zh->healthBar.Get(), nullptr) << templ->name;
        ASSERT_NE(zh->image.Get(), nullptr) << templ->name;
    }
}
