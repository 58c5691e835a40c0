/*
 * Turns JSON records into the objects of a battle: figures, projectiles, blasts, gold deposits,
 * and the effects and bars attached to them. BuildSharedTemplates fills the maps of projectiles
 * and blasts, and Equip later looks them up by name, so it has to run first for the units that
 * need them. Bad content is reported through the ContentReader and comes back as false, null or a
 * placeholder value, so callers check the result or the reader before going on. The pictures are
 * drawn from plain shapes by the helpers at the top.
 */
#include "game/battle/TroopContent.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/Archer.hpp"
#include "game/battle/ArcherTower.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Explosion.hpp"
#include "game/battle/Giant.hpp"
#include "game/battle/GiantKing.hpp"
#include "game/battle/GoldOre.hpp"
#include "game/battle/Healer.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/MinerGoldText.hpp"
#include "game/battle/Projectile.hpp"
#include "game/battle/Wizard.hpp"

namespace {

bf::Color Hex(unsigned rgb) { return bf::Color::Hex(rgb); }

// The rock's outline, the same for the full and the worn look so that the worn one covers the full one.
const std::vector<bf::Vec2> kRock = {{-0.95f, 0.0f}, {-0.88f, 0.5f}, {-0.5f, 0.95f}, {0.05f, 1.12f},
                                     {0.55f, 0.92f}, {0.92f, 0.5f},  {0.95f, 0.0f}};

// Three circles make a lit nugget: a dark rim, a body at 0.8 of the radius and a highlight, both
// shifted to the upper left. The body's shift is about 0.14 r, so it reaches 0.94 r from the
// centre and some rim shows all the way round, thickest at the lower right.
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
    // The same outline and facet points as the full rock, only darker: the worn picture lies on
    // top of the full one, so a smaller outline would let the full rock show around it.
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
    // A flat, translucent shadow goes in first, so that the pebbles lie on it.
    s.Add(bf::Shape::Ellipse({0.0f, 0.02f}, {1.05f, 0.2f}, bf::Color(0.0f, 0.0f, 0.0f, 0.3f)));
    s.Add(bf::Shape::Ellipse({-0.55f, 0.08f}, {0.2f, 0.1f}, Hex(0x5e5650)));
    s.Add(bf::Shape::Ellipse({-0.1f, 0.06f}, {0.28f, 0.12f}, Hex(0x6a615a)));
    s.Add(bf::Shape::Ellipse({0.45f, 0.07f}, {0.22f, 0.1f}, Hex(0x57504b)));
    s.Add(bf::Shape::Ellipse({0.8f, 0.04f}, {0.12f, 0.06f}, Hex(0x6a615a)));
    s.Add(bf::Shape::Circle({0.2f, 0.1f}, 0.04f, Hex(0xc9a03a)));
}

// An arrow in flight, pointing along +x: shaft, steel head and fletching.
void DrawArrow(bf::ShapeRenderer& s) {
    // The drawing spans x from -0.42 at the fletching to 0.4 at the tip. The head has to point
    // along +x, since that is the direction an unrotated arrow is taken to fly in.
    s.Add(bf::Shape::Line({-0.32f, 0.0f}, {0.22f, 0.0f}, 0.06f, Hex(0x6e4320)));
    s.Add(bf::Shape::Polygon({{0.18f, 0.08f}, {0.4f, 0.0f}, {0.18f, -0.08f}}, Hex(0xd9dce2)));
    s.Add(bf::Shape::Polyline({{0.18f, 0.08f}, {0.4f, 0.0f}, {0.18f, -0.08f}}, 0.02f, Hex(0x55585e), true));
    s.Add(bf::Shape::Polygon({{-0.32f, 0.0f}, {-0.42f, 0.09f}, {-0.24f, 0.09f}, {-0.16f, 0.0f}}, Hex(0xf2efe6)));
    s.Add(bf::Shape::Polygon({{-0.32f, 0.0f}, {-0.42f, -0.09f}, {-0.24f, -0.09f}, {-0.16f, 0.0f}}, Hex(0xd8d2c2)));
}

// An arrow stuck in the ground: its head is buried, the shaft and fletching stand out of a little mound.
void DrawStuckArrow(bf::ShapeRenderer& s) {
    s.Add(bf::Shape::Line({-0.32f, 0.0f}, {0.14f, 0.0f}, 0.06f, Hex(0x6e4320)));
    s.Add(bf::Shape::Polygon({{-0.32f, 0.0f}, {-0.42f, 0.09f}, {-0.24f, 0.09f}, {-0.16f, 0.0f}}, Hex(0xf2efe6)));
    s.Add(bf::Shape::Polygon({{-0.32f, 0.0f}, {-0.42f, -0.09f}, {-0.24f, -0.09f}, {-0.16f, 0.0f}}, Hex(0xd8d2c2)));
    // The mound is added last and reaches from x 0.09 to 0.21, which hides the end of the shaft at
    // 0.14.
    s.Add(bf::Shape::Circle({0.15f, 0.0f}, 0.06f, Hex(0x5b4a30)));
}

