#include "game/battle/BattleLevelBuilder.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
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
#include "game/battle/BloodDead.hpp"
#include "game/battle/Border.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/CoinText.hpp"
#include "game/battle/DamageText.hpp"
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Giant.hpp"
#include "game/battle/Healer.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/ItemStore.hpp"
#include "game/battle/MapHazardBuilder.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/Mover.hpp"
#include "game/battle/ObservationArea.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/Spear.hpp"
#include "game/battle/Statue.hpp"
#include "game/battle/Swordman.hpp"
#include "game/battle/TroopContent.hpp"
#include "game/battle/WeaponCollider.hpp"
#include "game/battle/Wizard.hpp"
#include "game/core/GameConstant.hpp"

namespace {

// The physics layer numbers of one battle. The defaults are overwritten from the layout before
// use. The nested parts hold copies of four of them, without the observer layer, for the
// TroopContent helpers.
struct Layers {
    int troop = 8, observer = 9, weapon = 10, statue = 11, border = 12;
    TroopContent::Layers parts;
};

bf::Vec2 ReadPoint(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return TroopContent::ReadPoint(r, obj, field);
}

// Sets which layers may touch. Without a physics service it does nothing, and the battle is still
// built.
void SetupLayers(bf::Engine& engine, const Layers& l) {
    auto* physics = engine.GetService<bf::PhysicsWorld>();
    if (!physics) return;
    // Closes each of the five layers against all 32 before the few wanted pairs are opened below.
    // The order matters: run afterwards, this loop would wipe those openings. With the default
    // numbers, troop layer 8 no longer meets itself, so units do not block one another.
    for (int own : {l.troop, l.observer, l.weapon, l.statue, l.border}) {
        for (int other = 0; other < 32; ++other) physics->SetLayerCollision(own, other, false);
    }
    // Sensing areas and weapons see bodies and statues; draw-order areas (default layer) see bodies.
    physics->SetLayerCollision(l.observer, l.troop, true);
    physics->SetLayerCollision(l.observer, l.statue, true);
    physics->SetLayerCollision(l.weapon, l.troop, true);
    physics->SetLayerCollision(l.weapon, l.statue, true);
    physics->SetLayerCollision(0, l.troop, true);
}

// Parents the object first and then places it in world space, so callers pass field coordinates
// and not offsets. A statue's figure, for example, gets the same point as the statue and so sits
// exactly on it.
bf::GameObject* Child(bf::Scene& scene, bf::GameObject& parent, const std::string& name, bf::Vec2 worldPos) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().SetPosition(worldPos);
    return go;
}

// The pool a dying unit leaves: a flat dark-red splash in one of a few tints, under the figures.
bf::GameObject* BloodPoolTemplate(bf::Engine& engine) {
    bf::GameObject* go = engine.CreateTemplate("BloodDead");
    auto* shapes = go->AddComponent<bf::ShapeRenderer>();
    shapes->sortingOrder = 10;
    shapes->shapes.push_back(bf::Shape::Ellipse({0.0f, 0.0f}, {0.55f, 0.16f}, bf::Color::Hex(0x8a0c0c)));
    shapes->shapes.push_back(bf::Shape::Ellipse({0.35f, 0.05f}, {0.22f, 0.08f}, bf::Color::Hex(0x8a0c0c)));
    shapes->shapes.push_back(bf::Shape::Ellipse({-0.4f, -0.04f}, {0.18f, 0.06f}, bf::Color::Hex(0x8a0c0c)));
    auto* pool = go->AddComponent<BloodDead>();
    pool->spriteRenderer = shapes;
    pool->sprites = {bf::Color(1.0f, 1.0f, 1.0f, 0.9f), bf::Color(0.8f, 0.7f, 0.7f, 0.9f),
                     bf::Color(1.0f, 0.85f, 0.85f, 0.8f)};
    return go;
}

