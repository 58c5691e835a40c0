// The wave director: release times and lanes, the kill count and best score, the won day, the stored
// survivors; the night field whatever normal map was played last.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/battle/MapManager.hpp"
#include "game/core/MainController.hpp"
#include "tests/game/zombie/ZombieFixture.hpp"

// Runs zombie days on short hand-made plans or the default one and checks what the director
// releases, counts and stores. BuildDay sets up the scene and Frames moves game time on, so events
// to be heard during the build are subscribed to before it. Kills feed the counters in MainModel
// and the player prefs, and the last one stores the surviving troops as text and later announces
// the win. That text can be brought back as troops and is cleared by a lost day.
TEST_F(ZombieTest, ReleasesOneZombiePerIntervalOnTheFiveLanes) {
    // The first zombie waits for the preparation and one interval, 10 + 4 = 14 s, and the others
    // follow 4 s apart. The checks lie just before and just after each release.
    const EnemySpawnerConfig plan =
        Plan({CharacterClass::Zombie_Normal, CharacterClass::Zombie_Run, CharacterClass::Zombie_Giant}, 10.0f, 4.0f);
    float announced = -1.0f;
    auto sub = MainController::setupZombiePrepareTimeEvent.Subscribe([&](float t) { announced = t; });
    BuildDay(&plan);
    EXPECT_FLOAT_EQ(announced, 10.0f);
    EXPECT_EQ(director->ZombieAmount(), 3);
    // Released at 14 s, 18 s and 22 s of game time; nothing after the list is used up.
    const std::pair<float, std::size_t> checks[] = {{13.8f, 0}, {14.3f, 1}, {17.8f, 1}, {18.3f, 2},
                                                    {21.8f, 2}, {22.3f, 3}, {40.0f, 3}};
    float now = 1.0f / 60.0f;
    for (const auto& [at, count] : checks) {
        // Frames takes a length of time and not a moment, so each check advances by the gap since
        // the last: from 13.8 to 14.3 is half a second.
        Frames(at - now);
        now = at;
        EXPECT_EQ(director->enemySpawnedTroops.size(), count) << "at " << at << " s";
    }
    const CharacterClass expected[] = {CharacterClass::Zombie_Normal, CharacterClass::Zombie_Run,
                                       CharacterClass::Zombie_Giant};
    const float homeX = director->homePos->transform().position().x;
    for (std::size_t i = 0; i < 3; ++i) {
        ZombieController2D* z = director->enemySpawnedTroops[i].Get();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->characterClass, expected[i]);
        EXPECT_EQ(&z->transform().parent()->gameObject(), &director->gameObject());
        EXPECT_LT(z->transform().position().x, homeX);  // it walks in from the right end
    }
}

TEST_F(ZombieTest, LanesAreTheFiveWholeNumbersAndAMissingClassTakesTheFirstTemplate) {
    BuildDay();
    std::set<int> lanes;
    for (int i = 0; i < 60; ++i) {
        // Two entries are put back each round, because a release with a single entry left returns
        // false, as the end of the test shows. No zombie template is a swordsman, so the class
        // asked for is one that is missing.
        director->toSpawnList = {{CharacterClass::Sword, false, false}, {CharacterClass::Sword, false, false}};
        ASSERT_TRUE(director->SpawnZombie(CharacterClass::Sword));
        ZombieController2D* z = director->enemySpawnedTroops.back().Get();
        const float y = z->transform().position().y;
        EXPECT_EQ(y, std::round(y));
        lanes.insert(static_cast<int>(y));
        EXPECT_EQ(z->characterClass,
                  director->zombieTemplates.front()->GetComponent<ZombieController2D>()->characterClass);
    }
    // The lane is drawn at random, and sixty releases give each of the five ample chance to turn
    // up.
    EXPECT_EQ(lanes, (std::set<int>{-4, -3, -2, -1, 0}));
    // The last entry stops the release.
    director->toSpawnList = {{CharacterClass::Zombie_Run, false, false}};
    EXPECT_FALSE(director->SpawnZombie(CharacterClass::Zombie_Run));
    EXPECT_TRUE(director->toSpawnList.empty());
}

