// A reward icon is copied under its parent at its start place (nothing without a template); a claim places one
// for each kind it pays, which go after their glide.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Screen.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/MiniRewardEff.hpp"

namespace {

// Checks how reward icons are made and placed, first through CreateIcon alone and then through a
// whole claim. CreateIcon copies the template held in the effect's icon field, so that field has
// to be set first; without it the call returns null. PlayClaim turns a screen point into a place
// on the effect's own panel and sets the icons side by side around it. The second test then runs
// the engine for a second to see them removed.
TEST(MiniRewardEffTest, ARewardIconIsCopiedUnderItsParentAtItsStartPlace) {
    bf::Engine engine;
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* panel = scene.CreateGameObject("Panel");
    panel->AddComponent<bf::RectTransform>();
    auto* eff = scene.CreateGameObject("MiniRewardEff")->AddComponent<MiniRewardEff>();
    EXPECT_EQ(eff->CreateIcon(0, 5, {10.0f, 20.0f}, {0.0f, 0.0f}, &panel->transform()), nullptr);
    bf::GameObject* templ = engine.CreateTemplate("icon");
    templ->AddComponent<bf::RectTransform>();
    eff->icon = templ;
    bf::GameObject* copy = eff->CreateIcon(1, 5, {10.0f, 20.0f}, {300.0f, 0.0f}, &panel->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &panel->transform());
    // Read before any frame has run, so the icon is still at its start and has not begun to glide.
    EXPECT_EQ(bf::RectTransform::Of(*copy).anchoredPosition, (bf::Vec2{10.0f, 20.0f}));
}

}  // namespace

namespace {

TEST(MiniRewardEffTest, AClaimPlacesOneIconPerKindPaidSideBySideAndTheyGo) {
    bf::Engine engine;
    engine.AddService(std::make_unique<bf::Screen>());
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<bf::Canvas>();
    bf::GameObject* go = scene.CreateGameObject("miniRewardEff", &canvas->transform());
    // Stretched over the canvas, so that places on the panel are measured from the middle of the
    // screen.
    bf::RectTransform::Of(*go).SetStretch();
    auto* eff = go->AddComponent<MiniRewardEff>();
    bf::GameObject* templ = engine.CreateTemplate("rewardIcon");
    templ->AddComponent<bf::Image>();
    // The label is created in the template scene under the template, so every copy brings its own
    // amount text.
    engine.TemplateScene().CreateGameObject("amountText", &templ->transform())->AddComponent<bf::Text>();
    eff->icon = templ;

    const bf::Vec2 centre{bf::Screen::LogicalWidth / 2.0f, bf::Screen::LogicalHeight / 2.0f};
    // Screen y grows downwards, so an offset of (200, -50) from the centre becomes (200, 50) on
    // the panel.
    eff->PlayClaim(100, 0, 10, centre + bf::Vec2{200.0f, -50.0f});  // right of and above the middle
    EXPECT_NEAR(eff->lastStart.x, 200.0f, 0.01f);
    EXPECT_NEAR(eff->lastStart.y, 50.0f, 0.01f) << "up is +y on the panel";
    ASSERT_EQ(go->transform().childCount(), 2) << "no diamonds, no diamond icon";
    bf::GameObject& gold = go->transform().GetChild(0)->gameObject();
    bf::GameObject& exp = go->transform().GetChild(1)->gameObject();
    EXPECT_EQ(gold.GetComponentInChildren<bf::Text>()->text, "+100");
    EXPECT_EQ(exp.GetComponentInChildren<bf::Text>()->text, "+10 exp");
    EXPECT_EQ(gold.GetComponent<bf::Image>()->sprite.name, eff->coinSprite.name);
    EXPECT_EQ(exp.GetComponent<bf::Image>()->sprite.name, eff->expSprite.name);
    // Two icons lie half a SPACING to either side of the start point, gold on the left and
    // experience on the right.
    EXPECT_NEAR(bf::RectTransform::Of(gold).anchoredPosition.x, 200.0f - MiniRewardEff::SPACING / 2.0f, 0.01f);
    EXPECT_NEAR(bf::RectTransform::Of(exp).anchoredPosition.x, 200.0f + MiniRewardEff::SPACING / 2.0f, 0.01f);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(go->transform().childCount(), 0) << "the icons are removed after their glide";
}

}  // namespace
