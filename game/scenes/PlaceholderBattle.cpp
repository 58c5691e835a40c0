/*
 * Assembles a simple battle scene in one pass: camera, ground, two statues, then a canvas with a
 * title and a Menu button. The play mode changes only the sky and grass colours, the title's
 * colour and which stored level the title counts. Nothing here moves or fights; the one piece of
 * behaviour is the button's callback, which leads back to the menu.
 */
#include "game/scenes/PlaceholderBattle.hpp"

#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/scenes/SceneWidgets.hpp"

namespace {

// A statue from simple shapes: plinth, body, head and a banner in the side's colour. x is the world
// position of its centre on the ground line.
void AddStatue(bf::Scene& scene, const char* name, float x, bf::Color banner, bool facesLeft) {
    // The object stands at y -1.6, the top edge of the soil in Build, so local y 0 is the ground
    // line. The parts stack up from there: the plinth covers 0 to 0.5, the body 0.5 to 3.3, and
    // the head 3.2 to 4.3, overlapping the body slightly so that no gap shows.
    bf::GameObject* go = scene.CreateGameObject(name);
    go->transform().localPosition = {x, -1.6f};
    auto* shapes = go->AddComponent<bf::ShapeRenderer>();
    const bf::Color stone = bf::Color::Hex(0x9a948a);
    const bf::Color shade = bf::Color::Hex(0x6f6a62);
    // Mirrors the pole and banner about the statue's centre; the other parts are symmetric. The
    // enemy at x 7 gets side -1, so its banner tip lies at 7 - 2.2 = 4.8, pointing towards the
    // player.
    const float side = facesLeft ? -1.0f : 1.0f;
    shapes->shapes.push_back(bf::Shape::Rect({0.0f, 0.25f}, {2.4f, 0.5f}, shade));
    shapes->shapes.push_back(bf::Shape::RoundedRect({0.0f, 1.9f}, {1.3f, 2.8f}, 0.3f, stone));
    shapes->shapes.push_back(bf::Shape::Circle({0.0f, 3.75f}, 0.55f, stone));
    shapes->shapes.push_back(bf::Shape::Line({side * 0.9f, 0.5f}, {side * 0.9f, 5.0f}, 0.1f, bf::Color::Hex(0x4a3520)));
    shapes->shapes.push_back(bf::Shape::Polygon(
        {{side * 0.9f, 5.0f}, {side * 2.2f, 4.6f}, {side * 0.9f, 4.2f}}, banner));
}

}  // namespace

void PlaceholderBattle::Build(bf::Scene& scene, PlayMode mode) {
    const bool zombie = mode == PlayMode::Zombie;
    SceneWidgets::Camera(scene, zombie ? bf::Color::Hex(0x4b5a6e) : bf::Color::Hex(0x9fc9e8));

    bf::GameObject* field = scene.CreateGameObject("Field");
    auto* ground = field->AddComponent<bf::ShapeRenderer>();
    ground->sortingLayer = "Background";
    const bf::Color grass = zombie ? bf::Color::Hex(0x55704a) : bf::Color::Hex(0x6f9e4c);
    // The soil covers y -5.8 to -1.6, and the grass strip from -1.8 to -1.5 straddles its top
    // edge.
    ground->shapes.push_back(bf::Shape::Rect({0.0f, -3.7f}, {24.0f, 4.2f}, bf::Color::Hex(0x8a6a3e)));
    ground->shapes.push_back(bf::Shape::Rect({0.0f, -1.65f}, {24.0f, 0.3f}, grass));

    AddStatue(scene, "PlayerStatue", -7.0f, bf::Color::Hex(0x2f5fb0), false);
    AddStatue(scene, "EnemyStatue", 7.0f, bf::Color::Hex(0xc03030), true);

    bf::GameObject* canvas = SceneWidgets::Canvas(scene, "BattleCanvas");
    // Both stored levels count from zero, so a stored 0 is shown as 1.
    const std::string title = zombie ? "Zombie day " + std::to_string(MainModel::zombieLevel + 1)
                                     : "Level " + std::to_string(PlayerPrefController::GetLevel() + 1);
    bf::Text* titleText = SceneWidgets::Label(scene, "Title", *canvas, {0.5f, 1.0f}, {0.0f, -80.0f},
                                              {900.0f, 100.0f}, title, 64.0f,
                                              zombie ? bf::Color::Hex(0xe8ecf2) : bf::Color::Hex(0x1e2430));
    titleText->bold = true;
    SceneWidgets::TextButton(scene, "BackButton", *canvas, {0.0f, 1.0f}, {190.0f, -80.0f}, {280.0f, 96.0f}, "Menu",
                             bf::Color::Hex(0x3b6fb6), [] {
                                 GameSound::Play("ui_click");
                                 // Set before the load is requested, so the flag already holds
                                 // whenever the menu scene reads it.
                                 MainModel::loadMenuFromGame = true;
                                 SceneLoader::LoadMenuScene();
                             });
}
