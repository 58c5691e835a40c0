// The gift dragon over the battle: none below its level; with it, a flight begins with the battle, two taps
// on one flight strike it once and ask for one video, an unwatched video gives nothing, and the next flight
// brings a new gift and a tappable dragon again. Beside it, the bonus-diamond tag on the battle's video button.
#include <functional>
#include <memory>

#include "engine/app/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/battle/Dragon.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

class BattleDragonTest : public GameScenesTest {
protected:
    // Taps reach the field through the physics world, as in the game.
    void SetUp() override {
        addServices = [](bf::Engine& e) {
            AddScreenServices(e);
            e.AddService(std::make_unique<bf::PhysicsWorld>());
        };
    }
    // Opens the stored level's battle from the menu; `tune` sets the remote values once the boot has read them.
    void OpenBattle(int level, const std::function<void()>& tune = {}) {
        store.SetInt("level", level);
        Start(Moment(2026, 12, 22, 10));
        ASSERT_NO_FATAL_FAILURE(RunToMenu());
        if (tune) tune();
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_0");
        Run(3.2);
        ASSERT_EQ(SceneName(), "Level");
    }
    // A finger's tap on the field at a world point.
    void TapWorld(bf::Vec2 world) {
        bf::Camera* camera = bf::Camera::Main(engine->ActiveScene());
        ASSERT_NE(camera, nullptr);
        const bf::Vec2 screen = camera->WorldToScreen(world);
        bf::Input* input = engine->GetService<bf::Input>();
        input->PointerDown(screen);
        engine->Frame(kFrame);
        input->PointerUp(screen);
        engine->Frame(kFrame);
    }
};

TEST_F(BattleDragonTest, NoDragonBelowItsLevel) {
    OpenBattle(1, [] { MainModel::levelShowDragon = 2; });
    ASSERT_EQ(SceneName(), "Level");
    Run(0.5);
    EXPECT_EQ(Find("Dragon"), nullptr);
}

TEST_F(BattleDragonTest, TwoTapsOnOneFlightStrikeOnceAndTheNextFlightBringsTheGiftBack) {
    OpenBattle(2, [] {
        MainModel::levelShowDragon = 2;
        MainModel::showDragonDuration = 4;
    });
    bf::GameObject* go = Find("Dragon");
    ASSERT_NE(go, nullptr);
    auto* dragon = go->GetComponent<Dragon>();
    ASSERT_NE(dragon, nullptr);
    Run(0.5);
    ASSERT_TRUE(dragon->flying) << "the first flight begins with the battle";
    EXPECT_EQ(dragon->animation, "idle2");
    EXPECT_TRUE(dragon->boxCollider->enabled());

    // The camera looks at the player's side; wait until the dragon crosses the view, then tap it twice.
    bf::Camera* camera = bf::Camera::Main(engine->ActiveScene());
    for (int i = 0; i < 1200 && dragon->transform().position().x < camera->transform().position().x; ++i) {
        engine->Frame(kFrame);
    }
    TapWorld(dragon->transform().position());
    EXPECT_EQ(dragon->animation, "hit2");
    EXPECT_FALSE(dragon->boxCollider->enabled()) << "one tap per flight";
    TapWorld(dragon->transform().position());
    Run(0.6);
    EXPECT_EQ(dragon->adRequests, 1);
    EXPECT_EQ(dragon->animation, "idle_nogift2");
    EXPECT_FALSE(dragon->gift->activeInHierarchy());
    EXPECT_TRUE(dragon->flying) << "the flight goes on without the gift";
    // No video fills in tests: the gift is lost, no chest opens.
    bf::GameObject* chest = Find("*/popupDragonChest");
    EXPECT_TRUE(chest == nullptr || !chest->activeInHierarchy());

    for (int i = 0; i < 1800 && dragon->flying; ++i) engine->Frame(kFrame);
    ASSERT_FALSE(dragon->flying);
    for (int i = 0; i < 600 && !dragon->flying; ++i) engine->Frame(kFrame);
    ASSERT_TRUE(dragon->flying) << "a new flight after the wait";
    EXPECT_EQ(dragon->animation, "idle2");
    EXPECT_TRUE(dragon->boxCollider->enabled());
    EXPECT_TRUE(dragon->gift->activeInHierarchy());
    EXPECT_EQ(dragon->adRequests, 1);
}

}  // namespace

namespace {

TEST_F(BattleDragonTest, TheSupportVideoButtonTagsTheBonusDiamondsOfAPaidOutAd) {
    OpenBattle(2, [] { MainModel::diamondAdsBonus = 7; });
    EXPECT_EQ(LabelText("*/OnSupportAdsClick/TagBonusGem/valueText"), "+7");
}

}  // namespace
