/*
 * Adds the survival side to a battle that is already built, from the zombies' content record.
 * Build checks the record, borrows the battle's layers, makes one template per zombie in the
 * template scene, then puts the fence and the wave director into the active scene. The battle must
 * come first, since its troop template, weapon and statue supply the layers and its player the
 * border. A failure is noted through the content reader and ends the build with null. Fence and
 * director stay inactive until their links are set.
 */
#include "game/zombie/ZombieLevelBuilder.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/Mover.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/TroopContent.hpp"
#include "game/core/GameConstant.hpp"
#include "game/zombie/ObjectFence.hpp"
#include "game/zombie/ZombieArcher.hpp"
#include "game/zombie/ZombieEnemyController.hpp"
#include "game/zombie/ZombieGiant.hpp"
#include "game/zombie/ZombieNormal.hpp"
#include "game/zombie/ZombieRun.hpp"
#include "game/zombie/ZombieSword.hpp"

namespace {

// The layers the zombie side shares with the battle it joins, read from what that battle built (its
// troops, their weapons, its statues), and the zombies' own sensing layer.
struct Layers {
    // BattleLayers fills troop, weapon and statue; Build reads sense from the content and checks
    // it.
    int troop = 0, weapon = 0, statue = 0, sense = 0;
    // One bit per layer: troop 8 and statue 10 would give 256 + 1024 = 1280.
    unsigned Targets() const { return (1u << troop) | (1u << statue); }
};

// Takes the first troop template that is set as the model for all of them and finds its weapon by
// the child name "Weapon". The results are written once everything has been found, and sense is
// left alone.
bool BattleLayers(GameController& gc, Layers& out) {
    PlayerController* player = gc.player.Get();
    bf::GameObject* statue = gc.playerStatue.Get();
    bf::GameObject* troop = nullptr;
    if (player) {
        for (const auto& t : player->troopTemplate) {
            if ((troop = t.Get())) break;
        }
    }
    bf::Transform* weapon = troop ? troop->transform().Find("Weapon") : nullptr;
    if (!statue || !weapon) return false;
    out.troop = troop->layer;
    out.weapon = weapon->gameObject().layer;
    out.statue = statue->layer;
    return true;
}

using AddZombieFn = Zombie* (*)(bf::GameObject&);
// Gives the kinds one common signature, so they fit into the table below. A new kind can be named
// in the content once it has an entry there.
template <class T>
Zombie* AddZombie(bf::GameObject& go) {
    return go.AddComponent<T>();
}
constexpr std::pair<const char*, AddZombieFn> kZombieKinds[] = {
    {"ZombieNormal", &AddZombie<ZombieNormal>}, {"ZombieRun", &AddZombie<ZombieRun>},
    {"ZombieSword", &AddZombie<ZombieSword>},   {"ZombieArcher", &AddZombie<ZombieArcher>},
    {"ZombieGiant", &AddZombie<ZombieGiant>},
};

bf::GameObject* Child(bf::Scene& scene, bf::GameObject& parent, const std::string& name, bf::Vec2 local) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().localPosition = local;
    return go;
}

