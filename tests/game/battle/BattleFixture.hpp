#pragma once
// A headless battle for every test: the shipped content booted into the game state, a fresh in-memory
// profile, an engine with physics, tweens and rigs at a fixed seed, and the "Level" battle built from
// content. Drive it with Frames(seconds).
#include <memory>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/Statue.hpp"
#include "game/core/IFightable.hpp"
#include "game/core/ISpawnable.hpp"
#include "tests/game/core/GameCoreFixture.hpp"

class BattleTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        BootWithShippedContent();
        GameController::isPause = false;
        engine = std::make_unique<bf::Engine>(7);
        engine->AddService(std::make_unique<bf::PhysicsWorld>(bf::Vec2{0.0f, 0.0f}));
        engine->AddService(std::make_unique<bf::TweenManager>(*engine));
        engine->AddService(std::make_unique<bf::SkeletonCache>(ShippedContentRoot()));
    }
    void TearDown() override {
        engine.reset();
        GameController::isPause = false;
        GameCoreTest::TearDown();
    }

    // Builds the battle at the stored level (set the level first when it matters).
    void BuildBattle() {
        bf::Content content(ShippedContentRoot());
        bf::ContentError error;
        // As the battle scene does: the level's plan is read when its battle opens.
        ASSERT_TRUE(MainModel::LoadBasePlan(PlayerPrefController::GetLevel(), content, error)) << error.What();
        gc = BattleLevelBuilder::Build(*engine, content, error);
        ASSERT_NE(gc, nullptr) << error.What();
        player = gc->player.Get();
        enemy = gc->enemy.Get();
        playerStatue = gc->playerStatue->GetComponent<Health>();
        enemyStatue = gc->enemyStatue->GetComponent<Health>();
        // The end panels are the HUD's; bare stand-ins show when the battle flow opens them.
        for (bf::Ref<bf::GameObject>* panel : {&gc->winPanel, &gc->losePanel, &gc->pausePanel}) {
            bf::GameObject* go = engine->ActiveScene().CreateGameObject("Panel");
            go->SetActive(false);
            *panel = go;
        }
        Frames(1.0f / 60.0f);
    }
    void Frames(float seconds) {
        const int n = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
    }
    // Places a unit of the troop type and lets it start.
    CharacterController2D* PlayerUnit(int troopType, bf::Vec2 at) {
        bf::GameObject* go =
            engine->Instantiate(*player->troopTemplate[static_cast<std::size_t>(troopType)], at, &player->transform());
        auto* unit = go->GetComponent<CharacterController2D>();
        player->spawnedTroops.emplace_back(unit);
        player->numberOfTroops -= CharacterController2D::GetValueByClass(unit->characterClass);
        return unit;
    }
    CharacterController2D* EnemyUnit(int troopType, bf::Vec2 at) {
        CharacterController2D* unit = enemy->PlaceTroop(troopType, enemy->GetHomePos());
        unit->transform().SetPosition(at);
        return unit;
    }

    std::unique_ptr<bf::Engine> engine;
    GameController* gc = nullptr;
    PlayerController* player = nullptr;
    EnemyController* enemy = nullptr;
    Health* playerStatue = nullptr;
    Health* enemyStatue = nullptr;
};
