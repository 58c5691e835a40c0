/*
 * Builds the object tree for a battle's map effects from one layout record and returns the manager
 * that will run them. Build checks the record's own fields first, then hangs the fog, snow and
 * wind emitters under one root and adds a trigger pool, a drawing, embers and smoke for each lava
 * record. The emitters and the lava group are left inactive, and the manager holds references to
 * them so it can switch on what the map needs. The lava's uneven outline comes from fixed sine
 * waves, so a record gives the same picture each time.
 */
#include "game/battle/MapHazardBuilder.hpp"

#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "game/battle/BurningArea.hpp"
#include "game/battle/MapManager.hpp"

namespace {

// Half the field's width and then some: the effects cover every part of the field the camera shows.
constexpr float FIELD_HALF = 30.0f;

// The position is local to parent. Build relies on this to use one set of coordinates for a pool
// and for its embers, which hang under different objects.
bf::GameObject* Child(bf::Scene& scene, bf::GameObject& parent, const std::string& name, bf::Vec2 at) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().localPosition = at;
    return go;
}

// Only the object is switched off, so callers can go on setting fields through the returned
// pointer. Nothing shows until MapManager::Show activates the object and calls Play.
bf::ParticleSystem* Effect(bf::GameObject& go) {
    auto* ps = go.AddComponent<bf::ParticleSystem>();
    ps->looping = true;
    go.SetActive(false);
    return ps;
}

// Slow banks of fog rolling along the lanes, with a pale haze over the whole field.
bf::ParticleSystem* Fog(bf::Scene& scene, bf::GameObject& parent) {
    bf::GameObject* go = Child(scene, parent, "FogEffect", {0.0f, -0.5f});
    // The haze shares the particles' object, so both come on together. It is 30 × 2 + 20 = 80
    // units wide, ten more on either side than the emitter's radius.
    auto* haze = go->AddComponent<bf::ShapeRenderer>();
    haze->sortingLayer = "Foreground";
    haze->shapes.push_back(bf::Shape::Gradient({0.0f, 2.0f}, {FIELD_HALF * 2.0f + 20.0f, 16.0f},
                                               bf::Color(0.86f, 0.88f, 0.9f, 0.35f),
                                               bf::Color(0.86f, 0.88f, 0.9f, 0.0f)));
    haze->shapes.push_back(
        bf::Shape::Rect({0.0f, -2.0f}, {FIELD_HALF * 2.0f + 20.0f, 7.0f}, bf::Color(0.9f, 0.92f, 0.94f, 0.22f)));
    bf::ParticleSystem* fog = Effect(*go);
    fog->sortingLayer = "Foreground";
    fog->emitRadius = FIELD_HALF;
    // At 9 a second, each living 10 to 16 s, a steady flow holds about 90 to 144 puffs, so the cap
    // of 140 is already near the top. A higher rate or longer life needs a higher cap to show.
    fog->ratePerSecond = 9.0f;
    fog->burstCount = 90;
    fog->maxParticles = 140;
    fog->lifetimeMin = 10.0f;
    fog->lifetimeMax = 16.0f;
    fog->speedMin = 0.2f;
    fog->speedMax = 0.6f;
    // Directions are degrees turned from the right towards up: 180 drifts left, 90 lifts the
    // embers and 265 drops the snow, leaning slightly left.
    fog->direction = 180.0f;
    fog->spread = 20.0f;
    fog->startSize = 4.5f;
    fog->endSize = 6.5f;
    fog->startColor = bf::Color(0.94f, 0.95f, 0.97f, 0.14f);
    fog->endColor = bf::Color(0.94f, 0.95f, 0.97f, 0.0f);
    return fog;
}

// Snow falling from high over the field; the manager lowers the emitter as the battle goes on.
bf::ParticleSystem* Snow(bf::Scene& scene, bf::GameObject& parent) {
    bf::GameObject* go = Child(scene, parent, "SnowEffect", {0.0f, MapManager::SNOW_START_Y});
    bf::ParticleSystem* snow = Effect(*go);
    snow->emitRadius = FIELD_HALF;
    snow->ratePerSecond = 45.0f;
    snow->burstCount = 200;
    snow->maxParticles = 450;
    snow->lifetimeMin = 8.0f;
    snow->lifetimeMax = 12.0f;
    // Over its life a flake travels between 1.2 × 8 = 9.6 and 2.2 × 12 = 26.4 units, so the
    // emitter's height decides how far down the flakes reach.
    snow->speedMin = 1.2f;
    snow->speedMax = 2.2f;
    snow->direction = 265.0f;
    snow->spread = 20.0f;
    snow->startSize = 0.14f;
    snow->endSize = 0.1f;
    snow->startColor = bf::Color(1.0f, 1.0f, 1.0f, 0.95f);
    snow->endColor = bf::Color(1.0f, 1.0f, 1.0f, 0.6f);
    return snow;
}

