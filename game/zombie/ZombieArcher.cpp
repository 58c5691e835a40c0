/*
 * Replaces the melee strike with a thrown projectile: the event of "attack" spawns a copy of the
 * template, which is given this zombie's damage and target. The rest of the blow cycle stays in
 * Zombie.
 */
#include "game/zombie/ZombieArcher.hpp"

#include "engine/anim/TrackEntry.hpp"
#include "game/battle/Projectile.hpp"
#include "game/core/GameSound.hpp"

void ZombieArcher::Awake() {
    // The base finds the controller, without which ThrowBone does nothing.
    Zombie::Awake();
    fightAnims = {"attack"};
    moveAnims = {"walk2"};
}

void ZombieArcher::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    if (entry.AnimationName() == "attack") ThrowBone();
}

void ZombieArcher::ThrowBone() {
    ZombieController2D* unit = zombieController2D.Get();
    const bf::GameObject* templ = projectileTemplate.Get();
    if (!unit || unit->isDead || !templ) return;
    bf::GameObject* t = unit->target.Get();
    // Thrown only at a target in reach; one that walked off is followed instead (OnBlowEnded).
    if (!t || !unit->TargetInReach()) return;
    GameSound::Play("archer_fire");
    const bf::Transform* from = shotPoint.Get();
    // Without a shot point the bone starts 1.2 above the zombie's own position.
    const bf::Vec2 at = from ? from->position() : transform().position() + bf::Vec2{0.0f, 1.2f};
    bf::GameObject* bone = engine().Instantiate(*templ, at);
    bone->transform().localRotation = 20.0f;
    if (auto* p = bone->GetComponent<Projectile>()) {
        p->damage = unit->damage;
        p->SetTarget(t);
        p->SetParent(nullptr);
    }
}