// A number floating over the field: a small world-space canvas holding one bold, outlined text.
bf::Text* FloatingTextTemplate(bf::Engine& engine, const char* name, float fontSize, bf::Color color,
                               bf::Color outline) {
    // The canvas object is the template's root and the text is its child. The text is returned
    // because callers must fill references to it; they reach the root through the text's parent.
    bf::GameObject* go = engine.CreateTemplate(name);
    // The box grows with the font. Size 40 gives 160 by 50 pixels, which at 0.01 world units per
    // pixel is 1.6 by 0.5 units on the field.
    bf::RectTransform::Of(*go).sizeDelta = {4.0f * fontSize, 1.25f * fontSize};
    auto* canvas = go->AddComponent<bf::Canvas>();
    canvas->renderMode = bf::CanvasRenderMode::WorldSpace;
    canvas->worldUnitsPerPixel = 0.01f;
    canvas->sortOrder = 5;
    bf::GameObject* label = engine.TemplateScene().CreateGameObject("Text", &go->transform());
    bf::RectTransform::Of(*label).SetStretch();
    auto* text = label->AddComponent<bf::Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    text->outlineWidth = 3.0f;
    text->outlineColor = outline;
    return text;
}

// The number that rises from a hit.
bf::GameObject* DamageTextTemplate(bf::Engine& engine) {
    bf::Text* text =
        FloatingTextTemplate(engine, "DamageText", 40.0f, bf::Color::Hex(0xfff2e0), bf::Color::Hex(0x6a0000));
    bf::GameObject& go = text->gameObject().transform().parent()->gameObject();
    go.AddComponent<DamageText>()->text = text;
    return &go;
}

// The gold a statue is handed at once: a spawner beside it, on the field's side, making "+N" coin texts where
// the miners' deliveries show theirs (over the statue they would run into the purse at the top of the view and
// under the battle's quest hint).
void AddCoinTextSpawner(bf::Engine& engine, bf::GameObject& statueObject, bool isPlayer) {
    // Runs once for each statue, so each side has a coin text template of its own.
    bf::Text* text =
        FloatingTextTemplate(engine, "CoinText", 64.0f, bf::Color::Hex(0xffd54a), bf::Color::Hex(0x5a3a00));
    bf::GameObject& templ = text->gameObject().transform().parent()->gameObject();
    auto* coin = templ.AddComponent<CoinText>();
    coin->coinText = text;
    coin->prefix = "+";
    const bf::Vec2 at = statueObject.transform().position();
    bf::GameObject* go = statueObject.scene().CreateGameObject("TextSpawner", &statueObject.transform());
    // The sign turns the offset towards the middle of the field. A player statue at x = -10 puts
    // its spawner at -7.8, an enemy statue at x = 10 puts it at 7.8.
    go->transform().SetPosition({at.x + (isPlayer ? 2.2f : -2.2f), at.y + 2.4f});
    auto* spawner = go->AddComponent<TextSpawner>();
    spawner->coinTextTemplate = &templ;
    if (auto* statue = statueObject.GetComponent<Statue>()) statue->textSpawner = spawner;
}

