/*
 * Ties the fence's Health to the shared state in MainModel::zombieFenceState. Hits move the state
 * from 1 to 2 and 3, death moves it to 4, and the state in turn selects the idle animation and the
 * hit points at the start and after a repair. A transition animation plays once, then
 * OnAnimComplete swaps in the matching idle loop. While hasBeenDestroy is set, further hits and
 * deaths are ignored.
 */
#include "game/zombie/ObjectFence.hpp"

#include <algorithm>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/Health.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

// The factors match the thresholds in TakeDamage: a fence loaded in state 2 starts at 700 of 1000,
// just where state 1 ends.
float ObjectFence::HealthFactor(int state) {
    switch (state) {
        case 1:
            return 1.0f;
        case 2:
            return 0.7f;
        case 3:
            return 0.4f;
        default:
            return 0.0f;
    }
}

void ObjectFence::Start() {
    if (!health) health = GetComponent<Health>();
    if (!myCollider) myCollider = GetComponent<bf::Collider2D>();
    // The clamp keeps a stored value outside 1 to 4 from naming an animation that has no state.
    MainModel::zombieFenceState = std::clamp(PlayerPrefController::GetZombieFenceState(), 1, 4);
    hasBeenDestroy = false;
    StartAnimByState();
    if (Health* h = health.Get()) {
        // The maximum stays at baseHP in every state, so a damaged fence starts with a partly
        // empty bar instead of a smaller full one.
        h->maxHealthPoint = baseHP;
        subscriptions_.Add(h->hitEvent.Subscribe([this](float f) { TakeDamage(f); }));
        subscriptions_.Add(h->dieEvent.Subscribe([this] { Broken(); }));
    }
    SetHealthByState();
    subscriptions_.Add(MainController::endgameEvent.Subscribe([this] { OnEndgame(); }));
    subscriptions_.Add(MainController::fixZombieFenceEvent.Subscribe([this] { OnFix(); }));
    if (auto* sk = front.Get(); sk && sk->state()) {
        subscriptions_.Add(sk->state()->complete.Subscribe([this](bf::TrackEntry& e) { OnAnimComplete(e); }));
    }
}

void ObjectFence::OnDestroy() { subscriptions_.Clear(); }

void ObjectFence::SetAnimation(const std::string& name, bool loop) {
    for (auto* sk : {front.Get(), back.Get()}) {
        if (sk) sk->SetAnimation(0, name, loop);
    }
}

void ObjectFence::StartAnimByState() {
    if (bf::Collider2D* c = myCollider.Get()) c->SetEnabled(true);
    const int state = MainModel::zombieFenceState;
    if (state >= 1 && state <= 3) {
        SetAnimation(std::to_string(state) + "_idle", true);
    } else {
        SetAnimation("4_idle", true);
        // A fence already destroyed at the start skips Broken, so no death is reported and no
        // collapse is played.
        hasBeenDestroy = true;
        if (bf::Collider2D* c = myCollider.Get()) c->SetEnabled(false);
    }
}

void ObjectFence::SetHealthByState() {
    if (Health* h = health.Get()) h->healthPoints = baseHP * HealthFactor(MainModel::zombieFenceState);
}

void ObjectFence::TakeDamage(float f) {
    if (hasBeenDestroy) return;
    // Every blow knocks on the wood (the splinters and the bar are the fence's Health's).
    GameSound::Play(HIT_SOUND);
    // One step per hit: a blow from full to 0.3 gives state 2 only, and the next hit, still below
    // 0.4, gives state 3.
    if (f < 0.7f && MainModel::zombieFenceState == 1) {
        MainModel::zombieFenceState = 2;
        SetAnimation("1_sang_2", false);
    } else if (f < 0.4f && MainModel::zombieFenceState == 2) {
        MainModel::zombieFenceState = 3;
        SetAnimation("2_sang_3", false);
    }
}

void ObjectFence::Broken() {
    // A repeated death event must not report the fence to TroopDead twice.
    if (hasBeenDestroy) return;
    hasBeenDestroy = true;
    if (bf::Collider2D* c = myCollider.Get()) c->SetEnabled(false);
    // Set directly, so a fence killed in one blow goes from state 1 to 4 without passing 2 and 3.
    MainModel::zombieFenceState = 4;
    SetAnimation("3_sang_4", false);
    MainController::TroopDead(&gameObject());
}

// Names other than the three transitions are ignored, so a completed idle loop simply goes on.
void ObjectFence::OnAnimComplete(bf::TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (name == "1_sang_2") SetAnimation("2_idle", true);
    if (name == "2_sang_3") SetAnimation("3_idle", true);
    if (name == "3_sang_4") SetAnimation("4_idle", true);
}

void ObjectFence::OnEndgame() { PlayerPrefController::SetZombieFenceState(MainModel::zombieFenceState); }

// Only reads the state: it must already hold the repaired value when the event arrives. Going from
// 4 to 3 then stores 3, turns the collider back on and restores 400 of 1000 hit points.
void ObjectFence::OnFix() {
    PlayerPrefController::SetZombieFenceState(MainModel::zombieFenceState);
    hasBeenDestroy = false;
    if (bf::Collider2D* c = myCollider.Get()) c->SetEnabled(true);
    SetAnimation(std::to_string(MainModel::zombieFenceState) + "_idle", true);
    SetHealthByState();
}
