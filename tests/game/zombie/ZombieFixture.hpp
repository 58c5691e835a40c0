/*
 * Switches the game to zombie play around each test and builds a complete day on request. BuildDay
 * loads the plan and the three content records, builds the battle and then the zombie side, and
 * leaves its results in members such as `director` and `fence`, because gtest's ASSERT macros need
 * a function that returns void. Tests call it, or fill `director` themselves, before they use
 * Zombies(), which reads through that pointer.
 */
#pragma once
// A headless survival day for every zombie test: the battle of "Scenes/Level_Zombie" with the zombie side of
// "Scenes/Zombies" added, from the shipped content. Set MainModel::zombieLevel (or the director's plan)
// before building when it matters.
#include "game/zombie/ObjectFence.hpp"
#include "game/zombie/ZombieEnemyController.hpp"
#include "game/zombie/ZombieLevelBuilder.hpp"
#include "tests/game/battle/BattleFixture.hpp"

class ZombieTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MainModel::playMode = PlayMode::Zombie;
    }
    void TearDown() override {
        // The play mode is static and outlives the test, so it is put back for whatever runs next
        // in the same process.
        MainModel::playMode = PlayMode::Normal;
        BattleTest::TearDown();
    }

    // Builds the day; `plan`, when given, replaces the day's plan before the director starts.
    void BuildDay(const EnemySpawnerConfig* plan = nullptr) {
        bf::Content content(ShippedContentRoot());
        bf::ContentError error;
        ASSERT_TRUE(MainModel::LoadZombiePlan(MainModel::zombieLevel, content, error)) << error.What();
        auto layout = content.Load("Scenes/Level_Zombie", &error);
        auto troops = content.Load(BattleLevelBuilder::TROOPS_PATH, &error);
        auto zombies = content.Load(ZombieLevelBuilder::ZOMBIES_PATH, &error);
        ASSERT_TRUE(layout && troops && zombies) << error.What();
        gc = BattleLevelBuilder::Build(*engine, *layout, *troops, error);
        ASSERT_NE(gc, nullptr) << error.What();
        director = ZombieLevelBuilder::Build(*engine, *gc, *zombies, error);
        ASSERT_NE(director, nullptr) << error.What();
        // The plan is swapped after the build but before the first frame runs below.
        if (plan) director->SetSpawnerConfig(*plan);
        player = gc->player.Get();
        playerStatue = gc->playerStatue->GetComponent<Health>();
        fence = engine->ActiveScene().FindObjectOfType<ObjectFence>();
        ASSERT_NE(fence, nullptr);
        // The battle's three panel references get bare objects that start inactive.
        for (bf::Ref<bf::GameObject>* panel : {&gc->winPanel, &gc->losePanel, &gc->pausePanel}) {
            bf::GameObject* go = engine->ActiveScene().CreateGameObject("Panel");
            go->SetActive(false);
            *panel = go;
        }
        // One frame runs so that the test starts with a day already under way.
        Frames(1.0f / 60.0f);
    }
    static EnemySpawnerConfig Plan(std::vector<CharacterClass> classes, float prepare, float interval) {
        EnemySpawnerConfig plan;
        plan.prepareTime = prepare;
        plan.spawnDuration = interval;
        for (CharacterClass c : classes) plan.enemyToSpawns.push_back({c, false, false});
        return plan;
    }
    std::vector<ZombieController2D*> Zombies() const {
        std::vector<ZombieController2D*> out;
        for (const auto& z : director->enemySpawnedTroops) {
            // The director's list keeps its entry after a zombie is destroyed, and the reference
            // then reads as null, so such entries are skipped.
            if (z) out.push_back(z.Get());
        }
        return out;
    }
    static void Kill(ZombieController2D& z) {
        Health* h = z.GetHealth();
        // One point more than the health left: at 30 points the blow is 31.
        h->TakeDamage(h->healthPoints + 1.0f);
    }

    ZombieEnemyController* director = nullptr;
    ObjectFence* fence = nullptr;
};
