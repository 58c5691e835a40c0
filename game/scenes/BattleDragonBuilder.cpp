/*
 * Creates the battle's dragon object, fills its Dragon component from the content file and then
 * draws it from simple shapes. ReadDragon checks and copies the settings; when it or the loading
 * fails, Build prints the reason, destroys the object and returns null. The shapes are made after
 * that check, as children of the dragon, and the wings, the gift and the tap box are handed to the
 * component.
 */
#include "game/scenes/BattleDragonBuilder.hpp"

#include <cstdio>
#include <string>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "game/battle/Dragon.hpp"
#include "game/core/DragonRewards.hpp"

using bf::Color;
using bf::Shape;
using bf::Vec2;

namespace {

// The flight and gift of the battle dragon; false (with the reason) when the file is unusable.
bool ReadDragon(const nlohmann::json& json, Dragon& dragon, bf::ContentError& fault) {
    // The object check comes first because the lookups below index into "battle" by key.
    if (!json.is_object() || !json.contains("battle") || !json["battle"].is_object()) {
        fault.field = "battle";
        fault.message = "expected an object";
        return false;
    }
    const nlohmann::json& battle = json["battle"];
    fault.field.clear();
    auto number = [&](const char* key, float& out) {
        // A missing key is not an error: the Dragon keeps the value it was created with. A key
        // with a value that is not a number is one.
        if (!battle.contains(key)) return true;
        if (!battle[key].is_number()) {
            fault = {fault.file, key, "expected a number"};
            return false;
        }
        out = battle[key].get<float>();
        return true;
    };
    // The chain stops at the first failure, so the fault names the first bad entry. Values read
    // before it have already been written to the dragon.
    if (number("minXPos", dragon.minXPos) && number("maxXPos", dragon.maxXPos) && number("yPos", dragon.yPos) &&
        number("flyTime", dragon.flyTime) && DragonRewards::ReadEase(battle, dragon.ease, fault) &&
        DragonRewards::Read(battle.contains("rewards") ? battle["rewards"] : nlohmann::json(), dragon.myRewards,
                            fault))
        return true;
    // Readers report names relative to "battle"; the prefix gives the full path, so a bad flyTime
    // is reported as "battle.flyTime".
    fault.field = "battle." + fault.field;
    return false;
}

bf::ShapeRenderer* Shapes(bf::Scene& scene, bf::GameObject& parent, const std::string& name, Vec2 at) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().localPosition = at;
    auto* shapes = go->AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Effects";  // over the armies and statues
    shapes->sortingOrder = 400;
    return shapes;
}

}  // namespace

Dragon* BattleDragonBuilder::Build(bf::Scene& scene, const bf::Content& content) {
    bf::ContentError error;
    std::optional<nlohmann::json> json = content.Load(CONTENT_PATH, &error);
    bf::GameObject* go = scene.CreateGameObject("Dragon");
    auto* dragon = go->AddComponent<Dragon>();
    // When loading worked, the error is started afresh with the file's name for ReadDragon to
    // complete; when it failed, the loader's own reason is kept for the message.
    if (json) error = {std::string(CONTENT_PATH) + ".json", "", ""};
    if (!json || !ReadDragon(*json, *dragon, error)) {
        std::fprintf(stderr, "bannerfall: %s\n", error.What().c_str());
        // The object already exists and may be half filled, so it is removed before the null
        // return.
        scene.engine().Destroy(go);
        return nullptr;
    }
    // Placed after reading, because both numbers may come from the file.
    go->transform().localPosition = {dragon->maxXPos, dragon->yPos};
    // A red dragon facing its way (right): wings behind, body, neck and head, tail, and the gift it carries.
    const Color red = Color::Hex(0xc8452f), dark = Color::Hex(0x8e2a1c), belly = Color::Hex(0xf0b27a);
    for (int side = 0; side < 2; ++side) {
        bf::ShapeRenderer* wing =
            Shapes(scene, *go, "wing_" + std::to_string(side), {side == 0 ? -0.35f : 0.15f, 0.2f});
        wing->shapes.push_back(Shape::Polygon({{0.0f, 0.0f}, {-0.55f, 0.95f}, {0.45f, 0.7f}}, side == 0 ? dark : red));
        // The body and gift keep order 400, so the dark wing at 399 falls behind them and the red
        // one at 402 in front.
        wing->sortingOrder = side == 0 ? 399 : 402;
        dragon->wings.emplace_back(&wing->gameObject());
    }
    bf::ShapeRenderer* body = Shapes(scene, *go, "body", {0.0f, 0.0f});
    body->shapes.push_back(Shape::Polygon({{-0.6f, 0.0f}, {-1.5f, 0.25f}, {-1.7f, 0.05f}, {-0.6f, -0.2f}}, dark));
    body->shapes.push_back(Shape::Ellipse({0.0f, 0.0f}, {0.75f, 0.38f}, red));
    body->shapes.push_back(Shape::Ellipse({0.05f, -0.12f}, {0.55f, 0.2f}, belly));
    body->shapes.push_back(Shape::Polygon({{0.45f, 0.1f}, {0.85f, 0.55f}, {1.0f, 0.4f}, {0.65f, -0.05f}}, red));
    body->shapes.push_back(Shape::Ellipse({1.0f, 0.55f}, {0.32f, 0.22f}, red));
    body->shapes.push_back(Shape::Polygon({{0.85f, 0.7f}, {0.75f, 0.95f}, {0.95f, 0.75f}}, dark));
    body->shapes.push_back(Shape::Circle({1.08f, 0.62f}, 0.06f, Color::Hex(0xfff2a8)));
    bf::ShapeRenderer* box = Shapes(scene, *go, "gift", {0.0f, -0.6f});
    box->shapes.push_back(Shape::RoundedRect({0.0f, 0.0f}, {0.5f, 0.42f}, 0.06f, Color::Hex(0xe0b040)));
    box->shapes.push_back(Shape::Rect({0.0f, 0.0f}, {0.1f, 0.42f}, Color::Hex(0xd23a3a)));
    box->shapes.push_back(Shape::Rect({0.0f, 0.0f}, {0.5f, 0.08f}, Color::Hex(0xd23a3a)));
    // The cord starts at 0.21, the top edge of the 0.42 high box.
    box->shapes.push_back(Shape::Line({0.0f, 0.21f}, {0.0f, 0.4f}, 0.04f, dark));
    dragon->gift = &box->gameObject();
    // The tap area covers the body and the gift, a little generous for a finger.
    auto* collider = go->AddComponent<bf::BoxCollider2D>(Vec2{2.6f, 1.8f}, Vec2{0.0f, -0.1f});
    // A trigger reports contact without pushing other bodies.
    collider->isTrigger = true;
    dragon->boxCollider = collider;
    return dragon;
}
