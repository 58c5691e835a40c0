/*
 * Picks one of two sets of clips for a walker, once, after the base start has run, and gives a
 * crawler its own reach and bar height.
 */
#include "game/zombie/ZombieNormal.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "game/battle/Health.hpp"
#include "game/zombie/ZombieAttackRange.hpp"

void ZombieNormal::Start() {
    Zombie::Start();
    // The upper bound is left out, so the draw is 0 or 1.
    crawling = engine().random().Range(0, 2) == 1;
    if (crawling) {
        fightAnims = {"lying_attack1"};
        moveAnims = {"lying_walk"};
        if (ZombieController2D* unit = zombieController2D.Get()) {
            if (auto* range = unit->MyAttackRangeCollider()) {
                if (auto* box = range->gameObject().GetComponent<bf::BoxCollider2D>()) {
                    box->offset = {0.7f, 0.2f};
                    box->size = {0.2f, 0.5f};
                }
            }
            unit->attackRange = 0.9f;
        }
        // Its bar comes down with it, just over its back, instead of floating where an upright head would be.
        if (Health* health = GetComponent<Health>()) {
            if (bf::GameObject* bar = health->healthBar.Get()) bar->transform().localPosition.y = CRAWLING_BAR_HEIGHT;
        }
    } else {
        fightAnims = {"attack2"};
        moveAnims = {"walk2"};
    }
    // A unit already moving at this point gets the chosen walk at once; in other states the track
    // is left alone.
    if (ZombieController2D* unit = zombieController2D.Get(); unit && unit->bodyState == BodyState::Moving) {
        SetAnimation(0, moveAnims.front(), true);
    }
}

void ZombieNormal::SetMoveAnim() { Zombie::SetMoveAnim(); }
