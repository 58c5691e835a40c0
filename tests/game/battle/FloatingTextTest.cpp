// The floating numbers of the field: values rounded to whole numbers, made at the spawner, unrotated, gone
// after half a second.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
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

}  // namespace
