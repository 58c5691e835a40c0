/*
 * Tells a zombie what its reach area touches. The trigger callbacks start a fight or renew a
 * chase, while DetectTargetInRange and Reaches ask the physics world for the overlaps of that
 * moment. The controller uses the first to pick a target and the second to decide whether a blow
 * may start or land.
 */
#include "game/zombie/ZombieAttackRange.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Health.hpp"

void ZombieAttackRange::Start() {
    if (!zombieController2D) zombieController2D = gameObject().GetComponentInParent<ZombieController2D>();
}

void ZombieAttackRange::OnTriggerEnter2D(bf::Collider2D& other) {
    ZombieController2D* zombie = zombieController2D.Get();
    if (!zombie || zombie->isDead) return;
    const bf::GameObject* t = zombie->target.Get();
    if (!t || t == &other.gameObject()) zombie->Fight();
}

void ZombieAttackRange::OnTriggerExit2D(bf::Collider2D& other) {
    ZombieController2D* zombie = zombieController2D.Get();
    if (!zombie || zombie->isDead) return;
    bf::GameObject& body = other.gameObject();
    if (zombie->target.Get() != &body) return;
    const auto* h = body.GetComponent<Health>();
    const auto* unit = body.GetComponent<CharacterController2D>();
    if (h && h->healthPoints > 0.0f && unit && !unit->isDead && !zombie->IsTargetInHome(body.transform())) {
        // Setting the same body again restarts the walk. During a blow ChaseTarget returns early,
        // and OnBlowEnded checks the reach instead.
        zombie->SetTarget(&body);
    }
}

bool ZombieAttackRange::DetectTargetInRange() {
    results.clear();
    ZombieController2D* zombie = zombieController2D.Get();
    if (!zombie) zombie = gameObject().GetComponentInParent<ZombieController2D>();
    auto* physics = engine().GetService<bf::PhysicsWorld>();
    const auto* area = GetComponent<bf::Collider2D>();
    if (!zombie || !physics || !area || !gameObject().activeInHierarchy()) return false;
    for (bf::Collider2D* c : physics->OverlapCollider(*area, filt)) {
        bf::GameObject& go = c->gameObject();
        // The list ends with the chosen body, so after a hit it need not hold the whole overlap.
        results.emplace_back(&go);
        const auto* h = go.GetComponent<Health>();
        if (!h || h->healthPoints <= 0.0f || go.tag == zombie->gameObject().tag) continue;
        if (zombie->IsTargetInHome(go.transform())) continue;
        // Set directly, as SetTarget would start the chase itself; DetectNearByEnemies resets the
        // state and calls Fight once this returns true.
        zombie->target = &go;
        return true;
    }
    return false;
}

bool ZombieAttackRange::Reaches(const bf::GameObject& body) {
    auto* physics = engine().GetService<bf::PhysicsWorld>();
    const auto* area = GetComponent<bf::Collider2D>();
    if (!physics || !area || !gameObject().activeInHierarchy()) return false;
    for (const bf::Collider2D* c : physics->OverlapCollider(*area, filt)) {
        if (&c->gameObject() == &body) return true;
    }
    return false;
}

bool ZombieAttackRange::IsTargetInRange(bf::Vec2 point) const {
    const auto* area = GetComponent<bf::Collider2D>();
    return area && area->OverlapPoint(point);
}