TEST_F(ZombieTest, TheLastKillStoresSurvivorsAndWinsTheDayTwoSecondsLater) {
    // Three kills take the count from 35 to 38, which stays under the best score of 40, so the
    // best score must not move.
    MainModel::zombieKilled = 35;
    MainModel::zombieBestScore = 40;
    // Half a second of preparation and half a second between zombies puts the releases at 1.0, 1.5
    // and 2.0 s, so the two seconds run below bring out all three.
    const EnemySpawnerConfig plan = Plan(std::vector<CharacterClass>(3, CharacterClass::Zombie_Normal), 0.5f, 0.5f);
    BuildDay(&plan);
    int wins = 0;
    auto sub = MainController::winSurvivalDay.Subscribe([&] { ++wins; });
    Frames(2.0f);
    std::vector<ZombieController2D*> zombies = Zombies();
    ASSERT_EQ(zombies.size(), 3u);
    CharacterController2D* sword = PlayerUnit(0, {-16.0f, -2.0f});
    Frames(0.1f);
    sword->GetHealth()->healthPoints = 30.5f;
    // A marker that no real save would write: while it is still there, the survivors have not been
    // stored.
    PlayerPrefController::SetRemainTroop("stale");

    Kill(*zombies[0]);
    EXPECT_EQ(MainModel::zombieKilled, 36);
    EXPECT_EQ(MainModel::zombieBestScore, 40);
    EXPECT_EQ(PlayerPrefController::GetZombieKilled(), 36);
    Kill(*zombies[1]);
    // Longer than the two seconds between the last kill and the win, so a win counted too early
    // would show here.
    Frames(3.0f);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(director->ZombieAmount(), 1);
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "stale");

    Kill(*zombies[2]);
    EXPECT_EQ(director->ZombieAmount(), 0);
    // Stored at once, announced 2 s later.
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "{\"characterClass\":4,\"remainHP\":30.5}");
    // 1.8 s is just short of the two seconds and 1.8 + 0.4 = 2.2 s just past them, so the delay is
    // pinned from both sides.
    Frames(1.8f);
    EXPECT_EQ(wins, 0);
    Frames(0.4f);
    EXPECT_EQ(wins, 1);
}

TEST_F(ZombieTest, SurvivorsSkipMinersTowersAndTheDead) {
    BuildDay();
    CharacterController2D* sword = PlayerUnit(0, {-16.0f, -2.0f});
    PlayerUnit(3, {-20.0f, -1.0f});                                 // miner
    CharacterController2D* tower = PlayerUnit(6, {-22.0f, -1.0f});  // archer tower
    CharacterController2D* spear = PlayerUnit(2, {-16.0f, -3.0f});
    CharacterController2D* archer = PlayerUnit(4, {-17.0f, -1.0f});
    Frames(0.1f);
    ASSERT_EQ(tower->characterClass, CharacterClass::Archer_Tower);
    sword->GetHealth()->healthPoints = 30.5f;
    archer->GetHealth()->healthPoints = 12.0f;
    // The spearman dies by damage just before the save, so a troop that has fallen must be left
    // out. The sword and archer only have their points set, to values that can be recognised in
    // the text.
    spear->GetHealth()->TakeDamage(10000.0f);
    director->SaveAllAliveTroop();
    // Entries are joined by a slash in the order the troops were made, with the class as its
    // number: 4 for the sword and 0 for the archer.
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(),
              "{\"characterClass\":4,\"remainHP\":30.5}/{\"characterClass\":0,\"remainHP\":12.0}");
    // Nobody left: an empty text.
    for (auto* u : {sword, archer}) u->GetHealth()->TakeDamage(10000.0f);
    director->SaveAllAliveTroop();
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "");
}

