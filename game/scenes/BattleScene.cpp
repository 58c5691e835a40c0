/*
 * Assembles the battle screen: a backdrop painted from flat shapes for the current map type, then
 * the level itself, then the HUD and the dragon on top of it. Build runs the steps in order,
 * because the HUD needs both the camera object and the battle's controller. If the plan or the
 * level fails to load, ShowFault takes over and the remaining steps are skipped. BuildBackdrop
 * leaves the far hills' transform in the component, and LateUpdate shifts that layer by the
 * camera's position to give depth.
 */
#include "game/scenes/BattleScene.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/MapManager.hpp"
#include "game/battle/ObjectKey.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/scenes/BattleDragonBuilder.hpp"
#include "game/scenes/BattleHudBuilder.hpp"
#include "game/scenes/SceneWidgets.hpp"

namespace {

using bf::Color;
using bf::Shape;
using bf::Vec2;

// PaletteOf fills this by position, so reordering or inserting a field silently recolours the maps
// unless all its lists change too.
struct Palette {
    Color skyTop, skyBottom;
    Color far, farShade;    // distant hills or mountains
    Color near, nearShade;  // the hills behind the field
    Color ground, groundDark, edge;
    Color detail;  // flowers, snow drifts, lava cracks, fog
};

Palette PaletteOf(MapType map) {
    switch (map) {
        case MapType::Fog:
            return {Color::Hex(0x9aa6ad), Color::Hex(0xd4dadc),          Color::Hex(0xb3bdbf), Color::Hex(0xa5afb2),
                    Color::Hex(0x7d8f7c), Color::Hex(0x6e806d),          Color::Hex(0x6f8566), Color::Hex(0x5f7457),
                    Color::Hex(0x556a4e), Color(1.0f, 1.0f, 1.0f, 0.22f)};
        case MapType::Lava:
            return {Color::Hex(0x3a1512), Color::Hex(0xa8432a), Color::Hex(0x4a2320), Color::Hex(0x3a1a18),
                    Color::Hex(0x2e1c1a), Color::Hex(0x241413), Color::Hex(0x4a3a34), Color::Hex(0x3a2c27),
                    Color::Hex(0x2a1e1a), Color::Hex(0xff7a1a)};
        case MapType::Snow:
            return {Color::Hex(0x8fb8dc), Color::Hex(0xe2eef7), Color::Hex(0xc9d9e8), Color::Hex(0xf4f8fb),
                    Color::Hex(0xb7c9d9), Color::Hex(0xdde8f1), Color::Hex(0xe6eef4), Color::Hex(0xcfdbe5),
                    Color::Hex(0xb3c3d1), Color::Hex(0xffffff)};
        case MapType::Meadow:
            return {Color::Hex(0x86c4ea), Color::Hex(0xf4e6b8), Color::Hex(0xa9c98a), Color::Hex(0x97b878),
                    Color::Hex(0x8cbf4e), Color::Hex(0x7aad40), Color::Hex(0x9fcc55), Color::Hex(0x8bb848),
                    Color::Hex(0x76a03c), Color::Hex(0xf7e25a)};
        case MapType::Normal:
        // A map type without its own case gets the Normal colours instead of an undefined palette.
        default:
            return {Color::Hex(0x6fa8dc), Color::Hex(0xcfe6f2), Color::Hex(0x9cbf9a), Color::Hex(0x8aae88),
                    Color::Hex(0x6f9c4a), Color::Hex(0x5f8a3e), Color::Hex(0x7da455), Color::Hex(0x6f9649),
                    Color::Hex(0x5c8139), Color::Hex(0xffffff)};
    }
}

// A ridge of overlapping rounded hills (or peaks) along y = base, from x0 to x1.
void Ridge(bf::ShapeRenderer& s, float x0, float x1, float base, float height, float spacing, Color color, Color shade,
           bool peaks, unsigned seed) {
    // The seed fixes the whole ridge: the same arguments give the same hills each time. Unsigned
    // arithmetic wraps by definition, and bits 8 to 23 are scaled to a value from 0 to 1.
    unsigned r = seed;
    auto next = [&r] {
        r = r * 1103515245u + 12345u;
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    for (float x = x0; x < x1; x += spacing) {
        // Heights run from 0.65 to 1.0 of height. For the far mountains (height 3.4, base 1.3) the
        // tops therefore lie between about 3.5 and 4.7.
        const float h = height * (0.65f + 0.35f * next());
        // The half-width is at least 0.9 of the spacing, so neighbours one spacing apart overlap
        // and leave no gap in the ridge.
        const float w = spacing * (0.9f + 0.5f * next());
        if (peaks) {
            s.Add(Shape::Polygon({{x - w, base}, {x, base + h}, {x + w, base}}, color));
            // The point at 0.35 of the half-width and 0.65 of the height lies on the slope, so the
            // shade covers exactly the right half of the peak. The cap's lower corners, at 0.22
            // and 0.78, sit on the slopes in the same way.
            s.Add(Shape::Polygon({{x, base + h}, {x + w * 0.35f, base + h * 0.65f}, {x + w, base}, {x, base}}, shade));
            // Snow caps or lit tops read as a far, high range.
            s.Add(Shape::Polygon({{x - w * 0.22f, base + h * 0.78f}, {x, base + h}, {x + w * 0.22f, base + h * 0.78f}},
                                 Color::Lerp(color, Color::White(), 0.55f)));
        } else {
            // The ellipse is centred on the base line, so only its upper half is meant to show;
            // the caller's ground has to cover the rest.
            s.Add(Shape::Ellipse({x, base}, {w, h}, color));
            s.Add(Shape::Ellipse({x + w * 0.25f, base - h * 0.1f}, {w * 0.7f, h * 0.75f}, shade));
        }
    }
}

}  // namespace

MapType BattleScene::CurrentMapType() { return MapManager::CurrentMapType(); }

void BattleScene::BuildBackdrop(bf::Scene& scene, MapType map, BattleScene& view) {
    const Palette p = PaletteOf(map);
    const float width = FIELD_RIGHT - FIELD_LEFT + 60.0f;
    bf::GameObject* backdrop = scene.CreateGameObject("Backdrop");

    // The sky and the far range, which drifts with the view.
    bf::GameObject* sky = scene.CreateGameObject("Sky", &backdrop->transform());
    auto* skyShapes = sky->AddComponent<bf::ShapeRenderer>();
    skyShapes->sortingLayer = "Background";
    // The three layers stack by this order: sky at -30, far range at -20, field at -10.
    skyShapes->sortingOrder = -30;
    skyShapes->Add(Shape::Gradient({0.0f, 7.0f}, {width + 40.0f, 12.0f}, p.skyTop, p.skyBottom));
    bf::GameObject* far = scene.CreateGameObject("FarHills", &backdrop->transform());
    auto* farShapes = far->AddComponent<bf::ShapeRenderer>();
    farShapes->sortingLayer = "Background";
    farShapes->sortingOrder = -20;
    // Snow and lava get tall peaks set 5 units apart, the other maps lower rounded hills 6.5
    // apart.
    const bool mountains = map == MapType::Snow || map == MapType::Lava;
    Ridge(*farShapes, -40.0f, 40.0f, 1.3f, mountains ? 3.4f : 2.2f, mountains ? 5.0f : 6.5f, p.far, p.farShade,
          mountains, 7u);
    if (map == MapType::Lava) {
        // Smoke from the far peaks and a glow on the horizon.
        for (float x : {-22.0f, -6.0f, 13.0f, 29.0f}) {
            // The smoke belongs to the far range's renderer, so it moves along with the peaks.
            // Each second puff is higher, wider and fainter.
            farShapes->Add(Shape::Ellipse({x, 5.2f}, {1.6f, 0.7f}, Color(0.25f, 0.2f, 0.2f, 0.5f)));
            farShapes->Add(Shape::Ellipse({x + 0.8f, 6.0f}, {2.0f, 0.8f}, Color(0.25f, 0.2f, 0.2f, 0.35f)));
        }
    }
    // LateUpdate does nothing until this is set.
    view.farLayer = &far->transform();

    // The near hills and the field.
    bf::GameObject* field = scene.CreateGameObject("Field", &backdrop->transform());
    auto* shapes = field->AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Background";
    shapes->sortingOrder = -10;
    Ridge(*shapes, -45.0f, 45.0f, 1.35f, 1.1f, 4.0f, p.near, p.nearShade, false, 21u);
    // Added after the near hills so that it hides their lower halves.
    shapes->Add(Shape::Gradient({0.0f, -3.5f}, {width, 10.0f}, p.ground, p.groundDark));
    shapes->Add(Shape::Rect({0.0f, 1.45f}, {width, 0.22f}, p.edge));
    // Lanes fade a little towards the back, so depth reads at a glance.
    for (int i = 0; i <= 5; ++i) {
        // Six strips, at y from -4.3 up to 0.7 after the 0.3 offset.
        const float y = -4.0f + static_cast<float>(i);
        shapes->Add(Shape::Rect({0.0f, y - 0.3f}, {width, 0.05f}, Color(0.0f, 0.0f, 0.0f, 0.05f)));
    }
    unsigned r = 99u;
    auto rnd = [&r] {
        r = r * 1103515245u + 12345u;
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 90; ++i) {
        // Both draws happen before the switch, so the 90 spots are the same on every map and only
        // the mark placed there differs. y stays between -5.8 and 1.2, below the field's edge
        // strip at 1.45.
        const float x = FIELD_LEFT - 8.0f + rnd() * (width - 20.0f);
        const float y = -5.8f + rnd() * 7.0f;
        switch (map) {
            case MapType::Meadow:
                shapes->Add(Shape::Circle({x, y}, 0.07f, i % 3 == 0 ? Color::Hex(0xffffff) : p.detail));
                break;
            case MapType::Snow:
                shapes->Add(Shape::Ellipse({x, y}, {0.5f, 0.08f}, p.detail));
                break;
            case MapType::Lava:
                // Only every third spot gets a crack, 30 in all.
                if (i % 3 == 0) shapes->Add(Shape::Line({x, y}, {x + 0.6f, y - 0.1f}, 0.06f, p.detail.WithAlpha(0.7f)));
                break;
            case MapType::Fog:
            case MapType::Normal:
            default:
                shapes->Add(Shape::Line({x, y}, {x + 0.05f, y + 0.18f}, 0.04f, p.groundDark));
                break;
        }
    }
    if (map == MapType::Fog) {
        // Slow banks of fog over the back of the field.
        for (int i = 0; i < 8; ++i) {
            // Eight banks, centred from x = -36 to 34. The fog palette's detail colour has an
            // alpha of 0.22, so the field shows through.
            shapes->Add(Shape::Ellipse({-36.0f + 10.0f * static_cast<float>(i), 1.2f}, {7.0f, 0.9f}, p.detail));
        }
    }
}

void BattleScene::Build(bf::Scene& scene, const GameContext& context) {
    bf::GameObject* cameraObject = SceneWidgets::Camera(scene, bf::Color::Hex(0x9fc9e8), BattleHudBuilder::VIEW_SIZE);
    auto* view = scene.CreateGameObject("BattleScene")->AddComponent<BattleScene>();
    view->camera = cameraObject->GetComponent<bf::Camera>();
    BuildBackdrop(scene, CurrentMapType(), *view);

    bf::ContentError error;
    std::optional<bf::Content> found;
    // The fallback content lives in this optional for the whole function, which keeps the
    // reference below valid. The root is searched for only when the context brings no content.
    if (!context.content) found.emplace(bf::Content::FindRoot());
    const bf::Content& content = context.content ? *context.content : *found;
    // The level's plan is read here, the first time its battle opens; a broken one stops the battle as a
    // broken layout does.
    GameController* gc = MainModel::LoadBasePlan(PlayerPrefController::GetLevel(), content, error)
                             ? BattleLevelBuilder::Build(scene.engine(), content, error)
                             : nullptr;
    // Null means that either the plan or the level failed; both report through the same error. The
    // camera and backdrop already exist by now, so the message appears over them.
    if (!gc) {
        ShowFault(scene, context, error.What());
        return;
    }
    BattleHudBuilder::Build(scene, *gc, *cameraObject);
    // The enemy, its key treasure and the ObjectKey component may each be absent, and the ease is
    // loaded only when all three are there.
    if (EnemyController* enemy = gc->enemy.Get(); enemy && enemy->keyTreasure)
        if (auto* key = enemy->keyTreasure.Get()->GetComponent<ObjectKey>()) key->ease = ObjectKey::LoadEase(content);
    BattleDragonBuilder::Build(scene, content);
}

void BattleScene::ShowFault(bf::Scene& scene, const GameContext& context, const std::string& message) {
    std::fprintf(stderr, "bannerfall: %s\n", message.c_str());
    bf::GameObject* canvas = SceneWidgets::Canvas(scene, "BattleCanvas");
    bf::Text* fault = SceneWidgets::Label(scene, "Fault", *canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 300.0f},
                                          "The battle cannot open:\n" + message, 40.0f, bf::Color::Hex(0xb01818));
    fault->wrap = true;
    SceneWidgets::TextButton(scene, "BackButton", *canvas, {0.0f, 1.0f}, {190.0f, -80.0f}, {280.0f, 96.0f}, "Menu",
                             bf::Color::Hex(0x3b6fb6), [] {
                                 // Set before the load call, so the flag is already in place when
                                 // the menu scene starts. The lambda captures nothing and can
                                 // outlive this function.
                                 MainModel::loadMenuFromGame = true;
                                 SceneLoader::LoadMenuScene();
                             });
    // With a quit callback the run ends with code 1; without one the message stays up and the
    // button leads back to the menu.
    if (context.quit) context.quit(1);
}

void BattleScene::LateUpdate() {
    const bf::Camera* cam = camera.Get();
    bf::Transform* far = farLayer.Get();
    // Either handle can be empty, for instance before Build has filled it.
    if (!cam || !far) return;
    // The far range keeps most of its place on screen while the field scrolls past: it looks far away.
    far->localPosition = {cam->transform().position().x * farFollow, far->localPosition.y};
}
