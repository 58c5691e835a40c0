#include "game/scenes/BattleScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/BattleKeys.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/scenes/SceneWidgets.hpp"

namespace {

const char* TroopName(int troopType) {
    static constexpr const char* names[] = {"Sword", "Wizard", "Spear",      "Miner",  "Archer",    "Giant",
                                            "Tower", "",       "Spear king", "Healer", "Giant king"};
    return troopType >= 0 && troopType <= 10 ? names[troopType] : "?";
}

const char* OrderName(ArmyStatus s) {
    switch (s) {
        case ArmyStatus::Defence:
            return "Defence";
        case ArmyStatus::Attack:
            return "Attack";
        case ArmyStatus::Back:
            return "Back";
    }
    return "?";
}

// The sky, the far hills and the field the lanes run on (lanes between y -4 and 1).
void BuildBackdrop(bf::Scene& scene) {
    bf::GameObject* field = scene.CreateGameObject("Field");
    auto* shapes = field->AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Background";
    const float width = BattleScene::FIELD_RIGHT - BattleScene::FIELD_LEFT + 40.0f;
    shapes->shapes.push_back(
        bf::Shape::Gradient({0.0f, 8.0f}, {width, 16.0f}, bf::Color::Hex(0x7fb6e0), bf::Color::Hex(0xcfe6f2)));
    for (int i = 0; i < 9; ++i) {
        const float x = -40.0f + static_cast<float>(i) * 10.0f;
        shapes->shapes.push_back(bf::Shape::Ellipse({x, 1.2f}, {7.5f, 2.6f}, bf::Color::Hex(0x8fb27a)));
    }
    shapes->shapes.push_back(bf::Shape::Rect({0.0f, -6.0f}, {width, 15.0f}, bf::Color::Hex(0x7da455)));
    shapes->shapes.push_back(bf::Shape::Rect({0.0f, 1.45f}, {width, 0.3f}, bf::Color::Hex(0x6a9347)));
    // Faint lane marks, so depth reads at a glance.
    for (float y = -4.0f; y <= 1.0f; y += 1.0f) {
        shapes->shapes.push_back(
            bf::Shape::Rect({0.0f, y - 0.05f}, {width, 0.04f}, bf::Color(0.0f, 0.0f, 0.0f, 0.05f)));
    }
}

}  // namespace

void BattleScene::Build(bf::Scene& scene, const GameContext& context) {
    bf::GameObject* cameraObject = SceneWidgets::Camera(scene, bf::Color::Hex(0x9fc9e8), VIEW_SIZE);
    cameraObject->transform().localPosition = {FIELD_LEFT, 0.5f};
    BuildBackdrop(scene);

    bf::GameObject* canvas = SceneWidgets::Canvas(scene, "BattleCanvas");
    const std::string title = "Level " + std::to_string(PlayerPrefController::GetLevel() + 1);
    bf::Text* titleText = SceneWidgets::Label(scene, "Title", *canvas, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 90.0f},
                                              title, 60.0f, bf::Color::Hex(0x1e2430));
    titleText->bold = true;
    SceneWidgets::TextButton(scene, "BackButton", *canvas, {0.0f, 1.0f}, {190.0f, -80.0f}, {280.0f, 96.0f}, "Menu",
                             bf::Color::Hex(0x3b6fb6), [] {
                                 GameSound::Play("ui_click");
                                 MainModel::loadMenuFromGame = true;
                                 SceneLoader::LoadMenuScene();
                             });

    auto* view = scene.CreateGameObject("BattleScene")->AddComponent<BattleScene>();
    view->camera = cameraObject->GetComponent<bf::Camera>();

    bf::ContentError error;
    GameController* gc = context.content ? BattleKeys::StartBattle(scene.engine(), *context.content, error)
                                         : BattleKeys::StartBattle(scene.engine(), error);
    if (!gc) {
        const std::string message = error.What();
        std::fprintf(stderr, "bannerfall: %s\n", message.c_str());
        bf::Text* fault = SceneWidgets::Label(scene, "Fault", *canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 300.0f},
                                              "The battle cannot open:\n" + message, 40.0f, bf::Color::Hex(0xb01818));
        fault->wrap = true;
        if (context.quit) context.quit(1);
        return;
    }
    view->gameController = gc;
    if (auto* keys = scene.FindObjectOfType<BattleKeys>()) {
        keys->openNextBattle = [] {
            MainModel::playMode = PlayMode::Normal;
            SceneLoader::LoadGameScene(false);
        };
    }
    bf::Text* status = SceneWidgets::Label(scene, "Status", *canvas, {0.5f, 1.0f}, {0.0f, -140.0f}, {1500.0f, 50.0f},
                                           StatusLine(*gc), 34.0f, bf::Color::Hex(0x1e2430));
    status->bold = true;
    view->statusText = status;
    SceneWidgets::Label(scene, "Keys", *canvas, {0.5f, 0.0f}, {0.0f, 40.0f}, {1800.0f, 44.0f},
                        "1 sword  2 wizard  3 spear  4 miner  5 archer  6 giant  (shift refunds)    D defend  A attack  B back", 28.0f,
                        bf::Color::Hex(0x243018));
}