// Leaves and petals carried by the meadow's wind.
bf::ParticleSystem* Wind(bf::Scene& scene, bf::GameObject& parent) {
    bf::GameObject* go = Child(scene, parent, "WindEffect", {0.0f, 1.0f});
    bf::ParticleSystem* wind = Effect(*go);
    wind->emitRadius = FIELD_HALF;
    wind->ratePerSecond = 30.0f;
    wind->burstCount = 100;
    wind->maxParticles = 180;
    wind->lifetimeMin = 4.0f;
    wind->lifetimeMax = 7.0f;
    wind->speedMin = 2.5f;
    wind->speedMax = 4.5f;
    wind->direction = 190.0f;
    wind->spread = 25.0f;
    // Small round petals: big pale squares read as holes in the picture rather than as something blown by.
    wind->startSize = 0.16f;
    wind->endSize = 0.1f;
    wind->shape = bf::ParticleShape::Circle;
    wind->startColor = bf::Color::Hex(0xf7c6d9);
    wind->endColor = bf::Color::Hex(0xf4c0d8).WithAlpha(0.0f);
    return wind;
}

// A river of lava across every lane: dark crust at its banks, glowing orange inside, a bright core.
void DrawLava(bf::GameObject& go, bf::Vec2 size) {
    auto* shapes = go.AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Background";
    shapes->sortingOrder = 20;
    const float halfW = size.x * 0.5f, halfH = size.y * 0.5f;
    // Outlines one layer as a ring of 26 points, 13 down the right side and 13 back up the left,
    // so that neighbours in the list are neighbours on the outline. The skew shifts each point
    // sideways by skew × y: at 0.25, a pool 8 units high has its top moved 1 unit right and its
    // bottom 1 unit left.
    auto bank = [halfH](float halfWidth, float wobble, float skew) {
        std::vector<bf::Vec2> points;
        const int steps = 12;
        for (int i = 0; i <= steps; ++i) {  // the right bank, top to bottom
            const float y = halfH - 2.0f * halfH * static_cast<float>(i) / steps;
            points.push_back({halfWidth + wobble * std::sin(static_cast<float>(i) * 1.7f) + skew * y, y});
        }
        for (int i = steps; i >= 0; --i) {  // the left bank, bottom to top
            const float y = halfH - 2.0f * halfH * static_cast<float>(i) / steps;
            // The frequency and phase differ from the right bank's, so the two sides do not run
            // parallel and the river's width varies along its length.
            points.push_back({-halfWidth + wobble * std::sin(static_cast<float>(i) * 2.3f + 1.0f) + skew * y, y});
        }
        return points;
    };
    // Widest first, since each layer is painted over the one before. For a pool 4 units wide the
    // half widths are 2.35, 2, 1.1 and 0.4 before the wobble, and the shared skew keeps the layers
    // on one slant.
    shapes->shapes.push_back(bf::Shape::Polygon(bank(halfW + 0.35f, 0.18f, 0.25f), bf::Color::Hex(0x3a1c12)));
    shapes->shapes.push_back(bf::Shape::Polygon(bank(halfW, 0.15f, 0.25f), bf::Color::Hex(0xd8400c)));
    shapes->shapes.push_back(bf::Shape::Polygon(bank(halfW * 0.55f, 0.2f, 0.25f), bf::Color::Hex(0xff8a1e)));
    shapes->shapes.push_back(bf::Shape::Polygon(bank(halfW * 0.2f, 0.12f, 0.25f), bf::Color::Hex(0xffd24a)));
}

