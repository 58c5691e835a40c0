// The floating numbers of the field: values rounded to whole numbers, made at the spawner, unrotated, gone
// after half a second, and never risen out of the top of the view.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CoinText.hpp"
#include "game/battle/DamageText.hpp"
#include "game/battle/TextSpawner.hpp"

namespace {

template <class Label>
bf::GameObject* NumberTemplate(bf::Engine& engine, const char* name, bf::Ref<bf::Text> Label::*field) {
    bf::GameObject* templ = engine.CreateTemplate(name);
    auto* text = templ->AddComponent<bf::Text>();
    templ->AddComponent<Label>()->*field = text;
    return templ;
}

TEST(FloatingTextTest, SpawnedNumbersReadRoundedAtTheSpawnerUnrotatedAndGoAfterHalfASecond) {
    bf::Engine engine;
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* unit = scene.CreateGameObject("Unit");
    unit->transform().SetPosition({3.0f, 1.0f});
    unit->transform().SetRotation(30.0f);
    auto* spawner = unit->AddComponent<TextSpawner>();
    spawner->damageTextTemplate = NumberTemplate(engine, "DamageText", &DamageText::text);
    spawner->coinTextTemplate = NumberTemplate(engine, "CoinText", &CoinText::coinText);

    const struct {
        float amount;
        const char* shown;
    } cases[] = {{12.6f, "13"}, {12.4f, "12"}, {0.5f, "1"}, {0.0f, "0"}};
    for (const auto& c : cases) {
        bf::GameObject* damage = spawner->SpawnDamageText(c.amount);
        bf::GameObject* coin = spawner->SpawnCoinText(c.amount);
        ASSERT_TRUE(damage && coin);
        EXPECT_EQ(damage->GetComponent<bf::Text>()->text, c.shown) << c.amount;
        EXPECT_EQ(coin->GetComponent<bf::Text>()->text, c.shown) << c.amount;
        EXPECT_NEAR(damage->transform().position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(damage->transform().rotation(), 0.0f, 1e-4f);
    }
    bf::Ref<bf::GameObject> last = spawner->SpawnDamageText(1.0f);
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(last);
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(last) << "gone after half a second";

    TextSpawner* empty = scene.CreateGameObject("Empty")->AddComponent<TextSpawner>();
    EXPECT_EQ(empty->SpawnDamageText(5.0f), nullptr);
}

// A hit high on the back lane: the number starts low enough that its whole box is still inside the view at
// the top of its rise; lower down it starts where it is put.
// ... and below the HUD's band along the top of the view (the counters, the quest strip).
TEST(FloatingTextTest, ANumberNearTheTopOfTheViewEndsItsRiseBelowTheHudsBand) {
    bf::Engine engine;
    engine.AddService(std::make_unique<bf::TweenManager>(engine));
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->transform().SetPosition({0.0f, -0.95f});
    auto* camera = eye->AddComponent<bf::Camera>();
    camera->orthographicSize = 4.5f;  // the view's top at 3.55, the HUD's band 2 units below it
    bf::GameObject* templ = NumberTemplate(engine, "DamageText", &DamageText::text);
    templ->AddComponent<bf::Canvas>()->renderMode = bf::CanvasRenderMode::WorldSpace;
    bf::RectTransform::Of(*templ).sizeDelta = {160.0f, 50.0f};  // 0.5 units tall at 0.01 units a pixel
    const float top = 3.55f - 9.0f * TextSpawner::HUD_BAND - 0.25f;  // the highest the box's centre may end
    const struct {
        float y, start;
    } cases[] = {{0.5f, 0.5f},
                 {top - TextSpawner::RISE, top - TextSpawner::RISE},
                 {2.0f, top - TextSpawner::RISE},
                 {4.4f, top - TextSpawner::RISE}};
    for (const auto& c : cases) {
        bf::GameObject* number = TextSpawner::SpawnDamageText(engine, *templ, {2.0f, c.y}, 10.0f);
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR(number->transform().position().y, c.start, 1e-4f) << c.y;
        bf::Ref<bf::Transform> rising = &number->transform();
        for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(rising);
        EXPECT_LE(rising->position().y, top + 1e-3f) << c.y;
        EXPECT_NEAR(rising->position().y, c.start + TextSpawner::RISE, 0.02f) << c.y;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    }
}

// A battle keeps its view between hits; it answers as a fresh look-up would: the kept camera while it is the
// live main one, the next main camera once that is switched off or gone. A battle with no camera at its first
// number stays without one (a fight with nobody watching), even if a camera comes later.
TEST(FloatingTextTest, ABattlesViewFollowsTheMainCamera) {
    bf::Engine engine;
    bf::Scene& scene = engine.ActiveScene();
    const float frame = 1.0f / 60.0f;
    TextSpawner::View unwatched;
    EXPECT_EQ(TextSpawner::ViewCamera(engine, unwatched), nullptr);

    auto* first = scene.CreateGameObject("First")->AddComponent<bf::Camera>();
    engine.Frame(frame);
    EXPECT_EQ(TextSpawner::ViewCamera(engine, unwatched), nullptr);
    TextSpawner::View view;
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), first);

    auto* second = scene.CreateGameObject("Second")->AddComponent<bf::Camera>();
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), first);
    first->SetEnabled(false);
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), second);
    second->isMain = false;
    first->SetEnabled(true);
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), nullptr);
    second->isMain = true;
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), second) << "a view that once had a camera looks again";
    engine.Destroy(&second->gameObject());
    engine.Frame(frame);
    EXPECT_EQ(TextSpawner::ViewCamera(engine, view), nullptr);
}

}  // namespace
