/*
 * Sets up a night survival battle: camera and battle view first, then the painted backdrop, then
 * the battle itself from loaded content, and last the HUD. Loading and building form one chain in
 * which a failed step skips the rest and leaves its reason in a shared error. Any failure ends in
 * the fault display, so the HUD is built only for a complete battle.
 */
#include "game/scenes/ZombieBattleScene.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainModel.hpp"
#include "game/scenes/BattleHudBuilder.hpp"
#include "game/scenes/BattleScene.hpp"
#include "game/scenes/SceneWidgets.hpp"
#include "game/scenes/ZombieHudBuilder.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/zombie/ZombieLevelBuilder.hpp"

using bf::Color;
using bf::Shape;

// Paints three layers back to front by sorting order: sky at -30, moon and trees at -20, ground at
// -10. All scattered details draw from one random sequence, so adding or removing a draw shifts
// everything placed after it.
void ZombieBattleScene::BuildNightBackdrop(bf::Scene& scene, BattleScene& view) {
    const float width = BattleScene::FIELD_RIGHT - BattleScene::FIELD_LEFT + 60.0f;
    bf::GameObject* backdrop = scene.CreateGameObject("Backdrop");
    bf::GameObject* sky = scene.CreateGameObject("Sky", &backdrop->transform());
    auto* s = sky->AddComponent<bf::ShapeRenderer>();
    s->sortingLayer = "Background";
    s->sortingOrder = -30;
    s->Add(Shape::Gradient({0.0f, 7.0f}, {width + 40.0f, 12.0f}, Color::Hex(0x0d1326), Color::Hex(0x2c3552)));
    // The fixed seed gives the same night on each visit. Unsigned arithmetic wraps on overflow by
    // definition, and the 16 bits taken from the middle are scaled to 0 to 1, both ends included.
    unsigned r = 7u;
    auto rnd = [&r] {
        r = r * 1103515245u + 12345u;
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 60; ++i) {
        s->Add(Shape::Circle({-45.0f + rnd() * 90.0f, 3.5f + rnd() * 7.0f}, 0.03f + 0.04f * rnd(),
                             Color(1.0f, 1.0f, 0.9f, 0.4f + 0.5f * rnd())));
    }
    bf::GameObject* far = scene.CreateGameObject("FarHills", &backdrop->transform());
    auto* f = far->AddComponent<bf::ShapeRenderer>();
    f->sortingLayer = "Background";
    f->sortingOrder = -20;
    // The moon and its halo, then the dark tree line.
    f->Add(Shape::Circle({9.0f, 7.2f}, 2.2f, Color(0.8f, 0.85f, 1.0f, 0.10f)));
    f->Add(Shape::Circle({9.0f, 7.2f}, 1.2f, Color::Hex(0xe9ecd8)));
    f->Add(Shape::Circle({9.5f, 7.5f}, 0.25f, Color::Hex(0xcfd2bd)));
    f->Add(Shape::Circle({8.6f, 6.8f}, 0.18f, Color::Hex(0xcfd2bd)));
    // Each tree is 1.8 wide but the step is 1.6, so neighbours overlap by 0.2 and leave no gap at
    // the foot. With heights of 1.6 to 3.0 the tips stand between 2.9 and 4.3.
    for (float x = -45.0f; x < 45.0f; x += 1.6f) {
        const float h = 1.6f + 1.4f * rnd();
        f->Add(Shape::Polygon({{x - 0.9f, 1.3f}, {x, 1.3f + h}, {x + 0.9f, 1.3f}}, Color::Hex(0x141c24)));
    }
    // The view receives only this layer, so the moon and trees need an object apart from the sky
    // and the field.
    view.farLayer = &far->transform();
    bf::GameObject* field = scene.CreateGameObject("Field", &backdrop->transform());
    auto* g = field->AddComponent<bf::ShapeRenderer>();
    g->sortingLayer = "Background";
    g->sortingOrder = -10;
    g->Add(Shape::Gradient({0.0f, -3.5f}, {width, 10.0f}, Color::Hex(0x34432f), Color::Hex(0x222c20)));
    g->Add(Shape::Rect({0.0f, 1.45f}, {width, 0.22f}, Color::Hex(0x1c241a)));
    for (int i = 0; i <= 5; ++i) {
        g->Add(Shape::Rect({0.0f, -4.3f + static_cast<float>(i)}, {width, 0.05f}, Color(0.0f, 0.0f, 0.0f, 0.12f)));
    }
    // Graves and dead grass.
    for (int i = 0; i < 14; ++i) {
        // Graves fall within x -6 to 28 and y -4.6 to 0.9; the stone is raised 0.3 so that y marks
        // its foot, where the dark strip lies.
        const float x = -6.0f + rnd() * 34.0f, y = -4.6f + rnd() * 5.5f;
        g->Add(Shape::RoundedRect({x, y + 0.3f}, {0.45f, 0.6f}, 0.18f, Color::Hex(0x59605a)));
        g->Add(Shape::Rect({x, y + 0.02f}, {0.6f, 0.08f}, Color::Hex(0x2a2a22)));
    }
    for (int i = 0; i < 80; ++i) {
        const float x = BattleScene::FIELD_LEFT - 8.0f + rnd() * (width - 20.0f), y = -5.8f + rnd() * 7.0f;
        g->Add(Shape::Line({x, y}, {x + 0.05f, y + 0.18f}, 0.04f, Color::Hex(0x4b5a3c)));
    }
}

