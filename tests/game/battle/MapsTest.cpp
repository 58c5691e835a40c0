// Levels and maps in a battle: which map a level is on, the battle dressed for its map, the lava's burn, and
// a remotely swapped-in test level reaching the enemy army.
#include "game/battle/BurningArea.hpp"
#include "game/battle/MapManager.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Checks the look-up from level to map on a small hand-made table, then starts whole battles and
// reads what the map does to them. Both ends of a map's level range belong to it, and a level
// outside all ranges, such as 25 or -1 here, falls back to the Normal map at index 0. The battle
// tests go through Start, which sets the level and the current map before building, then keeps the
// scene's MapManager for the checks.
TEST(MapLookupTest, ALevelFindsItsMapAndAMapTellsItsFirstLevel) {
    MapConfigManager maps;
    maps.configs = {MapConfig{MapType::Normal, 0, 9, "bg_grassland", ""},
                    MapConfig{MapType::Fog, 10, 19, "bg_fog", ""}};
    struct Case {
        int level;
        MapType type;
        int index;
    };
    for (const Case c : {Case{0, MapType::Normal, 0}, Case{9, MapType::Normal, 0}, Case{10, MapType::Fog, 1},
                         Case{19, MapType::Fog, 1}, Case{25, MapType::Normal, 0}, Case{-1, MapType::Normal, 0}}) {
        EXPECT_EQ(maps.GetMapByLevel(c.level).type, c.type) << c.level;
        EXPECT_EQ(maps.GetMapIndexByLevel(c.level), c.index) << c.level;
    }
    EXPECT_TRUE(maps.CheckStartLevel(1, 10));
    EXPECT_FALSE(maps.CheckStartLevel(1, 11));
    EXPECT_FALSE(maps.CheckStartLevel(7, 10)) << "no such map";
}

class MapsTest : public BattleTest {
protected:
    // A battle at the level, on the shipped map of that level.
    void Start(int level) {
        PlayerPrefController::SetLevel(level);
        // The current map is shared state in MainModel, so it is chosen before BuildBattle, and
        // each later Start replaces it.
        MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(level);
        BuildBattle();
        MainController::StartGame();
        Frames(0.1f);
        // Looked up anew on every Start, since a test may destroy one battle and build another.
        manager = engine->ActiveScene().FindObjectOfType<MapManager>();
        ASSERT_NE(manager, nullptr);
    }
    MapManager* manager = nullptr;
};

TEST_F(MapsTest, TheBattleIsDressedForItsMapAndOnlyLavaMapsBurn) {
    struct Case {
        int level;
        MapType type;
        const char* background;
    };
    for (const Case c :
         {Case{0, MapType::Normal, "bg_grassland"}, Case{15, MapType::Meadow, "bg_meadow"},
          Case{25, MapType::Fog, "bg_fog"}, Case{35, MapType::Snow, "bg_snow"}, Case{45, MapType::Lava, "bg_lava"}}) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        EXPECT_EQ(manager->mapType, c.type);
        EXPECT_EQ(MapManager::CurrentMapType(), c.type);
        EXPECT_EQ(manager->background->name, c.background);
        EXPECT_EQ(manager->burningArea->activeInHierarchy(), c.type == MapType::Lava);
        EXPECT_EQ(manager->fogEff->isPlaying(), c.type == MapType::Fog);
        EXPECT_EQ(manager->windEff->isPlaying(), c.type == MapType::Meadow);
        EXPECT_EQ(manager->snowEff->isPlaying(), c.type == MapType::Snow);
        for (const auto& fx : manager->lavaEffs) EXPECT_EQ(fx->isPlaying(), c.type == MapType::Lava);
        if (c.type == MapType::Snow) {
            // The snow sinks at an even pace from 20 to 4 over 90 s.
            Frames(45.0f);
            // 16 units over 90 s is about 0.18 a second, so 45 s brings it from 20 down to 12. The
            // tolerance covers the 0.1 s already run in Start.
            EXPECT_NEAR(manager->snowEff->transform().localPosition.y, 12.0f, 0.2f);
            Frames(50.0f);
            // By now about 95 s have passed, more than the 90 s of the fall, so this also shows
            // that the snow stops at 4.
            EXPECT_NEAR(manager->snowEff->transform().localPosition.y, 4.0f, 0.01f);
        }
        // Removes the whole battle from its root and lets frames pass, so the next Start does not
        // find the old manager.
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}

TEST_F(MapsTest, AUnitInTheLavaLosesItsBurnEverySecondAndStopsBurningWhenItLeaves) {
    Start(45);
    gc->timeToAddCoin = 1.0e9f;  // no purchases, no one walks in
    auto* pool = manager->burningArea->transform().GetChild(0)->gameObject().GetComponent<BurningArea>();
    ASSERT_NE(pool, nullptr);
    EXPECT_FLOAT_EQ(pool->damage, 1.5f);
    const bf::Vec2 lava = pool->transform().position();
    CharacterController2D* unit = PlayerUnit(0, {lava.x, lava.y});
    Frames(0.05f);
    unit->isDead = true;  // stands still where it was put
    Health* health = unit->GetHealth();
    // Read after the unit has touched the lava, so the losses below count only from here.
    const float full = health->healthPoints;
    EXPECT_TRUE(health->isBurning);
    Frames(2.5f);
    // Two burns of 1.5 fall within 2.5 s; a third would not be due until a later second.
    EXPECT_FLOAT_EQ(health->healthPoints, full - 3.0f);
    unit->transform().SetPosition({lava.x - 8.0f, lava.y});
    // Had the burn gone on, three more seconds would have cost about 4.5 health.
    Frames(3.0f);
    EXPECT_FALSE(health->isBurning);
    EXPECT_FLOAT_EQ(health->healthPoints, full - 3.0f) << "out of the lava the burn stops";
    // A statue or a unit far from the lava never burns.
    EXPECT_FALSE(playerStatue->isBurning);
}

TEST_F(MapsTest, ARemoteTestLevelGivesTheEnemyItsPlanAndTheBattleItsReward) {
    // Set before Start so that the battle is built with the swapped level: "3" is the level played
    // and "3_b" the plan it gets.
    MainModel::testLevels["3"] = "3_b";
    Start(3);
    const LevelConfig& table = MainModel::levelConfig;
    ASSERT_EQ(table.GetSpawnerConfig(3).name, "Level 3_b");
    EXPECT_EQ(enemy->enemySpawnerConfig.name, "Level 3_b");
    EXPECT_EQ(enemy->enemySpawnerConfig.enemyToSpawns.size(), table.GetSpawnerConfig(3).enemyToSpawns.size());
    // GetLevelConfig still gives the shipped level 3, while GetSpawnerConfig follows the swap. The
    // two plans must differ in size for this to prove anything.
    EXPECT_NE(enemy->enemySpawnerConfig.enemyToSpawns.size(),
              table.GetLevelConfig(3).enemySpawnerConfig.enemyToSpawns.size());
    // The enemy starts with 500 coins plus the level's bonus, so a bonus of 200 would give 700.
    EXPECT_FLOAT_EQ(enemy->coins, table.GetEnemyBonusCoin(3) + 500.0f);
    EXPECT_EQ(gc->GetLevelReward(), table.GetGoldReward(3));
    EXPECT_NE(gc->GetLevelReward(), table.GetLevelConfig(3).goldReward);
}
