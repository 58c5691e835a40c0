// Scrolling the battlefield: the drag target's bounds by screen shape, the drag and its glide after the
// release, the first drag reported once, the camera following the fallen statue, and the damage numbers of
// hits close together kept apart.
#include "engine/app/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/DragSurface.hpp"
#include "game/battle/CameraManager.hpp"
#include "game/battle/DamageText.hpp"
#include "game/battle/InputController.hpp"
#include "game/core/MainController.hpp"
#include "tests/game/battle/BattleFixture.hpp"

namespace {

// The bounds lie evenly around x = 16 and move inwards as the screen gets wider. The expected
// numbers fit a left bound of -10.6667 + 4.5 * (w / h): 16:9 adds 8 and gives -2.6667, 4:3 adds 6
// and gives -4.6667. A height of zero must not divide; its row is what an aspect of 0 gives, the
// widest range of the four.
TEST(InputControllerBounds, FollowTheScreenShape) {
    struct Case {
        int w, h;
        float left, right;
    };
    const Case cases[] = {{1920, 1080, -2.6667f, 34.6667f},
                          {2048, 1536, -4.6667f, 36.6667f},
                          {1280, 720, -2.6667f, 34.6667f},
                          {1920, 0, -10.6667f, 42.6667f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(InputController::LeftBound(c.w, c.h), c.left, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(InputController::RightBound(c.w, c.h), c.right, 1e-3f) << c.w << "x" << c.h;
    }
}

// Wires an InputController to a bare target transform, without a battle; the tests that need
// statues or units call BuildBattle themselves. With ratio at 0.5, a drag of one pixel moves the
// target half a unit the opposite way. The limits the tests expect, -2.6667 and 34.6667, are the
// 16:9 ones, taken from the Screen service as it is created here.
class CameraInputTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine->AddService(std::make_unique<bf::Screen>());
        bf::Scene& s = engine->ActiveScene();
        target = &s.CreateGameObject("CameraTarget")->transform();
        bf::GameObject* surface = s.CreateGameObject("InputController");
        surface->AddComponent<bf::DragSurface>();
        input = surface->AddComponent<InputController>();
        input->cameraTarget = target;
        input->ratio = 0.5f;
    }
    // One drag step of dx screen pixels.
    void Step(float dx) {
        bf::PointerEventData d;
        d.delta = {dx, 0.0f};
        input->Drag(d);
    }
    void Frame() { engine->Frame(1.0f / 60.0f); }
    float X() const { return target->localPosition.x; }
    bf::Transform* target = nullptr;
    InputController* input = nullptr;
};

TEST_F(CameraInputTest, DraggingIsHeldAtABoundOnlyWhileMovingFurtherOut) {
    target->localPosition = {0.0f, 0.0f};
    Step(100.0f);  // finger right: the view goes left, past -2.6667
    EXPECT_NEAR(X(), -2.6667f, 1e-3f);
    Step(10.0f);
    EXPECT_NEAR(X(), -2.6667f, 1e-3f);
    // Four pixels to the left move the target two units to the right, from -2.6667 to -0.6667.
    Step(-4.0f);
    EXPECT_NEAR(X(), -0.6667f, 1e-3f) << "back inside freely";
    // A target placed beyond a bound moves back in without a jump.
    target->localPosition = {40.0f, 0.0f};
    // An inward step of one unit leaves the target at 39, still outside, because only outward
    // moves are held.
    Step(2.0f);
    EXPECT_NEAR(X(), 39.0f, 1e-3f);
    // This step would lead back out to 40, so the target is put on the bound itself.
    Step(-2.0f);
    EXPECT_NEAR(X(), 34.6667f, 1e-3f) << "moving further out is held at the right bound";
}

TEST_F(CameraInputTest, AReleaseGlidesOnSlowingDownAndATouchStopsIt) {
    target->localPosition = {10.0f, 0.0f};
    Step(0.5f);  // a drag step of 0.25 units
    EXPECT_NEAR(input->m_detaX, 0.25f, 1e-6f);
    const float released = X();
    input->EndDrag({});
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 6; ++i) {
        // The glide loses 0.05 of its step in each frame, and does so before moving: released at
        // 0.25, the first frame moves 0.2 and the fifth no longer moves. The difference is taken
        // as last - X() because a drag to the right lowers x.
        Frame();
        steps.push_back(last - X());
        last = X();
    }
    const float expected[] = {0.2f, 0.15f, 0.1f, 0.05f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(steps[static_cast<std::size_t>(i)], expected[i], 1e-4f) << "frame " << i;
    EXPECT_FALSE(input->IsGliding());
    // A faster drag, one unit per step, so that after one frame plenty of glide is left for the
    // touch to stop.
    Step(-2.0f);
    input->EndDrag({});
    Frame();
    EXPECT_TRUE(input->IsGliding());
    const float before = X();
    input->Touch({});
    Frame();
    EXPECT_FLOAT_EQ(X(), before);
}

TEST_F(CameraInputTest, TheFirstDragIsReportedAndStoredOnce) {
    int hints = 0;
    auto sub = MainController::stopSwipeTutorialEvent.Subscribe([&] { ++hints; });
    EXPECT_FALSE(PlayerPrefController::GetFirstDrag());
    // The first step stores the flag in the profile; the second finds it set and must not raise
    // the event again.
    Step(1.0f);
    Step(1.0f);
    EXPECT_TRUE(PlayerPrefController::GetFirstDrag());
    EXPECT_EQ(hints, 1);
}

TEST_F(CameraInputTest, TheCameraFollowsTheTargetAndThenTheFallenStatueZoomingIn) {
    BuildBattle();
    bf::GameObject* camObject = engine->ActiveScene().CreateGameObject("Main Camera");
    auto* cam = camObject->AddComponent<bf::Camera>();
    cam->orthographicSize = 4.5f;
    auto* manager = camObject->AddComponent<CameraManager>();
    manager->followCamera = cam;
    manager->camTarget = target;
    target->localPosition = {-10.0f, 0.0f};
    // Six frames must be enough to bring the camera to its first target, however far off; the
    // later move gets a full second and a wider tolerance.
    Frames(0.1f);
    EXPECT_NEAR(cam->transform().position().x, -10.0f, 0.01f);
    target->localPosition = {5.0f, 0.0f};
    Frames(1.0f);
    EXPECT_NEAR(cam->transform().position().x, 5.0f, 0.05f);
    MainController::StatueFall(&gc->enemyStatue->transform(), false);
    engine->time().timeScale = 0.0f;  // the end of the battle freezes game time; the camera goes on
    // Outlasts the zoom from 4.5 to 4.0, which can only finish here if the camera runs on time
    // that ignores the time scale.
    Frames(2.1f);
    EXPECT_NEAR(cam->orthographicSize, 4.0f, 1e-3f);
    EXPECT_NEAR(cam->transform().position().x, gc->enemyStatue->transform().position().x, 0.05f);
}

TEST_F(CameraInputTest, DamageNumbersOfHitsCloseTogetherDoNotStack) {
    BuildBattle();
    const std::size_t before = engine->ActiveScene().FindObjectsOfType<DamageText>().size();
    // The four hits land with no frame between them, the closest they can come in time.
    for (int i = 0; i < 4; ++i) enemyStatue->TakeDamage(10.0f);
    Frames(1.0f / 60.0f);
    std::vector<bf::Vec2> at;
    for (DamageText* t : engine->ActiveScene().FindObjectsOfType<DamageText>()) at.push_back(t->transform().position());
    ASSERT_EQ(at.size(), before + 4);
    // Compares each pair once, including any number that was already on screen.
    for (std::size_t a = 0; a < at.size(); ++a) {
        for (std::size_t b = a + 1; b < at.size(); ++b) {
            EXPECT_GT((at[a] - at[b]).Length(), 0.3f) << a << " and " << b << " overlap";
        }
    }
}

TEST_F(CameraInputTest, TheIncomeRisesBesideThePlayersStatueNotInTheSky) {
    BuildBattle();
    const bf::GameObject* statue = gc->playerStatue.Get();
    const bf::Transform* gold = statue->transform().Find("GoldCanvas");
    ASSERT_NE(gold, nullptr);
    const float foot = statue->transform().position().y;
    // Heights are measured from the statue's own position, so the check holds wherever the level
    // places it; larger x is the way to the enemy.
    EXPECT_GT(gold->position().y, foot + 1.0f);
    EXPECT_LT(gold->position().y, foot + 4.5f) << "below the statue's top";
    EXPECT_GT(gold->position().x, statue->transform().position().x) << "beside it, towards the field";
}

}  // namespace