void ZombieBattleScene::Build(bf::Scene& scene, const GameContext& context) {
    bf::GameObject* cameraObject = SceneWidgets::Camera(scene, Color::Hex(0x0d1326), BattleHudBuilder::VIEW_SIZE);
    auto* view = scene.CreateGameObject("BattleScene")->AddComponent<BattleScene>();
    view->camera = cameraObject->GetComponent<bf::Camera>();
    BuildNightBackdrop(scene, *view);

    const bf::Content fallback(bf::Content::FindRoot());
    const bf::Content& content = context.content ? *context.content : fallback;
    // Shared by all the steps below; since nothing runs after a failure, it still holds the first
    // fault when it is shown.
    bf::ContentError error;
    // The day's plan is read here, the first time its battle opens; a broken one stops the battle as a
    // broken layout does.
    auto layout = MainModel::LoadZombiePlan(MainModel::zombieLevel, content, error) ? content.Load(LAYOUT_PATH, &error)
                                                                                    : std::nullopt;
    auto troops = layout ? content.Load(BattleLevelBuilder::TROOPS_PATH, &error) : std::nullopt;
    auto zombies = troops ? content.Load(ZombieLevelBuilder::ZOMBIES_PATH, &error) : std::nullopt;
    GameController* gc = zombies ? BattleLevelBuilder::Build(scene.engine(), *layout, *troops, error) : nullptr;
    // The battle already stands when the zombie side is added. If that fails, its root is
    // destroyed so no half-built battle stays behind the fault message, and the cleared pointer
    // leads into the same fault branch as a failed load.
    if (gc && !ZombieLevelBuilder::Build(scene.engine(), *gc, *zombies, error)) {
        if (bf::Transform* root = gc->transform().parent()) scene.engine().Destroy(&root->gameObject());
        gc = nullptr;
    }
    if (!gc) {
        BattleScene::ShowFault(scene, context, error.What());
        return;
    }
    if (InGameCanvas* hud = BattleHudBuilder::Build(scene, *gc, *cameraObject)) ZombieHudBuilder::Build(scene, *hud);
    // Zombies are never attacked at home: the army only defends, so the attack order has no button.
    if (PlayerController* p = gc->player.Get()) {
        if (bf::Button* attack = p->attackButton.Get()) attack->gameObject().SetActive(false);
    }
}
