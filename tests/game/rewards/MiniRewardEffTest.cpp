// A reward icon is copied under its parent at its start place; nothing without a template.
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/rewards/MiniRewardEff.hpp"

namespace {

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
    EXPECT_EQ(bf::RectTransform::Of(*copy).anchoredPosition, (bf::Vec2{10.0f, 20.0f}));
}

}  // namespace