// Builds one side's statue with its collider, figure, health bar and breaking effects. All numbers
// are read before the first object is made, so a faulty record returns null and leaves nothing in
// the scene.
bf::GameObject* BuildStatue(bf::Scene& scene, bf::GameObject& army, bool isPlayer, bf::ContentReader r,
                            const nlohmann::json& rec, const Layers& l) {
    const float x = r.Float(rec, "x"), y = r.Float(rec, "y");
    const float w = r.Float(rec, "width"), h = r.Float(rec, "height");
    const float hp = r.Float(rec, "health");
    if (r.Failed()) return nullptr;
    bf::GameObject* go = Child(scene, army, isPlayer ? "PlayerStatue" : "EnemyStatue", {x, y});
    go->tag = isPlayer ? GameConstant::PLAYER_TROOPER_TAG : GameConstant::ENEMY_TROOPER_TAG;
    go->layer = l.statue;
    // Shifting the box up by half its height puts its lower edge on the statue's position. A
    // height of 4 at y = -1 covers -1 to 3.
    go->AddComponent<bf::BoxCollider2D>(bf::Vec2{w, h}, bf::Vec2{0.0f, h * 0.5f});
    bf::GameObject* figure = Child(scene, *go, "Figure", {x, y});
    auto* skeleton = figure->AddComponent<bf::SkeletonAnimation>("statue", isPlayer ? "player" : "enemy");
    figure->AddComponent<bf::SkeletonRenderer>();
    auto* statue = go->AddComponent<Statue>();
    statue->isPlayer = isPlayer;
    // The statue and its health share this one skeleton, so both act on the same figure.
    statue->skeleton = skeleton;
    auto* health = go->AddComponent<Health>();
    health->healthPoints = hp;
    health->skeleton = skeleton;
    // Under the pedestal: over the statue it would sit behind the counters at the top of the view.
    health->healthBar =
        TroopContent::HealthBar(scene, *go, -0.45f, {260.0f, 30.0f},
                                isPlayer ? bf::Color::Hex(0x4c7fe0) : bf::Color::Hex(0xe04c4c), health->image);
    if (isPlayer) {
        // The passive income rises beside the player's statue from the height of its waist, so that while it
        // is read it stays under the counters and the night's countdown at the top; this canvas counts in
        // world units.
        bf::GameObject* gold = Child(scene, *go, "GoldCanvas", {x + w * 0.5f + 1.2f, y + h * 0.4f});
        bf::RectTransform::Of(*gold).sizeDelta = {4.0f, 1.2f};
        auto* canvas = gold->AddComponent<bf::Canvas>();
        canvas->renderMode = bf::CanvasRenderMode::WorldSpace;
        canvas->worldUnitsPerPixel = 1.0f;
        bf::GameObject* label = scene.CreateGameObject("GoldText", &gold->transform());
        bf::RectTransform::Of(*label).sizeDelta = {4.0f, 1.2f};
        auto* text = label->AddComponent<bf::Text>();
        // Sizes here follow the canvas scale of 1. On a canvas of 0.01 units per pixel, like the
        // floating texts, the same letters would need a font size of 55.
        text->fontSize = 0.55f;
        text->bold = true;
        text->outlineWidth = 0.05f;
        text->outlineColor = bf::Color::Hex(0x5a3a00);
        // Set for the player's side only; on the enemy's statue both gold references stay unset.
        statue->goldCanvas = gold;
        statue->goldText = text;
    }
    // Three effects stand one unit apart, at 1, 2 and 3 above the statue's foot. With no looping
    // and a rate of zero, the burst of five is all that each one emits.
    for (int i = 0; i < 3; ++i) {
        bf::GameObject* fx = Child(scene, *go, "Broken" + std::to_string(i), {x, y + 1.0f + i});
        auto* ps = fx->AddComponent<bf::ParticleSystem>();
        ps->looping = false;
        ps->burstCount = 5;
        ps->ratePerSecond = 0.0f;
        ps->startColor = bf::Color::Hex(0x8a8a8a);
        health->brokenEff.emplace_back(ps);
    }
    return go;
}

// The troop types a template may name in "kind", each adding its component with the formation priority.
using AddTroopFn = void (*)(bf::GameObject&, int);
// Gives each troop type a plain function with the same signature, so that the table below can hold
// them all. The type must have a priority field.
template <class T>
void AddTroop(bf::GameObject& go, int priority) {
    go.AddComponent<T>()->priority = priority;
}
// The names are matched against the record's "kind". A new troop type needs a row here, or
// BuildTroopTemplate refuses its records.
constexpr std::pair<const char*, AddTroopFn> kTroopKinds[] = {
    {"Swordman", &AddTroop<Swordman>}, {"Spear", &AddTroop<Spear>}, {"Archer", &AddTroop<Archer>},
    {"Wizard", &AddTroop<Wizard>},     {"Miner", &AddTroop<Miner>}, {"Giant", &AddTroop<Giant>},
    {"Healer", &AddTroop<Healer>},
};

