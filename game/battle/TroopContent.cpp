#include "game/battle/TroopContent.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GoldOre.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/MinerGoldText.hpp"

namespace {

bf::Color Hex(unsigned rgb) { return bf::Color::Hex(rgb); }

// The rock's outline, the same for the full and the worn look so that the worn one covers the full one.
const std::vector<bf::Vec2> kRock = {{-0.95f, 0.0f}, {-0.88f, 0.5f}, {-0.5f, 0.95f}, {0.05f, 1.12f},
                                     {0.55f, 0.92f}, {0.92f, 0.5f},  {0.95f, 0.0f}};

void AddNugget(bf::ShapeRenderer& s, bf::Vec2 at, float r) {
    s.Add(bf::Shape::Circle(at, r, Hex(0xb8860b)));
    s.Add(bf::Shape::Circle({at.x - r * 0.1f, at.y + r * 0.1f}, r * 0.8f, Hex(0xf2c23a)));
    s.Add(bf::Shape::Circle({at.x - r * 0.35f, at.y + r * 0.35f}, r * 0.3f, Hex(0xfff3b0)));
}

void DrawFullOre(bf::ShapeRenderer& s) {
    s.Add(bf::Shape::Polygon(kRock, Hex(0x6e6259)));
    s.Add(bf::Shape::Polygon({{-0.7f, 0.58f}, {-0.42f, 0.9f}, {0.05f, 1.04f}, {0.45f, 0.86f}, {0.0f, 0.68f}},
                             Hex(0x8c7f73)));
    s.Add(bf::Shape::Polyline(kRock, 0.05f, Hex(0x2e2823), true));
    AddNugget(s, {-0.5f, 0.34f}, 0.15f);
    AddNugget(s, {0.2f, 0.55f}, 0.19f);
    AddNugget(s, {0.6f, 0.28f}, 0.13f);
    AddNugget(s, {-0.18f, 0.84f}, 0.12f);
    AddNugget(s, {0.38f, 0.9f}, 0.09f);
    AddNugget(s, {-0.68f, 0.72f}, 0.08f);
    AddNugget(s, {0.0f, 0.22f}, 0.1f);
}

// Below a third of its gold: a darker, cracked rock with a few specks left.
void DrawWornOre(bf::ShapeRenderer& s) {
    s.Add(bf::Shape::Polygon(kRock, Hex(0x57504b)));
    s.Add(bf::Shape::Polygon({{-0.7f, 0.58f}, {-0.42f, 0.9f}, {0.05f, 1.04f}, {0.45f, 0.86f}, {0.0f, 0.68f}},
                             Hex(0x69615b)));
    s.Add(bf::Shape::Polyline(kRock, 0.05f, Hex(0x2e2823), true));
    s.Add(bf::Shape::Polyline({{-0.3f, 1.0f}, {-0.12f, 0.7f}, {-0.3f, 0.45f}, {-0.1f, 0.15f}}, 0.045f, Hex(0x2a2420)));
    s.Add(bf::Shape::Polyline({{0.5f, 0.9f}, {0.35f, 0.6f}, {0.55f, 0.35f}}, 0.04f, Hex(0x2a2420)));
    AddNugget(s, {0.15f, 0.45f}, 0.09f);
    AddNugget(s, {-0.55f, 0.3f}, 0.07f);
}

// What stays on the ground once the deposit is dug out: a scatter of pebbles.
void DrawRubble(bf::ShapeRenderer& s) {
    s.Add(bf::Shape::Ellipse({0.0f, 0.02f}, {1.05f, 0.2f}, bf::Color(0.0f, 0.0f, 0.0f, 0.3f)));
    s.Add(bf::Shape::Ellipse({-0.55f, 0.08f}, {0.2f, 0.1f}, Hex(0x5e5650)));
    s.Add(bf::Shape::Ellipse({-0.1f, 0.06f}, {0.28f, 0.12f}, Hex(0x6a615a)));
    s.Add(bf::Shape::Ellipse({0.45f, 0.07f}, {0.22f, 0.1f}, Hex(0x57504b)));
    s.Add(bf::Shape::Ellipse({0.8f, 0.04f}, {0.12f, 0.06f}, Hex(0x6a615a)));
    s.Add(bf::Shape::Circle({0.2f, 0.1f}, 0.04f, Hex(0xc9a03a)));
}

}  // namespace

void TroopContent::ReadLayers(bf::ContentReader& r, const nlohmann::json& layers, Layers& out) {
    out.ore = r.Int(layers, "ore");
    out.projectile = r.Int(layers, "projectile");
    out.blast = r.Int(layers, "blast");
}

void TroopContent::SetupLayers(bf::Engine& engine, const Layers& l) {
    auto* physics = engine.GetService<bf::PhysicsWorld>();
    if (!physics) return;
    for (int own : {l.ore, l.projectile, l.blast}) {
        for (int other = 0; other < 32; ++other) physics->SetLayerCollision(own, other, false);
    }
    physics->SetLayerCollision(l.ore, l.weapon, true);
    physics->SetLayerCollision(l.border, l.troop, true);
    physics->SetLayerCollision(l.projectile, l.troop, true);
    physics->SetLayerCollision(l.projectile, l.statue, true);
    physics->SetLayerCollision(l.blast, l.troop, true);
    physics->SetLayerCollision(l.blast, l.statue, true);
}