// Class and kind are checked before any object is made, so a record refused for either leaves
// nothing behind in the template scene.
bf::GameObject* BuildZombieTemplate(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& rec,
                                    const Layers& layers, bf::GameObject* bone) {
    const TroopContent::FigureRecord figureRec = TroopContent::ReadFigureRecord(r, rec);
    std::array<float, 3> reach{};
    // The three numbers are the width, height and forward offset of the box that the attack range
    // and the weapon share.
    if (r.Failed() || !TroopContent::ReadBox(r, rec, "reach", "[width, height, offset]", reach)) return nullptr;
    const int cls = figureRec.characterClass;
    const bf::Vec2 body = figureRec.body;
    const bf::Vec2 sense = figureRec.sense;
    const auto characterClass = CharacterClassFromInt(cls);
    // Relies on the zombie classes being numbered in one run from Zombie_Archer to Zombie_Sword. A
    // valid class outside that run is refused too.
    if (!characterClass || cls < static_cast<int>(CharacterClass::Zombie_Archer) ||
        cls > static_cast<int>(CharacterClass::Zombie_Sword)) {
        r.Fail("characterClass", "not a zombie class number (11 to 15)");
        return nullptr;
    }
    const AddZombieFn addKind = TroopContent::FindKind(kZombieKinds, figureRec.kind);
    if (!addKind) {
        r.Fail("kind", "unknown zombie kind '" + figureRec.kind + "'");
        return nullptr;
    }
    bf::Scene& ts = engine.TemplateScene();
    const auto [go, rb, capsule, figure, skeleton] = TroopContent::BuildFigure(
        engine, "Zombie " + figureRec.kind, GameConstant::ENEMY_TROOPER_TAG, layers.troop, figureRec, "1");

    bf::GameObject* observer = Child(ts, *go, "Observer", {});
    observer->layer = layers.sense;
    // Shifted forward by 35% of its width: a box 10 wide is centred 3.5 ahead, so it sees 8.5 to
    // the front and 1.5 behind.
    auto* observerBox = observer->AddComponent<bf::BoxCollider2D>(sense, bf::Vec2{sense.x * 0.35f, 0.5f});
    observerBox->isTrigger = true;
    observer->AddComponent<ZombieObserver>()->filt = layers.Targets();

    bf::GameObject* range = Child(ts, *go, "AttackRange", {});
    range->layer = layers.sense;
    const bf::Vec2 reachSize{reach[0], reach[1]};
    // The same size and offset as the weapon box below; if they differed, a fight could start at a
    // distance the blow does not cover.
    auto* rangeBox = range->AddComponent<bf::BoxCollider2D>(reachSize, bf::Vec2{reach[2], 0.8f});
    rangeBox->isTrigger = true;
    range->AddComponent<ZombieAttackRange>()->filt = layers.Targets();

    bf::GameObject* weapon = Child(ts, *go, "Weapon", {});
    weapon->layer = layers.weapon;
    auto* weaponBox = weapon->AddComponent<bf::BoxCollider2D>(reachSize, bf::Vec2{reach[2], 0.8f});
    weaponBox->isTrigger = true;
    weapon->AddComponent<ZombieWeaponCollider>();
    weapon->SetActive(false);

    bf::ParticleSystem* bloodFx = TroopContent::BloodBurst(ts, *go, bf::Color::Hex(0x4a6a2a));  // dark, rotten

    auto* health = go->AddComponent<Health>();
    health->bloodEff = bloodFx;
    // The enemy side's red bar, as over the troops; wider over a giant.
    health->healthBar = TroopContent::HealthBar(ts, *go, body.y + 0.35f, {body.y > 2.2f ? 140.0f : 90.0f, 14.0f},
                                                bf::Color::Hex(0xe04c4c), health->image);
    auto* unit = go->AddComponent<ZombieController2D>();
    unit->characterClass = *characterClass;
    unit->observerCollider = observerBox;
    unit->attackRangeCollider = rangeBox;
    unit->weaponCollider = weaponBox;
    unit->bodyCollider = capsule;
    unit->mover = go->AddComponent<Mover>();
    Zombie* z = addKind(*go);
    z->skeleton = skeleton;
    // Linked both ways: the controller plays its clips through myZombie, and the kind gets back to
    // the controller through this.
    z->zombieController2D = unit;
    unit->myZombie = z;
    if (auto* archer = dynamic_cast<ZombieArcher*>(z)) {
        // The shot point is optional; without it shots get a point 0.3 ahead of the zombie's
        // origin and 1.5 above it.
        const bf::Vec2 shot =
            rec.contains("shotPoint") ? TroopContent::ReadPoint(r, rec, "shotPoint") : bf::Vec2{0.3f, 1.5f};
        if (r.Failed()) return nullptr;
        archer->shotPoint = &Child(ts, *go, "ShotPoint", shot)->transform();
        archer->projectileTemplate = bone;
    }
    return go;
}

// The fence passes for a player's troop by tag and layer, which puts it inside the Targets() mask;
// ZombieController2D tells it apart by its ObjectFence. It is returned inactive.
bf::GameObject* BuildFence(bf::Scene& scene, bf::GameObject& root, bf::ContentReader r, const nlohmann::json& rec,
                           int troopLayer) {
    const float x = r.Float(rec, "x"), y = r.Float(rec, "y");
    const float w = r.Float(rec, "width"), h = r.Float(rec, "height");
    const float baseHP = r.Float(rec, "baseHP");
    if (r.Failed()) return nullptr;
    bf::GameObject* go = Child(scene, root, "Fence", {x, y});
    go->SetActive(false);  // set up first, woken whole by the caller
    go->tag = GameConstant::PLAYER_TROOPER_TAG;
    go->layer = troopLayer;
    auto* box = go->AddComponent<bf::BoxCollider2D>(bf::Vec2{w, h}, bf::Vec2{0.0f, 0.0f});
    bf::GameObject* back = Child(scene, *go, "Back", {});
    auto* backSk = back->AddComponent<bf::SkeletonAnimation>("zombie_fence_back");
    // Back at 60 and front at 400: whatever is sorted between the two is drawn as standing within
    // the fence.
    back->AddComponent<bf::SkeletonRenderer>()->sortingOrder = 60;
    bf::GameObject* front = Child(scene, *go, "Front", {});
    auto* frontSk = front->AddComponent<bf::SkeletonAnimation>("zombie_fence_front");
    front->AddComponent<bf::SkeletonRenderer>()->sortingOrder = 400;
    auto* health = go->AddComponent<Health>();
    health->healthPoints = baseHP;
    // A hit throws splinters off the planks and shows the fence's bar for a moment, over the middle of the
    // stakes where the counters do not cover it: the player's green.
    bf::GameObject* splinters = scene.CreateGameObject("Splinters", &go->transform());
    splinters->transform().localPosition = {0.0f, 0.5f};
    auto* splinterFx = splinters->AddComponent<bf::ParticleSystem>();
    // One burst and no stream: with a rate of 0 just the 8 pieces fly, and the last is gone 0.5 s
    // after it was thrown.
    splinterFx->looping = false;
    splinterFx->duration = 0.15f;
    splinterFx->burstCount = 8;
    splinterFx->ratePerSecond = 0.0f;
    splinterFx->startSize = 0.1f;
    splinterFx->speedMin = 1.0f;
    splinterFx->speedMax = 2.6f;
    splinterFx->lifetimeMin = 0.3f;
    splinterFx->lifetimeMax = 0.5f;
    splinterFx->gravity = {0.0f, -8.0f};
    splinterFx->startColor = bf::Color::Hex(0xc08a4a);  // fresh-cut wood
    splinterFx->sortingLayer = "Effects";
    health->bloodEff = splinterFx;
    health->healthBar =
        TroopContent::HealthBar(scene, *go, 1.2f, {180.0f, 18.0f}, bf::Color::Hex(0x58c04a), health->image);
    auto* fence = go->AddComponent<ObjectFence>();
    fence->baseHP = baseHP;
    fence->myCollider = box;
    fence->front = frontSk;
    fence->back = backSk;
    return go;
}

}  // namespace