bf::GameObject* BuildTroopTemplate(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& rec, bool isPlayer,
                                   const Layers& l, bf::GameObject* bloodPool, bf::GameObject* damageText,
                                   const TroopContent::Templates& parts) {
    const TroopContent::FigureRecord figureRec = TroopContent::ReadFigureRecord(r, rec);
    const int priority = r.Int(rec, "priority");
    const float attackRange = r.Float(rec, "attackRange");
    const float attackDuration = r.Float(rec, "attackDuration");
    std::array<float, 3> weaponBox{};
    if (r.Failed() || !TroopContent::ReadBox(r, rec, "weapon", "[width, height, reach]", weaponBox)) return nullptr;
    const std::string& kind = figureRec.kind;
    const bf::Vec2 body = figureRec.body;
    const auto characterClass = CharacterClassFromInt(figureRec.characterClass);
    if (!characterClass) {
        r.Fail("characterClass", "not a class number");
        return nullptr;
    }
    const AddTroopFn addTroop = TroopContent::FindKind(kTroopKinds, kind);
    if (!addTroop) {
        r.Fail("kind", "unknown troop type '" + kind + "'");
        return nullptr;
    }
    bf::Scene& ts = engine.TemplateScene();
    const auto [go, rb, capsule, figure, skeleton] = TroopContent::BuildFigure(
        engine, std::string(isPlayer ? "Player " : "Enemy ") + kind,
        isPlayer ? GameConstant::PLAYER_TROOPER_TAG : GameConstant::ENEMY_TROOPER_TAG, l.troop, figureRec, "default");

    bf::GameObject* observer = ts.CreateGameObject("Observer", &go->transform());
    observer->layer = l.observer;
    observer->AddComponent<bf::BoxCollider2D>(figureRec.sense, bf::Vec2{0.0f, 0.5f})->isTrigger = true;
    observer->AddComponent<ObservationArea>();

    bf::GameObject* weapon = ts.CreateGameObject("Weapon", &go->transform());
    weapon->layer = l.weapon;
    const auto [ww, wh, reach] = weaponBox;
    weapon->AddComponent<bf::BoxCollider2D>(bf::Vec2{ww, wh}, bf::Vec2{reach, 0.8f})->isTrigger = true;
    weapon->AddComponent<WeaponCollider>();
    weapon->SetActive(false);

    bf::ParticleSystem* bloodFx = TroopContent::BloodBurst(ts, *go, bf::Color::Hex(0xb01010));
    TroopContent::SpawnPuff(ts, *go);
    bf::ParticleSystem* healFx = TroopContent::HealGlow(ts, *go);

    auto* health = go->AddComponent<Health>();
    health->bloodEff = bloodFx;
    health->healFX = healFx;
    health->healthBar =
        TroopContent::HealthBar(ts, *go, body.y + 0.35f, {90.0f, 14.0f},
                                isPlayer ? bf::Color::Hex(0x58c04a) : bf::Color::Hex(0xe04c4c), health->image);
    health->bloodDeadTemplate = bloodPool;
    health->damageTextTemplate = damageText;
    auto* unit = go->AddComponent<CharacterController2D>();
    unit->characterClass = *characterClass;
    unit->isPlayerTrooper = isPlayer;
    unit->skeleton = skeleton;
    unit->observer = observer;
    unit->weapon = weapon;
    unit->attackRange = attackRange;
    unit->attackDuration = attackDuration;
    unit->m_rigidbody2D = rb;
    unit->mover = go->AddComponent<Mover>();
    health->characterController2D = unit;
    addTroop(*go, priority);
    // A miner's pick is told apart from the other weapons by its tag.
    if (kind == "Miner") {
        weapon->tag = GameConstant::PICK_AXE_TAG;
        TroopContent::DressMiner(ts, *go, *figure, body.y);
    }
    if (!TroopContent::Equip(ts, r, rec, *go, isPlayer, parts)) return nullptr;
    return go;
}

