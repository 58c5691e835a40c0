// Whole armies on the field: archers' shots, bought troops against enemy units placed here, and a won
// battle from purchases to the stored next level.
#include <algorithm>

#include "game/battle/Archer.hpp"
#include "game/battle/Projectile.hpp"
#include "tests/game/battle/BattleFixture.hpp"

class ArmyBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(0);
        BuildBattle();
        MainController::StartGame();
        // The enemy buys nothing here: its side of each fight is placed by hand.
        enemy->enemySpawnerConfig.enemyToSpawns.clear();
    }
    static constexpr int SWORD = 0, ARCHER = 4;
};

TEST_F(ArmyBattleTest, AnArchersShotHurtsOnlyItsTargetOncePerStrikeAndNeverArmsTheWeapon) {
    CharacterController2D* archer = PlayerUnit(ARCHER, {0.0f, -2.0f});
    ASSERT_NE(archer->GetComponent<Archer>(), nullptr);
    CharacterController2D* target = EnemyUnit(SWORD, {4.0f, 0.5f});  // far off its lane: archers reach any lane
    CharacterController2D* bystander = EnemyUnit(SWORD, {2.0f, -2.0f});
    player->OnAttackButtonClicked();  // far from its slot, a defender would turn back
    Frames(0.05f);
    for (auto* e : {target, bystander}) {
        e->isDead = true;  // keep them still and harmless
        e->ActiveObserver(false);
    }
    archer->ActiveObserver(false);
    archer->target = &target->gameObject();
    archer->attackTimer = 0.0f;
    const float full = target->GetHealth()->healthPoints;
    const float bystanderFull = bystander->GetHealth()->healthPoints;
    ASSERT_GT(archer->damage, 0.0f);
    // An arrow hurts with the archer's damage and the arrow's own bonus.
    const bf::GameObject* arrow = archer->GetComponent<Archer>()->projectileTemplate.Get();
    ASSERT_NE(arrow, nullptr);
    const float shot = archer->damage + static_cast<float>(arrow->GetComponent<Projectile>()->bonusDamage);

    bool armed = false;
    int strikes = 0;
    BodyState last = archer->bodyState;
    // One strike every attackDuration: the chain plays out and one shot lands per strike.
    const int frames = static_cast<int>((2.0f * archer->attackDuration + 1.6f) * 60.0f);
    for (int i = 0; i < frames; ++i) {
        engine->Frame(1.0f / 60.0f);
        armed = armed || archer->weapon->activeSelf();
        if (archer->bodyState == BodyState::Attacking && last != BodyState::Attacking) ++strikes;
        last = archer->bodyState;
    }
    EXPECT_EQ(strikes, 2);
    EXPECT_FLOAT_EQ(target->GetHealth()->healthPoints, full - 2.0f * shot);
    EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, bystanderFull);
    EXPECT_FALSE(armed);
    EXPECT_NE(archer->bodyState, BodyState::Attacking) << "the chain ends in None after \"attack_4\"";

    // A shot that kills drops the target; with no target a strike releases nothing.
    target->GetHealth()->healthPoints = 1.0f;
    archer->attackTimer = archer->attackDuration;
    Frames(1.5f);
    EXPECT_EQ(archer->target.Get(), nullptr);
    archer->LaunchProjectile();
    EXPECT_FLOAT_EQ(bystander->GetHealth()->healthPoints, bystanderFull);
}

TEST_F(ArmyBattleTest, BoughtTroopsBeatPlacedEnemiesWhoFightBackThenBreakTheStatueAndTheWinIsStored) {
    player->coins = 2000.0f;
    for (int type : {SWORD, SWORD, SWORD, ARCHER, ARCHER}) player->BuyTroop(type);
    ASSERT_EQ(player->troopTypeToSpawn.size(), 5u);
    Frames(30.0f);  // trained one at a time and standing on their slots
    ASSERT_EQ(player->spawnedTroops.size(), 5u);
    EXPECT_TRUE(player->troopTypeToSpawn.empty());
    for (const auto& ref : player->spawnedTroops) {
        EXPECT_LT(bf::Vec2::Distance(ref->transform().position(), ref->defencePos), 0.05f);
    }

    // Three enemy swordsmen in the middle of the field, on the player's lanes.
    std::vector<bf::Ref<CharacterController2D>> enemies;
    for (int i = 0; i < 3; ++i) {
        const float y = player->spawnedTroops[static_cast<std::size_t>(i)]->transform().position().y;
        enemies.emplace_back(EnemyUnit(SWORD, {0.0f, y}));
    }
    EXPECT_EQ(enemy->numberOfTroops, 3);
    player->OnAttackButtonClicked();

    float lowestPlayerFraction = 1.0f;
    bool allEnemiesDead = false;
    for (int second = 0; second < 120 && !allEnemiesDead; ++second) {
        Frames(1.0f);
        for (const auto& ref : player->spawnedTroops) {
            if (ref) lowestPlayerFraction = std::min(lowestPlayerFraction, ref->GetHealth()->GetFraction());
        }
        allEnemiesDead = std::all_of(enemies.begin(), enemies.end(),
                                     [](const bf::Ref<CharacterController2D>& e) { return !e || e->isDead; });
    }
    ASSERT_TRUE(allEnemiesDead);
    EXPECT_LT(lowestPlayerFraction, 1.0f) << "the enemies fought back";
    EXPECT_EQ(enemy->numberOfTroops, 0) << "every dead enemy gave back its population";
    EXPECT_TRUE(enemy->enemySpawnedTroops.empty());
    Frames(5.5f);
    for (const auto& e : enemies) EXPECT_FALSE(e.IsAlive()) << "corpses are removed 5 s after death";

    // On to the statue: it breaks stage by stage and falls; the end waits 1.5 s, then freezes.
    bool sawBreak1 = false, sawBreak2 = false, sawBreak3 = false;
    Statue* statue = gc->enemyStatue->GetComponent<Statue>();
    for (int second = 0; second < 240 && enemyStatue->healthPoints > 0.0f; ++second) {
        Frames(1.0f);
        sawBreak1 = sawBreak1 || statue->state == StatueBrokenState::Break_1;
        sawBreak2 = sawBreak2 || statue->state == StatueBrokenState::Break_2;
        sawBreak3 = sawBreak3 || statue->state == StatueBrokenState::Break_3;
    }
    ASSERT_LE(enemyStatue->healthPoints, 0.0f);
    EXPECT_TRUE(sawBreak1 && sawBreak2 && sawBreak3);
    Frames(1.3f);  // the "dead" animation (1.2 s) completes: paused, panel not yet shown
    EXPECT_TRUE(GameController::isPause);
    EXPECT_EQ(PlayerPrefController::GetLevel(), 1);
    EXPECT_FALSE(gc->winPanel->activeSelf());
    EXPECT_GT(engine->time().timeScale, 0.0f);
    Frames(1.6f);
    EXPECT_TRUE(gc->winPanel->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(gc->losePanel->activeSelf());
}
