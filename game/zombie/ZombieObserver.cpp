/*
 * Finds targets for the zombie it belongs to in two ways: a trigger entry can hand over a single
 * new target, and Query lists on demand what overlaps the area at that moment. The two filter
 * differently. The trigger checks tag, class and life itself, while Query leaves the choice to the
 * zombie's IsPrey.
 */
#include "game/zombie/ZombieObserver.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/core/GameConstant.hpp"

void ZombieObserver::Start() {
    if (!zombieController2D) zombieController2D = gameObject().GetComponentInParent<ZombieController2D>();
}

void ZombieObserver::OnTriggerEnter2D(bf::Collider2D& other) {
    ZombieController2D* zombie = zombieController2D.Get();
    if (!zombie || zombie->isDead) return;
    const bf::GameObject* current = zombie->target.Get();
    if (current && current != zombie->oppositeStatue.Get()) return;
    bf::GameObject& body = other.gameObject();
    if (body.tag != GameConstant::PLAYER_TROOPER_TAG) return;
    // A body with the trooper tag but no CharacterController2D skips these checks and can still
    // become the target.
    if (const auto* unit = body.GetComponent<CharacterController2D>()) {
        if (unit->characterClass == CharacterClass::Archer_Tower || unit->isDead) return;
    }
    if (zombie->IsTargetInHome(body.transform())) return;
    zombie->SetTarget(&body);
}

std::vector<bf::GameObject*> ZombieObserver::Query() {
    std::vector<bf::GameObject*> found;
    availableToAttack.clear();
    ZombieController2D* zombie = zombieController2D.Get();
    // When the reference is empty, as before Start, the owner is looked up for this call only and
    // not stored.
    if (!zombie) zombie = gameObject().GetComponentInParent<ZombieController2D>();
    auto* physics = engine().GetService<bf::PhysicsWorld>();
    const auto* area = GetComponent<bf::Collider2D>();
    if (!zombie || !physics || !area) return found;
    for (bf::Collider2D* c : physics->OverlapCollider(*area, filt)) {
        bf::GameObject& go = c->gameObject();
        if (&go == &zombie->gameObject() || !zombie->IsPrey(go)) continue;
        bool seen = false;
        // An object with two colliders in the area would come up twice; the search keeps its first
        // place in the order.
        for (const bf::GameObject* f : found) seen = seen || f == &go;
        if (seen) continue;
        found.push_back(&go);
        availableToAttack.emplace_back(&go);
    }
    return found;
}

void ZombieObserver::DetectNearByEnemies() {
    if (ZombieController2D* zombie = zombieController2D.Get()) zombie->DetectNearByEnemies();
}