TEST_F(ZombieTest, SurvivorsComeBackWithTheirHealthCappedAndALostDayClearsThem) {
    BuildDay();
    // Read from the template, so the test follows the content. It must be above 40 for the 30.5
    // points used below to mean a wounded swordsman.
    const float full = player->troopTemplate[0]->GetComponent<Health>()->healthPoints;
    ASSERT_GT(full, 40.0f);
    MainController::SpawnRemainTroop(
        {{CharacterClass::Sword, 30.5f}, {CharacterClass::Sword, full * 10.0f}, {CharacterClass::Miner, 5.0f}});
    Frames(0.5f);
    std::vector<Health*> swords;
    for (const auto& u : player->spawnedTroops) {
        if (u && u->characterClass == CharacterClass::Sword) swords.push_back(u->GetHealth());
    }
    ASSERT_EQ(swords.size(), 2u);  // the miner is not carried
    // The wounded one keeps its 30.5 points under the full maximum, while the one stored with ten
    // times its health is cut back to full.
    EXPECT_FLOAT_EQ(swords[0]->healthPoints, 30.5f);
    EXPECT_FLOAT_EQ(swords[0]->maxHealthPoint, full);
    EXPECT_FLOAT_EQ(swords[1]->healthPoints, full);

    PlayerPrefController::SetRemainTroop("{\"characterClass\":4,\"remainHP\":30.5}");
    // False means the day was lost, and the stored survivors go with it.
    gc->ShowEndGamePanel(false);
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), "");
}

TEST_F(ZombieTest, TheNightFieldTakesNoEffectOrStatChangeFromTheLastNormalMap) {
    // The normal level last played leaves its map in the state model; the survival day is a night of its own.
    struct Troops {
        float swordHealth, swordSpeed, swordAttackSpeed, archerRange;
    };
    // Builds a night after the given normal level, reads the troop templates and takes the scene
    // down again. The map must be set before BuildDay, since the question is whether the build
    // picks it up.
    auto build = [this](int normalLevel) {
        MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(normalLevel);
        BuildDay();
        auto* manager = engine->ActiveScene().FindObjectOfType<MapManager>();
        EXPECT_NE(manager, nullptr);
        if (manager) {
            EXPECT_EQ(manager->mapType, MapType::Normal);
            for (const auto* fx : {manager->fogEff.Get(), manager->windEff.Get(), manager->snowEff.Get()}) {
                // An effect that is absent counts as not playing, hence the test of the pointer
                // first.
                EXPECT_FALSE(fx && fx->isPlaying());
            }
        }
        auto* sword = player->troopTemplate[0]->GetComponent<CharacterController2D>();
        auto* archer = player->troopTemplate[4]->GetComponent<CharacterController2D>();
        // The numbers are copied out before the scene is destroyed, as the pointers to sword and
        // archer are of no use after that.
        const Troops t{sword->GetHealth()->healthPoints, sword->movementSpeed, sword->attackSpeed, archer->attackRange};
        engine->Destroy(&gc->transform().root()->gameObject());
        // A few frames let the removal finish, so the next build does not find this night's
        // MapManager.
        Frames(0.05f);
        return t;
    };
    ASSERT_EQ(MainModel::mapConfigManager.GetMapByLevel(0).type, MapType::Normal);
    const Troops plain = build(0);
    for (const auto& [level, type] : {std::pair{15, MapType::Meadow}, {25, MapType::Fog}, {35, MapType::Snow}}) {
        SCOPED_TRACE(level);
        // Makes sure the level really has the special map; on a normal one the comparison below
        // would prove nothing.
        ASSERT_EQ(MainModel::mapConfigManager.GetMapByLevel(level).type, type);
        const Troops t = build(level);
        EXPECT_FLOAT_EQ(t.swordHealth, plain.swordHealth);
        EXPECT_FLOAT_EQ(t.swordSpeed, plain.swordSpeed);
        EXPECT_FLOAT_EQ(t.swordAttackSpeed, plain.swordAttackSpeed);
        EXPECT_FLOAT_EQ(t.archerRange, plain.archerRange);
        EXPECT_EQ(MapManager::CurrentMapType(), MapType::Normal);
    }
}