bf::ParticleSystem* Embers(bf::Scene& scene, bf::GameObject& parent, bf::Vec2 at, float radius) {
    bf::GameObject* go = Child(scene, parent, "LavaEmbers", at);
    bf::ParticleSystem* embers = Effect(*go);
    embers->emitRadius = radius;
    embers->ratePerSecond = 22.0f;
    embers->maxParticles = 80;
    embers->lifetimeMin = 1.0f;
    embers->lifetimeMax = 2.2f;
    embers->speedMin = 0.8f;
    embers->speedMax = 2.4f;
    embers->direction = 90.0f;
    embers->spread = 50.0f;
    embers->startSize = 0.16f;
    embers->endSize = 0.02f;
    embers->startColor = bf::Color::Hex(0xffc040);
    embers->endColor = bf::Color::Hex(0xff3000).WithAlpha(0.0f);
    return embers;
}

bf::ParticleSystem* Smoke(bf::Scene& scene, bf::GameObject& parent, bf::Vec2 at, float radius) {
    bf::GameObject* go = Child(scene, parent, "LavaSmoke", at);
    bf::ParticleSystem* smoke = Effect(*go);
    smoke->emitRadius = radius;
    smoke->ratePerSecond = 2.5f;
    smoke->maxParticles = 30;
    smoke->lifetimeMin = 3.0f;
    smoke->lifetimeMax = 5.0f;
    smoke->speedMin = 0.5f;
    smoke->speedMax = 1.0f;
    smoke->direction = 95.0f;
    smoke->spread = 30.0f;
    // Smoke swells as it fades, while the embers shrink.
    smoke->startSize = 0.8f;
    smoke->endSize = 2.2f;
    smoke->startColor = bf::Color(0.25f, 0.2f, 0.2f, 0.22f);
    smoke->endColor = bf::Color(0.3f, 0.28f, 0.28f, 0.0f);
    return smoke;
}

}  // namespace

MapManager* MapHazardBuilder::Build(bf::Scene& scene, bf::GameObject& parent, bf::ContentReader r,
                                    const nlohmann::json& rec) {
    const float damage = r.Float(rec, "burningDamage");
    const nlohmann::json& pools = r.Array(rec, "burningAreas");
    // Stop before either value is used, or a failed read would pass for a real damage or list.
    if (r.Failed()) return nullptr;
    if (damage < 0.0f) {
        r.Fail("burningDamage", "expected 0 or more hit points a second");
        return nullptr;
    }
    bf::GameObject* root = Child(scene, parent, "MapManager", {});
    auto* manager = root->AddComponent<MapManager>();
    manager->background = Child(scene, *root, "Background", {});
    manager->fogEff = Fog(scene, *root);
    manager->snowEff = Snow(scene, *root);
    manager->windEff = Wind(scene, *root);

    // The lava: one object switched on and off as a whole, with a burning pool for each record.
    bf::GameObject* lava = Child(scene, *root, "BurningArea", {});
    // An empty list is valid and leaves the lava group without pools.
    for (std::size_t i = 0; i < pools.size(); ++i) {
        bf::ContentReader pr = r.Nested("burningAreas[" + std::to_string(i) + "]");
        const bf::Vec2 at{pr.Float(pools[i], "x"), pr.Float(pools[i], "y")};
        const bf::Vec2 size{pr.Float(pools[i], "width"), pr.Float(pools[i], "height")};
        // The size is judged only when all four reads worked, so a missing field keeps its own
        // message instead of being reported as a bad size.
        if (!pr.Failed() && (size.x <= 0.0f || size.y <= 0.0f)) pr.Fail("width", "expected a positive size");
        if (pr.Failed()) return nullptr;
        bf::GameObject* pool = Child(scene, *lava, "Lava_" + std::to_string(i), at);
        pool->AddComponent<bf::BoxCollider2D>(size)->isTrigger = true;
        pool->AddComponent<BurningArea>()->damage = damage;
        DrawLava(*pool, size);
        // These hang under root, not under the lava object, and are started one by one through
        // lavaEffs, two entries a pool. The lava object sits at root's origin, so the same
        // coordinates fit both. A pool at (2, -1) sized 4 by 6 has its embers at (2, -1) and its
        // smoke on the top edge at (2, 2), both with radius 2.
        manager->lavaEffs.emplace_back(Embers(scene, *root, at, size.x * 0.5f));
        manager->lavaEffs.emplace_back(Smoke(scene, *root, {at.x, at.y + size.y * 0.5f}, size.x * 0.5f));
    }
    lava->SetActive(false);
    manager->burningArea = lava;
    return manager;
}
