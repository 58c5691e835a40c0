// The zombie side built from content into a battle: a broken record builds nothing, names the file and the
// field and leaves the battle as it was; the zombies take the battle's own physics layers.
#include <gtest/gtest.h>

#include "tests/game/zombie/ZombieFixture.hpp"

// Both tests load the level layout, the troops and the zombie records from the shipped content,
// change the parsed JSON in memory and build in a fixed order: the battle first, then the zombie
// side onto the battle that came back. One test spoils a single field of the first zombie record
// per case and looks at what the second build returns, reports and leaves in the scene. The other
// moves the battle's layer numbers, checks that the zombie objects follow them and then lets one
// zombie notice a unit.
TEST_F(ZombieTest, ABrokenZombieRecordIsNamedAndAddsNothingToTheBattle) {
    bf::Content content(ShippedContentRoot());
    bf::ContentError error;
    auto layout = content.Load("Scenes/Level_Zombie", &error);
    auto troops = content.Load(BattleLevelBuilder::TROOPS_PATH, &error);
    const auto shipped = content.Load(ZombieLevelBuilder::ZOMBIES_PATH, &error);
    ASSERT_TRUE(layout && troops && shipped) << error.What();
    struct Case {
        const char* field;  // in the first zombie record
        nlohmann::json value;
        const char* named;  // in the message
    };
    // An empty `named` marks a case that must still build. The two reach cases differ in kind: one
    // has two numbers, the other has three entries with a word among them.
    const Case cases[] = {
        {"reach", nlohmann::json::array({0.6, 0.8}), "zombies[0].reach"},
        {"reach", nlohmann::json::array({0.6, "far", 0.5}), "zombies[0].reach"},
        {"body", nlohmann::json::array({0.6}), "zombies[0].body"},
        {"sense", "wide", "zombies[0].sense"},
        {"kind", "ZombieKing", "unknown zombie kind 'ZombieKing'"},
        {"characterClass", 4, "not a zombie class number"},
        {"rig", 7, "zombies[0].rig"},
        {"shotPoint", nlohmann::json::array({1}), ""},  // only an archer reads its shot point: no fault
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.named);
        // Each case spoils a fresh copy, so the field broken in one round is whole again in the
        // next.
        nlohmann::json zombies = *shipped;
        zombies["zombies"][0][c.field] = c.value;
        // A new error per round keeps the message of an earlier case from satisfying the searches
        // below.
        bf::ContentError e;
        gc = BattleLevelBuilder::Build(*engine, *layout, *troops, e);
        ASSERT_NE(gc, nullptr) << e.What();
        ZombieEnemyController* built = ZombieLevelBuilder::Build(*engine, *gc, zombies, e);
        if (*c.named == '\0') {
            EXPECT_NE(built, nullptr) << e.What();
        } else {
            EXPECT_EQ(built, nullptr);
            EXPECT_NE(e.What().find("Scenes/Zombies.json"), std::string::npos) << e.What();
            EXPECT_NE(e.What().find(c.named), std::string::npos) << e.What();
            // A null result alone would not show a half-built side, so the scene is searched for a
            // director or a fence left behind.
            EXPECT_EQ(engine->ActiveScene().FindObjectOfType<ZombieEnemyController>(), nullptr);
            EXPECT_EQ(engine->ActiveScene().FindObjectOfType<ObjectFence>(), nullptr);
            EXPECT_TRUE(gc->enemyStatue->activeSelf()) << "the battle is left as it was";
        }
        // Destroying the root takes the whole battle with it, and the frames run before the next
        // case builds and searches the scene.
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}

TEST_F(ZombieTest, TheZombieSideMeetsTheBattleOnTheBattlesOwnLayers) {
    bf::Content content(ShippedContentRoot());
    bf::ContentError error;
    auto layout = content.Load("Scenes/Level_Zombie", &error);
    auto troops = content.Load(BattleLevelBuilder::TROOPS_PATH, &error);
    auto zombies = content.Load(ZombieLevelBuilder::ZOMBIES_PATH, &error);
    ASSERT_TRUE(layout && troops && zombies) << error.What();
    (*layout)["layers"]["troop"] = 20;
    (*layout)["layers"]["weapon"] = 21;
    (*layout)["layers"]["statue"] = 22;
    // The layer numbers have to be changed before this call, since the battle is built from the
    // layout.
    gc = BattleLevelBuilder::Build(*engine, *layout, *troops, error);
    ASSERT_NE(gc, nullptr) << error.What();
    director = ZombieLevelBuilder::Build(*engine, *gc, *zombies, error);
    ASSERT_NE(director, nullptr) << error.What();
    player = gc->player.Get();
    Frames(1.0f / 60.0f);

    bf::GameObject* templ = director->zombieTemplates.front().Get();
    EXPECT_EQ(templ->layer, 20);
    EXPECT_EQ(templ->transform().Find("Weapon")->gameObject().layer, 21);
    // The observer's filter is a bit mask: bit 20 for troops and bit 22 for the statue. Bit 21,
    // the weapons, must stay out of it.
    EXPECT_EQ(templ->transform().Find("Observer")->gameObject().GetComponent<ZombieObserver>()->filt,
              (1u << 20) | (1u << 22));
    EXPECT_EQ(engine->ActiveScene().FindObjectOfType<ObjectFence>()->gameObject().layer, 20);
    // And it plays: a zombie notices a swordsman that walks up to it.
    director->toSpawnList = {{CharacterClass::Zombie_Sword, false, false}};
    director->SpawnZombie(CharacterClass::Zombie_Sword);
    ZombieController2D* z = director->enemySpawnedTroops.back().Get();
    z->transform().SetPosition({5.0f, -2.0f});
    Frames(0.2f);
    // The swordsman stands two units to the left of the zombie, which was moved to x = 5.
    CharacterController2D* sword = PlayerUnit(0, {3.0f, -2.0f});
    sword->status = ArmyStatus::Attack;
    Frames(0.3f);
    EXPECT_EQ(z->Target(), &sword->gameObject());
}