// A thrown bone, turning as it flies.
void DrawBone(bf::ShapeRenderer& s) {
    // Two passes: every dark piece goes in before the first pale one, then the same pieces follow
    // slightly smaller. Finishing the knobs one by one would put the dark shaft across their pale
    // fill. The radii 0.07 and 0.05 leave a rim of 0.02.
    const bf::Color edge = Hex(0x7d7460), fill = Hex(0xefe9d6);
    for (float x : {-0.18f, 0.18f}) {
        for (float y : {-0.05f, 0.05f}) s.Add(bf::Shape::Circle({x, y}, 0.07f, edge));
    }
    s.Add(bf::Shape::Rect({0.0f, 0.0f}, {0.38f, 0.1f}, edge));
    for (float x : {-0.18f, 0.18f}) {
        for (float y : {-0.05f, 0.05f}) s.Add(bf::Shape::Circle({x, y}, 0.05f, fill));
    }
    s.Add(bf::Shape::Rect({0.0f, 0.0f}, {0.36f, 0.07f}, fill));
}

// A giant's blow: a cloud of dust and flying clods along the ground, pale enough to stand out on grass.
void DrawDust(bf::ShapeRenderer& s, bf::Vec2 c, float width) {
    // w is half the blast's width, so the cloud follows the size of the hit area. For a width of 3
    // the outermost clod sits 0.9 * 1.5 = 1.35 from the centre and, with its radius of 0.1, stays
    // inside the 1.5.
    const float w = width * 0.5f;
    s.Add(bf::Shape::Ellipse({c.x, c.y - 0.6f}, {w, 0.3f}, Hex(0x9c8464).WithAlpha(0.85f)));
    s.Add(bf::Shape::Ellipse({c.x - w * 0.35f, c.y - 0.25f}, {w * 0.45f, 0.42f}, Hex(0xc8b08a).WithAlpha(0.9f)));
    s.Add(bf::Shape::Ellipse({c.x + w * 0.3f, c.y - 0.3f}, {w * 0.5f, 0.38f}, Hex(0xbfa57e).WithAlpha(0.9f)));
    s.Add(bf::Shape::Ellipse({c.x, c.y}, {w * 0.35f, 0.45f}, Hex(0xe0d0b0).WithAlpha(0.9f)));
    for (float x : {-0.85f, -0.4f, 0.35f, 0.9f}) {
        // The further out a clod is, the higher it flies: at x 0.35 it sits about 0.08 below the
        // centre, at 0.9 about 0.12 above it.
        s.Add(bf::Shape::Circle({c.x + x * w, c.y - 0.2f + std::fabs(x) * 0.35f}, 0.1f, Hex(0x5e4a34)));
    }
}

// A wizard's spell: a violet burst with a bright core.
void DrawMagic(bf::ShapeRenderer& s, bf::Vec2 c, float radius) {
    // The outer disc and the ring use the full radius, so for a circular blast the picture shows
    // how far the spell reaches.
    s.Add(bf::Shape::Circle(c, radius, Hex(0x7b3fd0).WithAlpha(0.35f)));
    s.Add(bf::Shape::Circle(c, radius * 0.65f, Hex(0xb58cff).WithAlpha(0.5f)));
    s.Add(bf::Shape::Ring(c, radius, 0.08f, Hex(0xe4d2ff).WithAlpha(0.85f)));
    s.Add(bf::Shape::Circle(c, radius * 0.25f, bf::Color(1.0f, 1.0f, 1.0f, 0.85f)));
}

// A single puff: the rate is zero, so the count particles of the burst are all there is, and the
// last one is gone within about 0.7 s. The component sits on go itself, and the caller keeps the
// returned pointer to play it.
bf::ParticleSystem* Burst(bf::GameObject& go, int count, bf::Color from, bf::Color to, float size, float gravity) {
    auto* fx = go.AddComponent<bf::ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.1f;
    fx->burstCount = count;
    fx->ratePerSecond = 0.0f;
    fx->startSize = size;
    fx->speedMin = 1.2f;
    fx->speedMax = 3.2f;
    fx->direction = 90.0f;
    // Particles that fall are thrown in a fan of 150 degrees around straight up, like dirt off the
    // ground. Without a downward pull they leave in all directions, as the magic burst does with
    // gravity 0.
    fx->spread = gravity < 0.0f ? 150.0f : 360.0f;
    fx->lifetimeMin = 0.35f;
    fx->lifetimeMax = 0.6f;
    fx->gravity = {0.0f, gravity};
    fx->startColor = from;
    fx->endColor = to;
    return fx;
}

