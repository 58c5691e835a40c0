/*
 * Connects a troop type to its unit's skeleton. Start finds the controller and the skeleton and
 * subscribes to the animation callbacks, which arrive at the virtual handlers, so a derived type
 * can override those instead of subscribing itself.
 */
#include "game/battle/Troop.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/core/GameLog.hpp"

void Troop::Start() {
    if (!characterController2D) characterController2D = GetComponent<CharacterController2D>();
    // A reference already set is kept. The unit's own skeleton comes next, and the search through
    // the children is the last resort.
    if (!skeletonAnimation) {
        if (auto* unit = characterController2D.Get()) skeletonAnimation = unit->skeleton;
    }
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<bf::SkeletonAnimation>(true);
    fightAnims.clear();
    moveAnims.clear();
    if (auto* sk = skeletonAnimation.Get(); sk && sk->state()) {
        animSubscriptions_.Add(
            sk->state()->event.Subscribe([this](bf::TrackEntry& e, const bf::EventData& ev) { OnAnimEvent(e, ev); }));
        animSubscriptions_.Add(sk->state()->complete.Subscribe([this](bf::TrackEntry& e) { OnAnimComplete(e); }));
    }
}

// The callbacks capture this and must not outlive it.
void Troop::OnDestroy() { animSubscriptions_.Clear(); }

void Troop::Attack() { GameLog::Warning(std::string("Attack is not implemented by ") + TypeName()); }

void Troop::OnAnimEvent(bf::TrackEntry&, const bf::EventData&) {}
void Troop::OnAnimComplete(bf::TrackEntry&) {}

void Troop::SetAnimation(int track, const std::string& name, bool loop) {
    if (auto* sk = skeletonAnimation.Get()) sk->SetAnimation(track, name, loop);
}

void Troop::Die() {
    SetAnimation(0, "dead", false);
    engine().Destroy(&gameObject(), 5.0f);
}
