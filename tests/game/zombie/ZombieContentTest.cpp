// A broken zombie record: the day is not built, the message names the file and the field, and the battle it
// was to be added to is left as it was.
#include <gtest/gtest.h>

#include "tests/game/zombie/ZombieFixture.hpp"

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
        nlohmann::json zombies = *shipped;
        zombies["zombies"][0][c.field] = c.value;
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
            EXPECT_EQ(engine->ActiveScene().FindObjectOfType<ZombieEnemyController>(), nullptr);
            EXPECT_EQ(engine->ActiveScene().FindObjectOfType<ObjectFence>(), nullptr);
            EXPECT_TRUE(gc->enemyStatue->activeSelf()) << "the battle is left as it was";
        }
        engine->Destroy(&gc->transform().root()->gameObject());
        Frames(0.05f);
    }
}