// The templates are finished before anything enters the active scene, so a bad zombie record
// leaves no half-built fence or army in the level.
ZombieEnemyController* ZombieLevelBuilder::Build(bf::Engine& engine, GameController& gc, const nlohmann::json& zombies,
                                                 bf::ContentError& error) {
    bf::ContentReader r(error, std::string(ZOMBIES_PATH) + ".json");
    const nlohmann::json& layers = r.Object(zombies, "layers");
    const nlohmann::json& list = r.Array(zombies, "zombies");
    const bf::Vec2 home = TroopContent::ReadPoint(r, zombies, "home");
    const nlohmann::json& fenceRec = r.Object(zombies, "fence");
    if (r.Failed()) return nullptr;
    Layers l;
    l.sense = r.Nested("layers").Int(layers, "sense");
    if (r.Failed()) return nullptr;
    // Layers are the bits of a 32-bit mask, so 31 is the highest.
    if (l.sense < 0 || l.sense > 31) {
        r.Nested("layers").Fail("sense", "expected a layer 0 to 31");
        return nullptr;
    }
    if (!BattleLayers(gc, l)) {
        r.Fail("zombies", "the battle has no troop template or statue to meet");
        return nullptr;
    }
    if (auto* physics = engine.GetService<bf::PhysicsWorld>()) {
        // Clears the whole row first, the sensing layer against itself included, so that observers
        // and attack ranges do not set each other off. The two layers worth sensing are opened
        // after that; in the other order the loop would close them again.
        for (int other = 0; other < 32; ++other) physics->SetLayerCollision(l.sense, other, false);
        // Zombies are built on the troop layer too, so the layer alone does not tell friend from
        // prey; IsPrey looks at the unit itself.
        physics->SetLayerCollision(l.sense, l.troop, true);
        physics->SetLayerCollision(l.sense, l.statue, true);
    }
    // Looked up once by name and shared by the archer templates.
    bf::GameObject* bone = engine.TemplateScene().Find("Projectile bone");
    std::vector<bf::GameObject*> templates;
    for (std::size_t i = 0; i < list.size(); ++i) {
        bf::GameObject* t =
            BuildZombieTemplate(engine, r.Nested("zombies[" + std::to_string(i) + "]"), list[i], l, bone);
        if (!t) return nullptr;
        templates.push_back(t);
    }
    // SpawnZombie falls back on the first template when no class matches, so the list must not be
    // empty.
    if (templates.empty()) {
        r.Fail("zombies", "needs at least one zombie");
        return nullptr;
    }
    // The parent of the GameController serves as level root, which places the fence and the army
    // beside it.
    bf::Transform* rootT = gc.transform().parent();
    if (!rootT) {
        r.Fail("zombies", "the battle has no level root");
        return nullptr;
    }
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject& root = rootT->gameObject();
    bf::GameObject* fence = BuildFence(scene, root, r.Nested("fence"), fenceRec, l.troop);
    if (!fence) return nullptr;
    bf::GameObject* army = Child(scene, root, "ZombieArmy", {});
    army->SetActive(false);  // set up first, woken whole
    auto* director = army->AddComponent<ZombieEnemyController>();
    for (bf::GameObject* t : templates) director->zombieTemplates.emplace_back(t);
    // SpawnZombie takes just the x from this object; the y comes from the lane.
    director->homePos = Child(scene, *army, "Home", home);
    director->oppositeStatue = gc.playerStatue.Get();
    if (PlayerController* p = gc.player.Get()) {
        // Zombies copy the border's position in their Start, and IsTargetInHome measures against
        // it.
        director->oppositeBorder = p->border.Get();
        director->playerController = p;
    }
    // The survival side has no statue of its own.
    if (bf::GameObject* s = gc.enemyStatue.Get()) s->SetActive(false);
    // Waking comes after the links above because the director's Awake searches the scene for a
    // player when none is set.
    army->SetActive(true);
    fence->SetActive(true);
    return director;
}