std::string BattleScene::StatusLine(const GameController& gc) {
    const PlayerController* player = gc.player.Get();
    if (!player) return "";
    std::string line = "Gold " + std::to_string(static_cast<int>(player->coins)) + "     Army " +
                       std::to_string(player->numberOfTroops) + "/" + std::to_string(GameConstant::MAX_TROOP) +
                       "     Order " + OrderName(player->armyStatus);
    if (!player->troopTypeToSpawn.empty()) {
        const int head = player->troopTypeToSpawn.front();
        float trainingTime = 0.0f;
        if (head >= 0 && head < static_cast<int>(player->troopTemplate.size())) {
            if (const bf::GameObject* templ = player->troopTemplate[static_cast<std::size_t>(head)].Get()) {
                if (auto* s = templ->GetComponent<ISpawnable>()) trainingTime = s->GetTrainingTime();
            }
        }
        const int percent =
            trainingTime > 0.0f ? static_cast<int>(std::min(1.0f, player->timer / trainingTime) * 100.0f) : 100;
        line += "     Training " + std::string(TroopName(head)) + " " + std::to_string(percent) + "%";
        if (player->troopTypeToSpawn.size() > 1) {
            line += " (+" + std::to_string(player->troopTypeToSpawn.size() - 1) + " queued)";
        }
    }
    return line;
}

void BattleScene::LateUpdate() {
    GameController* gc = gameController.Get();
    bf::Camera* cam = camera.Get();
    if (!gc || !cam) return;
    if (bf::Text* text = statusText.Get()) text->text = StatusLine(*gc);
    // Keep the player's foremost unit a third into the view; with no unit out, watch the home.
    const PlayerController* player = gc->player.Get();
    if (!player) return;
    float front = player->GetHomePos().x;
    // Winners celebrating count as standing: only units without points are left behind.
    for (const auto& ref : player->spawnedTroops) {
        const CharacterController2D* unit = ref.Get();
        const Health* health = unit ? unit->GetHealth() : nullptr;
        if (health && !health->IsDead()) front = std::max(front, unit->transform().position().x);
    }
    const bf::RectF view = cam->WorldViewRect();
    const float half = view.w * 0.5f;
    const float wanted = std::clamp(front + view.w * 0.2f, FIELD_LEFT + half, FIELD_RIGHT - half);
    bf::Vec2& at = cam->transform().localPosition;
    // Eases over about half a second of real time, so the view also settles while the battle is frozen.
    const float step = 1.0f - std::exp(-6.0f * engine().time().unscaledDeltaTime);
    at.x += (wanted - at.x) * step;
}