// A template because the two army controllers are separate types that share the field names used
// here. Returns null before creating anything when a point or number is at fault. The caller fills
// in the border's side and controller.
template <class Army>
Border* BuildAnchors(bf::Scene& scene, bf::GameObject& armyObject, Army& army, bf::ContentReader& r,
                     const nlohmann::json& rec, const Layers& l) {
    const bf::Vec2 home = ReadPoint(r, rec, "home");
    const bf::Vec2 defence = ReadPoint(r, rec, "defence");
    const float border = r.Float(rec, "border");
    if (r.Failed()) return nullptr;
    army.homePos = Child(scene, armyObject, "Home", home);
    army.defencePos = Child(scene, armyObject, "DefencePos", defence);
    // Only x comes from the record; the height is fixed at -1.5 for both sides.
    bf::GameObject* b = Child(scene, armyObject, "Border", {border, -1.5f});
    TroopContent::BuildBorderLine(*b, l.parts);
    army.border = b;
    return b->AddComponent<Border>();
}

}  // namespace

// Loads both records before building, so a file that cannot be loaded leaves the scene and the
// physics layers untouched.
GameController* BattleLevelBuilder::Build(bf::Engine& engine, const bf::Content& content, bf::ContentError& error) {
    auto layout = content.Load(LAYOUT_PATH, &error);
    if (!layout) return nullptr;
    auto troops = content.Load(TROOPS_PATH, &error);
    if (!troops) return nullptr;
    return Build(engine, *layout, *troops, error);
}