// A looping glow of sparks drifting off a point, moving with its object.
bf::ParticleSystem* Sparks(bf::GameObject& go, float rate, float radius, float size, bf::Color from, bf::Color to) {
    auto* fx = go.AddComponent<bf::ParticleSystem>();
    fx->ratePerSecond = rate;
    fx->emitRadius = radius;
    fx->startSize = size;
    fx->speedMin = 0.3f;
    fx->speedMax = 0.9f;
    fx->lifetimeMin = 0.4f;
    fx->lifetimeMax = 0.7f;
    fx->startColor = from;
    fx->endColor = to;
    // Local space carries the sparks along with the moving object; a caller that wants them left
    // behind as a trail sets World afterwards, as Equip does for the wizard.
    fx->space = bf::SimulationSpace::Local;
    return fx;
}

// An unknown name is recorded in the reader under the given field and yields null. Equip stores
// that null and carries on, and relies on its closing check of the reader to turn the unit down.
bf::GameObject* FindTemplate(bf::ContentReader& r, const std::map<std::string, bf::GameObject*>& list,
                             const std::string& field, const std::string& name) {
    auto it = list.find(name);
    if (it == list.end()) {
        r.Fail(field, "no template named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

// Builds one inactive-by-use model of an arrow or bone that archers copy for each shot. The look
// depends on isBone alone; size and gravityScale come from the record.
bf::GameObject* ProjectileTemplate(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& rec,
                                   const TroopContent::Layers& layers) {
    const std::string name = r.String(rec, "name");
    const bool isBone = r.Bool(rec, "isBone");
    const float gravityScale = r.Float(rec, "gravityScale");
    const int bonusDamage = r.Int(rec, "bonusDamage");
    const bf::Vec2 size = TroopContent::ReadPoint(r, rec, "size");
    // All fields are read before this one check, so a bad record creates no object at all.
    if (r.Failed()) return nullptr;
    bf::Scene& ts = engine.TemplateScene();
    bf::GameObject* go = engine.CreateTemplate("Projectile " + name);
    go->layer = layers.projectile;
    auto* rb = go->AddComponent<bf::Rigidbody2D>(bf::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(gravityScale);
    // Physics must not spin the body. The collider is a trigger, so it reports what it touches
    // without pushing it.
    rb->SetFixedRotation(true);
    go->AddComponent<bf::BoxCollider2D>(size)->isTrigger = true;
    auto* projectile = go->AddComponent<Projectile>();
    projectile->isBone = isBone;
    projectile->bonusDamage = bonusDamage;
    // The picture has to be the first child, because Projectile takes its mySprite from there;
    // NoHead is therefore created after it.
    bf::GameObject* picture = ts.CreateGameObject("Picture", &go->transform());
    auto* shapes = picture->AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Effects";
    if (isBone) {
        DrawBone(*shapes);
    } else {
        DrawArrow(*shapes);
        bf::GameObject* stuck = ts.CreateGameObject("NoHead", &go->transform());
        auto* stuckShapes = stuck->AddComponent<bf::ShapeRenderer>();
        // Order 60 puts a stuck arrow above the gold deposit's pictures (49 to 51) and below the
        // 100 that BuildFigure gives a unit.
        stuckShapes->sortingOrder = 60;
        DrawStuckArrow(*stuckShapes);
        // Hidden until the arrow lands. Bones get no such child, so their noHeadSprite stays null
        // and must be tested before use.
        stuck->SetActive(false);
        projectile->noHeadSprite = stuck;
    }
    return go;
}

// Shape and look are chosen independently: shape picks the trigger collider, look the picture and
// particles. Both are checked against two known words, and anything else fails the record with a
// message naming the field.
bf::GameObject* BlastTemplate(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& rec,
                              const TroopContent::Layers& layers) {
    const std::string name = r.String(rec, "name");
    const std::string shape = r.String(rec, "shape");
    const std::string look = r.String(rec, "look");
    const bf::Vec2 offset = TroopContent::ReadPoint(r, rec, "offset");
    const float seconds = r.Float(rec, "seconds");
    if (r.Failed()) return nullptr;
    bf::GameObject* go = engine.CreateTemplate("Blast " + name);
    go->layer = layers.blast;
    // Each shape sets both measures, so that either look can be drawn on it. A box of size [3, 1]
    // gives width 3 and radius 1.5, and a circle of radius 1.5 gives the same pair.
    float width = 1.0f, radius = 0.5f;
    if (shape == "box") {
        const bf::Vec2 size = TroopContent::ReadPoint(r, rec, "size");
        if (r.Failed()) return nullptr;
        go->AddComponent<bf::BoxCollider2D>(size, offset)->isTrigger = true;
        width = size.x;
        radius = size.x * 0.5f;
    } else if (shape == "circle") {
        radius = r.Float(rec, "radius");
        if (r.Failed()) return nullptr;
        go->AddComponent<bf::CircleCollider2D>(radius, offset)->isTrigger = true;
        width = radius * 2.0f;
    } else {
        r.Fail("shape", "expected \"box\" or \"circle\"");
        return nullptr;
    }
    bf::GameObject* picture = engine.TemplateScene().CreateGameObject("Picture", &go->transform());
    auto* shapes = picture->AddComponent<bf::ShapeRenderer>();
    shapes->sortingLayer = "Effects";
    auto* blast = go->AddComponent<Explosion>();
    blast->picture = shapes;
    blast->seconds = seconds;
    if (look == "dust") {
        // The picture is drawn around offset, the same point the collider is centred on, so what
        // is seen and what hurts stay together.
        DrawDust(*shapes, offset, width);
        blast->explode = Burst(*go, 14, Hex(0x6e5536), Hex(0x6e5536).WithAlpha(0.0f), 0.16f, -9.0f);
    } else if (look == "magic") {
        DrawMagic(*shapes, offset, radius);
        blast->explode = Burst(*go, 20, Hex(0xe0c4ff), Hex(0x8a4fd8).WithAlpha(0.0f), 0.13f, 0.0f);
    } else {
        r.Fail("look", "expected \"dust\" or \"magic\"");
        return nullptr;
    }
    return go;
}

}  // namespace

// Stops at the first bad record and returns false; templates built before it stay in out. If two
// records of a list share a name, the later one takes the entry. The summon templates in out are
// not touched here, so whoever calls Equip for a wizard has to set them separately.
bool TroopContent::BuildSharedTemplates(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& troops,
                                        const Layers& layers, Templates& out) {
    // Both lists may be left out by a file whose troops need neither.
    static const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json& projectiles = troops.contains("projectiles") ? r.Array(troops, "projectiles") : none;
    const nlohmann::json& blasts = troops.contains("blasts") ? r.Array(troops, "blasts") : none;
    if (r.Failed()) return false;
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        // The nested reader carries the index, so a message about the third record names
        // projectiles[2].
        bf::ContentReader pr = r.Nested("projectiles[" + std::to_string(i) + "]");
        bf::GameObject* go = ProjectileTemplate(engine, pr, projectiles[i], layers);
        if (!go) return false;
        out.projectiles[pr.String(projectiles[i], "name")] = go;
    }
    for (std::size_t i = 0; i < blasts.size(); ++i) {
        bf::ContentReader br = r.Nested("blasts[" + std::to_string(i) + "]");
        bf::GameObject* go = BlastTemplate(engine, br, blasts[i], layers);
        if (!go) return false;
        out.blasts[br.String(blasts[i], "name")] = go;
    }
    return true;
}

// Gives a unit what its type needs beyond the common figure. At most one branch of the chain runs,
// for the first matching component, and a unit with none of them needs no extra fields. Without a
// CharacterController2D it returns false and leaves no message in r; every other refusal is
// recorded there.
bool TroopContent::Equip(bf::Scene& scene, bf::ContentReader& r, const nlohmann::json& rec, bf::GameObject& go,
                         bool isPlayer, const Templates& templates) {
    auto* unit = go.GetComponent<CharacterController2D>();
    if (!unit) return false;
    // The points are children placed by local position, so they move with the unit.
    auto point = [&scene, &go](const char* name, bf::Vec2 at) {
        bf::GameObject* p = scene.CreateGameObject(name, &go.transform());
        p->transform().localPosition = at;
        return p;
    };
    if (unit->characterClass == CharacterClass::Archer_Tower) go.AddComponent<ArcherTower>();
    if (unit->characterClass == CharacterClass::Giant_King) go.AddComponent<GiantKing>();
    if (auto* archer = go.GetComponent<Archer>()) {
        const std::string projectile = r.String(rec, "projectile");
        const bf::Vec2 shot = TroopContent::ReadPoint(r, rec, "shotPoint");
        // The check comes before the lookup, so a missing or mistyped field does not also go to
        // FindTemplate as a name.
        if (r.Failed()) return false;
        archer->projectileTemplate = FindTemplate(r, templates.projectiles, "projectile", projectile);
        archer->shotPoint = point("ShotPoint", shot);
    } else if (auto* giant = go.GetComponent<Giant>()) {
        const std::string blast = r.String(rec, "blast");
        const bf::Vec2 at = TroopContent::ReadPoint(r, rec, "boneEff");
        if (r.Failed()) return false;
        giant->explosionTemplate = FindTemplate(r, templates.blasts, "blast", blast);
        giant->boneEff = point("BoneEff", at);
    } else if (auto* wizard = go.GetComponent<Wizard>()) {
        const std::string blast = r.String(rec, "blast");
        const bf::Vec2 at = TroopContent::ReadPoint(r, rec, "magic");
        wizard->evocationDuration = r.Float(rec, "evocationDuration");
        if (r.Failed()) return false;
        wizard->explosionTemplate = FindTemplate(r, templates.blasts, "blast", blast);
        bf::GameObject* magic = point("Magic", at);
        wizard->magic = magic;
        bf::GameObject* glow = scene.CreateGameObject("MagicFX", &magic->transform());
        glow->transform().localPosition = {0.0f, 0.6f};
        bf::ParticleSystem* fx = Sparks(*glow, 28.0f, 0.35f, 0.12f, Hex(0xe0c4ff), Hex(0x8a4fd8).WithAlpha(0.0f));
        // Overrides the Local space set by Sparks: sparks already emitted stay where they are
        // while the wizard moves on.
        fx->space = bf::SimulationSpace::World;
        wizard->magicFX = fx;
        // The summoned soldier must be on the wizard's own side, so each side has its own
        // template. It has to exist before the wizard is equipped, otherwise the unit is refused.
        wizard->soldierTemplate = isPlayer ? templates.playerSummon : templates.enemySummon;
        if (!wizard->soldierTemplate) r.Fail("summon", "a wizard needs the summoned soldier's template");
    } else if (auto* healer = go.GetComponent<Healer>()) {
        healer->healDuration = r.Float(rec, "healDuration");
    }
    // Covers the failures not checked above: an unknown template name, the missing summon template
    // and the healer's duration.
    return !r.Failed();
}

// Writes the four values straight into the components and checks the reader only afterwards. When
// it returns false some of them may already be overwritten, so the object should not be used then.
bool TroopContent::ApplySummonStats(bf::ContentReader r, const nlohmann::json& stats, bf::GameObject& go) {
    auto* unit = go.GetComponent<CharacterController2D>();
    auto* health = go.GetComponent<Health>();
    if (!unit || !health) return false;
    health->healthPoints = r.Float(stats, "health");
    unit->damage = r.Float(stats, "damage");
    unit->movementSpeed = r.Float(stats, "movementSpeed");
    unit->attackSpeed = r.Float(stats, "attackSpeed");
    return !r.Failed();
}

// Accepts exactly two numbers, whole or fractional: [1, 0.5] gives {1, 0.5}. The {} returned on
// failure looks like an ordinary point, so the caller has to ask r.Failed() before trusting it.
bf::Vec2 TroopContent::ReadPoint(bf::ContentReader& r, const nlohmann::json& rec, const std::string& field) {
    const nlohmann::json& a = r.Array(rec, field);
    if (r.Failed()) return {};
    // The size is tested first because indexing a const JSON array past its end is undefined.
    if (a.size() != 2 || !a[0].is_number() || !a[1].is_number()) {
        r.Fail(field, "expected [x, y]");
        return {};
    }
    return {a[0].get<float>(), a[1].get<float>()};
}

// Reads exactly three numbers in file order. Their meaning belongs to the caller, who describes it
// in expected for the error message. out is written only on success, so a default put there
// beforehand survives a bad field.
bool TroopContent::ReadBox(bf::ContentReader& r, const nlohmann::json& rec, const std::string& field,
                           const std::string& expected, std::array<float, 3>& out) {
    const nlohmann::json& a = r.Array(rec, field);
    if (r.Failed()) return false;
    if (a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number()) {
        r.Fail(field, "expected " + expected);
        return false;
    }
    out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    return true;
}

// Reads every field without stopping, so the caller must check r before passing the record on.
// BuildFigure uses only rig and body; characterClass, kind and sense are carried for the caller.
TroopContent::FigureRecord TroopContent::ReadFigureRecord(bf::ContentReader& r, const nlohmann::json& rec) {
    FigureRecord out;
    out.characterClass = r.Int(rec, "characterClass");
    out.kind = r.String(rec, "kind");
    out.rig = r.String(rec, "rig");
    out.body = ReadPoint(r, rec, "body");
    out.sense = ReadPoint(r, rec, "sense");
    return out;
}

// Builds the common base of a unit as a template: the body and capsule sit on the root, the
// skeleton and its renderer on the child Figure. Keeping the figure apart lets it be scaled
// without changing the collider. The pointers in the result save the caller from looking the parts
// up again.
TroopContent::Figure TroopContent::BuildFigure(bf::Engine& engine, const std::string& name, const std::string& tag,
                                               int layer, const FigureRecord& rec, const std::string& skin) {
    Figure out;
    out.go = engine.CreateTemplate(name);
    out.go->tag = tag;
    out.go->layer = layer;
    // A kinematic body is moved by code; gravity and collisions do not push it.
    out.rigidbody = out.go->AddComponent<bf::Rigidbody2D>(bf::RigidbodyType2D::Kinematic);
    out.rigidbody->SetFixedRotation(true);
    // The offset of half the height puts the feet at the object's origin: a body of [0.8, 1.8] is
    // centred at 0.9 and reaches from 0 to 1.8.
    out.capsule = out.go->AddComponent<bf::CapsuleCollider2D>(rec.body, bf::CapsuleDirection2D::Vertical,
                                                              bf::Vec2{0.0f, rec.body.y * 0.5f});
    out.figure = engine.TemplateScene().CreateGameObject("Figure", &out.go->transform());
    out.skeleton = out.figure->AddComponent<bf::SkeletonAnimation>(rec.rig, skin);
    // 100 is also the order SetOrder gives back to a unit leaving its area, so the two numbers
    // have to agree.
    out.figure->AddComponent<bf::SkeletonRenderer>()->sortingOrder = 100;
    return out;
}

// A cloud of dust at the feet that starts by itself when the object awakes. Each of its 12
// particles doubles in size while it fades out, and all are gone within about 0.7 s.
bf::ParticleSystem* TroopContent::SpawnPuff(bf::Scene& scene, bf::GameObject& owner) {
    bf::GameObject* puff = scene.CreateGameObject("SpawnPuff", &owner.transform());
    puff->transform().localPosition = {0.0f, 0.25f};
    auto* fx = puff->AddComponent<bf::ParticleSystem>();
    fx->ownRandom = true;  // for the eye only: the battle plays out the same with or without it
    fx->playOnAwake = true;
    fx->looping = false;
    fx->duration = 0.1f;
    fx->burstCount = 12;
    fx->ratePerSecond = 0.0f;
    fx->emitRadius = 0.3f;
    fx->startSize = 0.45f;
    fx->endSize = 0.9f;
    fx->speedMin = 0.4f;
    fx->speedMax = 1.4f;
    fx->direction = 90.0f;
    fx->spread = 200.0f;
    fx->lifetimeMin = 0.35f;
    fx->lifetimeMax = 0.6f;
    // Positive gravity lifts the dust gently instead of pulling it down.
    fx->gravity = {0.0f, 0.6f};
    fx->startColor = bf::Color::Hex(0xe8e0cc, 0.8f);
    fx->endColor = bf::Color::Hex(0xe8e0cc, 0.0f);
    fx->sortingLayer = "Effects";
    return fx;
}

// Green sparks rising from the unit in a narrow fan. The burst of 8 and 16 per second over 0.5 s
// make about 16 in all, the last of them gone by 1.3 s. The caller gets the system back to play it
// on a heal.
bf::ParticleSystem* TroopContent::HealGlow(bf::Scene& scene, bf::GameObject& owner) {
    bf::GameObject* glow = scene.CreateGameObject("HealGlow", &owner.transform());
    glow->transform().localPosition = {0.0f, 0.5f};
    auto* fx = glow->AddComponent<bf::ParticleSystem>();
    // Its own random numbers keep this effect from shifting the battle's sequence, as with the
    // spawn puff.
    fx->ownRandom = true;
    fx->looping = false;
    fx->duration = 0.5f;
    fx->burstCount = 8;
    fx->ratePerSecond = 16.0f;
    fx->emitRadius = 0.35f;
    fx->startSize = 0.16f;
    fx->endSize = 0.04f;
    fx->speedMin = 0.6f;
    fx->speedMax = 1.2f;
    fx->direction = 90.0f;
    fx->spread = 40.0f;
    fx->lifetimeMin = 0.5f;
    fx->lifetimeMax = 0.8f;
    fx->startColor = bf::Color::Hex(0xb8ffb0, 0.95f);
    fx->endColor = bf::Color::Hex(0xf0fff0, 0.0f);
    fx->sortingLayer = "Effects";
    return fx;
}

// Six drops from 1 unit above the owner's origin, pulled down by gravity. The colour is the
// caller's, so different kinds of unit can bleed differently.
bf::ParticleSystem* TroopContent::BloodBurst(bf::Scene& scene, bf::GameObject& owner, bf::Color color) {
    bf::GameObject* blood = scene.CreateGameObject("Blood", &owner.transform());
    blood->transform().localPosition = {0.0f, 1.0f};
    auto* fx = blood->AddComponent<bf::ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.2f;
    fx->burstCount = 6;
    fx->ratePerSecond = 0.0f;
    fx->startSize = 0.12f;
    fx->speedMin = 0.8f;
    fx->speedMax = 2.0f;
    // Equal limits make all the drops vanish together, 0.4 s after they appear.
    fx->lifetimeMin = fx->lifetimeMax = 0.4f;
    fx->gravity = {0.0f, -6.0f};
    fx->startColor = color;
    fx->sortingLayer = "Effects";
    return fx;
}

// Fills only the three layers named here; weapon, troop, statue and border must be set elsewhere
// before SetupLayers. The caller checks r.
void TroopContent::ReadLayers(bf::ContentReader& r, const nlohmann::json& layers, Layers& out) {
    out.ore = r.Int(layers, "ore");
    out.projectile = r.Int(layers, "projectile");
    out.blast = r.Int(layers, "blast");
}

// Decides who can touch whom: ore meets only weapons, while projectiles and blasts meet only
// troops and statues. Without a physics service it does nothing.
void TroopContent::SetupLayers(bf::Engine& engine, const Layers& l) {
    auto* physics = engine.GetService<bf::PhysicsWorld>();
    if (!physics) return;
    for (int own : {l.ore, l.projectile, l.blast}) {
        // The clearing has to come before the pairs below, or it would wipe them out. It covers
        // all 32 layers, so no other layer may share a number with one of these three, or it would
        // lose its own pairs. The border is not cleared; it only gains the troop pair.
        for (int other = 0; other < 32; ++other) physics->SetLayerCollision(own, other, false);
    }
    physics->SetLayerCollision(l.ore, l.weapon, true);
    physics->SetLayerCollision(l.border, l.troop, true);
    physics->SetLayerCollision(l.projectile, l.troop, true);
    physics->SetLayerCollision(l.projectile, l.statue, true);
    physics->SetLayerCollision(l.blast, l.troop, true);
    physics->SetLayerCollision(l.blast, l.statue, true);
}

// Builds a deposit directly in the given scene, not as a template. An amount of zero or less is
// refused before anything is created, since such a deposit would be empty from the start.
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
    // The trigger reaches from the ground to 1.2 and 1.1 to each side, a little beyond the rock's
    // 0.95. The slots at 1.3 lie just outside it.
    go->AddComponent<bf::BoxCollider2D>(bf::Vec2{2.2f, 1.2f}, bf::Vec2{0.0f, 0.6f})->isTrigger = true;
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
    // Starts hidden; GoldOre reaches it through ore2. As a child of the picture it disappears
    // together with it.
    worn->SetActive(false);
    ore->ore2 = worn;

    // The rubble is a sibling of the picture, not its child, so it stays when the picture
    // vanishes. It is there from the start, one order below the rock.
    bf::GameObject* rubble = scene.CreateGameObject("Rubble", &go->transform());
    auto* rubbleShapes = rubble->AddComponent<bf::ShapeRenderer>();
    rubbleShapes->sortingOrder = 49;
    DrawRubble(*rubbleShapes);

    bf::GameObject* left = scene.CreateGameObject("LeftSlot", &go->transform());
    left->transform().localPosition = {-1.3f, 0.0f};
    bf::GameObject* right = scene.CreateGameObject("RightSlot", &go->transform());
    right->transform().localPosition = {1.3f, 0.0f};
    ore->leftSlot = left;
    ore->rightSlot = right;

    // Chips that fly up from the rock and fall back quickly; they fade from gold to the colour of
    // stone.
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

// Adds the gold bag, the boost effects and the floating gold label, and hands each to the Miner.
// Units without a Miner are left as they are, so it can be called for any unit.
void TroopContent::DressMiner(bf::Scene& scene, bf::GameObject& go, bf::GameObject& figure, float bodyHeight) {
    auto* miner = go.GetComponent<Miner>();
    if (!miner) return;
    // The bag rides on the figure's back, so it shrinks with the figure on the far lanes.
    bf::GameObject* bag = scene.CreateGameObject("GoldBag", &figure.transform());
    bag->transform().localPosition = {-0.3f, 0.95f};
    auto* sack = bag->AddComponent<bf::ShapeRenderer>();
    // One below the figure's 100, so the bag is drawn behind the body.
    sack->sortingOrder = 99;
    sack->Add(bf::Shape::Ellipse({0.0f, 0.0f}, {0.24f, 0.28f}, Hex(0x5a3f1e)));
    sack->Add(bf::Shape::Ellipse({0.0f, 0.0f}, {0.2f, 0.24f}, Hex(0x9c7440)));
    AddNugget(*sack, {-0.07f, 0.24f}, 0.08f);
    AddNugget(*sack, {0.08f, 0.27f}, 0.07f);
    // The band goes in after the nuggets and crosses their lower part, so they seem to stick out
    // of the bag's mouth.
    sack->Add(bf::Shape::Rect({0.0f, 0.2f}, {0.3f, 0.05f}, Hex(0x5a3f1e)));
    miner->goldBag = bag;

    // The mining boost: sparks around the figure and a glow at its feet while it lasts.
    bf::GameObject* sparks = scene.CreateGameObject("SpeedFX", &figure.transform());
    sparks->transform().localPosition = {0.0f, 0.9f};
    miner->speedFX = Sparks(*sparks, 18.0f, 0.45f, 0.1f, Hex(0xffe27a), Hex(0xffb000).WithAlpha(0.0f));
    bf::GameObject* glow = scene.CreateGameObject("SpeedBuffFX", &figure.transform());
    bf::ParticleSystem* ring =
        Sparks(*glow, 10.0f, 0.35f, 0.18f, Hex(0xfff0b0).WithAlpha(0.7f), Hex(0xfff0b0).WithAlpha(0.0f));
    // Sparks sets speedMin to 0.3 as well, so these all drift at exactly 0.3, in a narrower fan.
    ring->speedMax = 0.3f;
    ring->spread = 40.0f;
    miner->speedBuffFX = ring;

    // The label hangs from the unit, not the figure, so it keeps its size when the figure shrinks.
    // It floats 0.6 above the body: at 2.4 for a height of 1.8.
    bf::GameObject* canvasObject = scene.CreateGameObject("GoldCanvas", &go.transform());
    canvasObject->transform().localPosition = {0.0f, bodyHeight + 0.6f};
    bf::RectTransform::Of(*canvasObject).sizeDelta = {3.0f, 1.0f};
    auto* canvas = canvasObject->AddComponent<bf::Canvas>();
    canvas->renderMode = bf::CanvasRenderMode::WorldSpace;
    // One pixel is one world unit here, so the sizes below are in units: a label 3 wide and 1 high
    // with letters of 0.6.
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

// A thin upright trigger, 0.3 wide, that reaches from 3.45 below the object to 4.05 above it. It
// notices troops only through the border and troop pair that SetupLayers turns on.
void TroopContent::BuildBorderLine(bf::GameObject& border, const Layers& layers) {
    border.layer = layers.border;
    border.AddComponent<bf::BoxCollider2D>(bf::Vec2{0.3f, 7.5f}, bf::Vec2{0.0f, 0.3f})->isTrigger = true;
}

// Builds a bar at the given height over the owner and returns its root. fillImage receives the
// coloured part, whose fill the holder changes as health changes.
bf::GameObject* TroopContent::HealthBar(bf::Scene& scene, bf::GameObject& owner, float height, bf::Vec2 size,
                                        bf::Color fill, bf::Ref<bf::Image>& fillImage) {
    bf::GameObject* bar = scene.CreateGameObject("HealthBar", &owner.transform());
    bar->transform().localPosition = {0.0f, height};
    bf::RectTransform::Of(*bar).sizeDelta = size;
    auto* canvas = bar->AddComponent<bf::Canvas>();
    canvas->renderMode = bf::CanvasRenderMode::WorldSpace;
    // size is in pixels, 100 to a world unit: [100, 12] makes a bar 1 unit wide and 0.12 high.
    canvas->worldUnitsPerPixel = 0.01f;
    bf::GameObject* back = scene.CreateGameObject("Back", &bar->transform());
    bf::RectTransform::Of(*back).SetStretch();
    back->AddComponent<bf::Image>()->color = bf::Color::Hex(0x1a1a1a);
    bf::GameObject* front = scene.CreateGameObject("Fill", &bar->transform());
    // The margin of 3 pixels on each side leaves the dark back visible as a frame; for [100, 12]
    // the fill measures 94 by 6. A size of 6 pixels or less either way would leave no fill.
    bf::RectTransform::Of(*front).SetStretch(3.0f, 3.0f, 3.0f, 3.0f);
    auto* image = front->AddComponent<bf::Image>();
    image->color = fill;
    // Filled and Horizontal let the bar shorten sideways by its fill share, with no change to its
    // rectangle.
    image->type = bf::ImageType::Filled;
    image->fillMethod = bf::FillMethod::Horizontal;
    fillImage = image;
    return bar;
}