GoldOre* TroopContent::BuildOre(bf::Scene& scene, bf::GameObject& parent, bf::ContentReader r,
                                const nlohmann::json& rec, const Layers& layers) {
    const float x = r.Float(rec, "x"), y = r.Float(rec, "y");
    const int amount = r.Int(rec, "amount");
    if (r.Failed()) return nullptr;
    if (amount <= 0) {
        r.Fail("amount", "expected a positive amount of gold");
        return nullptr;
    }
    bf::GameObject* go = scene.CreateGameObject("GoldOre", &parent.transform());
    go->transform().SetPosition({x, y});
    go->layer = layers.ore;
    go->AddComponent<bf::BoxCollider2D>(bf::Vec2{1.9f, 1.2f}, bf::Vec2{0.0f, 0.6f})->isTrigger = true;
    auto* ore = go->AddComponent<GoldOre>();
    ore->amount = amount;

    // The first child is the picture that vanishes when the deposit is empty; the worn look lies on it.
    bf::GameObject* picture = scene.CreateGameObject("Picture", &go->transform());
    auto* full = picture->AddComponent<bf::ShapeRenderer>();
    full->sortingOrder = 50;
    DrawFullOre(*full);
    bf::GameObject* worn = scene.CreateGameObject("Worn", &picture->transform());
    auto* wornShapes = worn->AddComponent<bf::ShapeRenderer>();
    wornShapes->sortingOrder = 51;
    DrawWornOre(*wornShapes);
    worn->SetActive(false);
    ore->ore2 = worn;

    bf::GameObject* rubble = scene.CreateGameObject("Rubble", &go->transform());
    auto* rubbleShapes = rubble->AddComponent<bf::ShapeRenderer>();
    rubbleShapes->sortingOrder = 49;
    DrawRubble(*rubbleShapes);

    bf::GameObject* left = scene.CreateGameObject("LeftSlot", &go->transform());
    left->transform().localPosition = {-1.0f, 0.0f};
    bf::GameObject* right = scene.CreateGameObject("RightSlot", &go->transform());
    right->transform().localPosition = {1.0f, 0.0f};
    ore->leftSlot = left;
    ore->rightSlot = right;

    bf::GameObject* chips = scene.CreateGameObject("HitEff", &go->transform());
    chips->transform().localPosition = {0.0f, 0.7f};
    auto* fx = chips->AddComponent<bf::ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.1f;
    fx->burstCount = 7;
    fx->ratePerSecond = 0.0f;
    fx->startSize = 0.11f;
    fx->speedMin = 1.0f;
    fx->speedMax = 2.6f;
    fx->direction = 90.0f;
    fx->spread = 140.0f;
    fx->lifetimeMin = 0.3f;
    fx->lifetimeMax = 0.5f;
    fx->gravity = {0.0f, -8.0f};
    fx->startColor = Hex(0xf2c23a);
    fx->endColor = Hex(0x8c7f73).WithAlpha(0.0f);
    fx->shape = bf::ParticleShape::Square;
    ore->hitEff = fx;
    return ore;
}

void TroopContent::DressMiner(bf::Scene& scene, bf::GameObject& go, bf::GameObject& figure, float bodyHeight) {
    auto* miner = go.GetComponent<Miner>();
    if (!miner) return;
    // The bag rides on the figure's back, so it shrinks with the figure on the far lanes.
    bf::GameObject* bag = scene.CreateGameObject("GoldBag", &figure.transform());
    bag->transform().localPosition = {-0.3f, 0.95f};
    auto* sack = bag->AddComponent<bf::ShapeRenderer>();
    sack->sortingOrder = 99;
    sack->Add(bf::Shape::Ellipse({0.0f, 0.0f}, {0.24f, 0.28f}, Hex(0x5a3f1e)));
    sack->Add(bf::Shape::Ellipse({0.0f, 0.0f}, {0.2f, 0.24f}, Hex(0x9c7440)));
    AddNugget(*sack, {-0.07f, 0.24f}, 0.08f);
    AddNugget(*sack, {0.08f, 0.27f}, 0.07f);
    sack->Add(bf::Shape::Rect({0.0f, 0.2f}, {0.3f, 0.05f}, Hex(0x5a3f1e)));
    miner->goldBag = bag;

    bf::GameObject* canvasObject = scene.CreateGameObject("GoldCanvas", &go.transform());
    canvasObject->transform().localPosition = {0.0f, bodyHeight + 0.6f};
    bf::RectTransform::Of(*canvasObject).sizeDelta = {3.0f, 1.0f};
    auto* canvas = canvasObject->AddComponent<bf::Canvas>();
    canvas->renderMode = bf::CanvasRenderMode::WorldSpace;
    canvas->worldUnitsPerPixel = 1.0f;
    canvas->sortOrder = 4;
    canvasObject->AddComponent<MinerGoldText>();
    bf::GameObject* label = scene.CreateGameObject("GoldText", &canvasObject->transform());
    bf::RectTransform::Of(*label).sizeDelta = {3.0f, 1.0f};
    auto* text = label->AddComponent<bf::Text>();
    text->fontSize = 0.6f;
    text->bold = true;
    text->outlineWidth = 0.05f;
    text->outlineColor = Hex(0x5a3a00);
    miner->goldCanvas = canvasObject;
    miner->goldText = text;
}

void TroopContent::BuildBorderLine(bf::GameObject& border, const Layers& layers) {
    border.layer = layers.border;
    border.AddComponent<bf::BoxCollider2D>(bf::Vec2{0.3f, 7.5f}, bf::Vec2{0.0f, 0.3f})->isTrigger = true;
}