GameController* BattleLevelBuilder::Build(bf::Engine& engine, const nlohmann::json& layout,
                                          const nlohmann::json& troops, bf::ContentError& error) {
    bf::ContentReader r(error, std::string(LAYOUT_PATH) + ".json");
    Layers l;
    const nlohmann::json& layers = r.Object(layout, "layers");
    const nlohmann::json& game = r.Object(layout, "game");
    const nlohmann::json& playerRec = r.Object(layout, "player");
    const nlohmann::json& enemyRec = r.Object(layout, "enemy");
    // The four sections must exist before anything is changed. Faults inside them are found later,
    // by the checks further down.
    if (r.Failed()) return nullptr;
    {
        bf::ContentReader lr = r.Nested("layers");
        l.troop = lr.Int(layers, "troop");
        l.observer = lr.Int(layers, "observer");
        l.weapon = lr.Int(layers, "weapon");
        l.statue = lr.Int(layers, "statue");
        l.border = lr.Int(layers, "border");
        // Copied after the reads, so the parts carry the layout's numbers and not the defaults.
        l.parts.troop = l.troop;
        l.parts.weapon = l.weapon;
        l.parts.statue = l.statue;
        l.parts.border = l.border;
        TroopContent::ReadLayers(lr, layers, l.parts);
        if (lr.Failed()) return nullptr;
    }
    // This call must come first. It closes every pair of the five layers, and would undo whatever
    // the second call opens on them.
    SetupLayers(engine, l);
    TroopContent::SetupLayers(engine, l.parts);

    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* root = scene.CreateGameObject("Level");
    // Kept inactive while the objects are filled in and linked, so that no component starts with
    // references still missing.
    root->SetActive(false);

    bf::GameObject* gcObject = Child(scene, *root, "GameController", {});
    auto* gc = gcObject->AddComponent<GameController>();
    {
        // Faults in these numbers are not checked here; the test after the statues stops the build
        // for them.
        bf::ContentReader gr = r.Nested("game");
        gc->timeToAddCoin = gr.Float(game, "timeToAddCoin");
        gc->coinToAdd = gr.Int(game, "coinToAdd");
        gc->maxTroop = gr.Int(game, "maxTroop");
        gc->minY = gr.Float(game, "minY");
        gc->maxY = gr.Float(game, "maxY");
    }

    bf::GameObject* playerObject = Child(scene, *root, "PlayerArmy", {});
    auto* player = playerObject->AddComponent<PlayerController>();
    playerObject->AddComponent<ItemStore>()->playerController = player;
    auto* playerConfig = playerObject->AddComponent<DefencePositionConfig>();
    bf::GameObject* enemyObject = Child(scene, *root, "EnemyArmy", {});
    auto* enemy = enemyObject->AddComponent<EnemyController>();
    auto* enemyConfig = enemyObject->AddComponent<DefencePositionConfig>();
    enemyConfig->playerSide = false;

    bf::ContentReader pr = r.Nested("player");
    bf::ContentReader er = r.Nested("enemy");
    player->coins = pr.Float(playerRec, "coins");
    enemy->coins = er.Float(enemyRec, "coins");
    enemy->maxKeyDropable = er.Int(enemyRec, "maxKeyDropable");
    playerConfig->firstPos = ReadPoint(pr, playerRec, "firstPos");
    enemyConfig->firstPos = ReadPoint(er, enemyRec, "firstPos");
    // A null border means a fault was noted. The build carries on to the common check below, so
    // the result has to be tested before use.
    if (Border* b = BuildAnchors(scene, *playerObject, *player, pr, playerRec, l)) {
        b->isPlayerSide = true;
        b->playerController = player;
    }
    if (Border* b = BuildAnchors(scene, *enemyObject, *enemy, er, enemyRec, l)) {
        b->isPlayerSide = false;
        b->enemyController = enemy;
    }
    player->middleSpawnPos = Child(scene, *playerObject, "MiddleSpawn", ReadPoint(pr, playerRec, "middleSpawn"));
    bf::GameObject* playerStatue =
        BuildStatue(scene, *playerObject, true, pr.Nested("statue"), pr.Object(playerRec, "statue"), l);
    bf::GameObject* enemyStatue =
        BuildStatue(scene, *enemyObject, false, er.Nested("statue"), er.Object(enemyRec, "statue"), l);
    // Gathers the faults of the game, player and enemy sections at one point. Beyond it both
    // statues and both borders exist, which the links below rely on.
    if (r.Failed() || !playerStatue || !enemyStatue) {
        engine.Destroy(root);
        return nullptr;
    }
    // Each army is given the other's statue and border. This has to wait until both sides are
    // built.
    player->oppositeStatue = enemyStatue;
    player->oppositeBorder = enemy->border;
    enemy->oppositeStatue = playerStatue;
    enemy->oppositeBorder = player->border;
    {
        bf::GameObject* field = Child(scene, *root, "GoldOres", {});
        const nlohmann::json& ores = r.Array(layout, "ores");
        // Stops at the first faulty ore. The index becomes part of the field name, so a fault in
        // the third ore is reported under "ores[2]".
        for (std::size_t i = 0; i < ores.size() && !r.Failed(); ++i) {
            TroopContent::BuildOre(scene, *field, r.Nested("ores[" + std::to_string(i) + "]"), ores[i], l.parts);
        }
        if (r.Failed()) {
            engine.Destroy(root);
            return nullptr;
        }
    }
    gc->playerStatue = playerStatue;
    gc->enemyStatue = enemyStatue;
    gc->player = player;
    gc->enemy = enemy;
    if (!MapHazardBuilder::Build(scene, *root, r.Nested("map"), r.Object(layout, "map"))) {
        engine.Destroy(root);
        return nullptr;
    }

    // A second reader, so that faults from here on name the troops file and not the layout.
    bf::ContentReader tr(error, std::string(TROOPS_PATH) + ".json");
    const nlohmann::json& list = tr.Array(troops, "troops");
    if (tr.Failed()) {
        engine.Destroy(root);
        return nullptr;
    }
    // One pool and one damage text serve the troops of both sides. The statues take only the
    // damage text, as no blood pool is set on them.
    bf::GameObject* bloodPool = BloodPoolTemplate(engine);
    bf::GameObject* damageText = DamageTextTemplate(engine);
    // The health component can be used untested here, because BuildStatue adds one to every statue
    // it returns.
    playerStatue->GetComponent<Health>()->damageTextTemplate = damageText;
    enemyStatue->GetComponent<Health>()->damageTextTemplate = damageText;
    AddCoinTextSpawner(engine, *playerStatue, true);
    AddCoinTextSpawner(engine, *enemyStatue, false);
    TroopContent::Templates parts;
    // Must come before any troop template, since BuildTroopTemplate hands these parts on to Equip.
    bool partsBuilt = TroopContent::BuildSharedTemplates(engine, tr, troops, l.parts, parts);
    if (partsBuilt && troops.contains("summon")) {
        // The soldier a wizard summons: its own template and stats, on each side.
        bf::ContentReader sr = tr.Nested("summon");
        const nlohmann::json& summon = tr.Object(troops, "summon");
        if (!tr.Failed()) {
            // Both summons are stored in the parts ahead of the troop loop, so the templates built
            // there can refer to them.
            parts.playerSummon = BuildTroopTemplate(engine, sr, summon, true, l, bloodPool, damageText, parts);
            parts.enemySummon = BuildTroopTemplate(engine, sr, summon, false, l, bloodPool, damageText, parts);
        }
        // The order protects the dereferences: stats are applied only once both templates are
        // known to exist. Both sides get the same stats.
        partsBuilt =
            parts.playerSummon && parts.enemySummon &&
            TroopContent::ApplySummonStats(sr.Nested("stats"), sr.Object(summon, "stats"), *parts.playerSummon) &&
            TroopContent::ApplySummonStats(sr.Nested("stats"), sr.Object(summon, "stats"), *parts.enemySummon);
    }
    if (!partsBuilt || tr.Failed()) {
        engine.Destroy(root);
        return nullptr;
    }
    // Eleven slots, one for each type from 0 to 10. A type without a record keeps an empty slot,
    // so code that reads these lists must expect one.
    player->troopTemplate.resize(11);
    enemy->troopTemplates.resize(11);
    for (std::size_t i = 0; i < list.size(); ++i) {
        bf::ContentReader ir = tr.Nested("troops[" + std::to_string(i) + "]");
        const int type = ir.Int(list[i], "troopType");
        // The range is tested only if the number could be read, so the first fault keeps its
        // message. Type 10 passes and 11 is refused, which also keeps the indexing below inside
        // the eleven slots.
        if (!ir.Failed() && (type < 0 || type > 10)) ir.Fail("troopType", "expected 0 to 10");
        if (ir.Failed()) break;
        bf::GameObject* mine = BuildTroopTemplate(engine, ir, list[i], true, l, bloodPool, damageText, parts);
        bf::GameObject* theirs = BuildTroopTemplate(engine, ir, list[i], false, l, bloodPool, damageText, parts);
        // Leaves the loop only; the check after it destroys the root and returns null for the
        // fault noted.
        if (!mine || !theirs) break;
        // The type picks the slot, not the position in the list, so records may come in any order.
        // If two share a type, the later one replaces the earlier on both sides.
        player->troopTemplate[static_cast<std::size_t>(type)] = mine;
        enemy->troopTemplates[static_cast<std::size_t>(type)] = theirs;
    }
    if (tr.Failed()) {
        engine.Destroy(root);
        return nullptr;
    }
    // Done last, when the statues, armies and templates are all linked and no check is left that
    // could fail.
    root->SetActive(true);
    return gc;
}
