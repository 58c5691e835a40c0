/*
 * Plays one zombie's animations and turns their events into blows. Attack starts a fight
 * animation; an event inside it reaches OnAnimEvent, which strikes, and its end reaches
 * OnAnimComplete, which hands control back to ZombieController2D to strike again or walk on. The
 * controller holds the target, the damage and the dead flag, and they are read at the moment of
 * the blow, not when the swing starts.
 */
#include "game/zombie/Zombie.hpp"

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "game/battle/Health.hpp"
#include "game/core/GameExtension.hpp"
#include "game/zombie/ZombieController2D.hpp"

void Zombie::Awake() {
    if (!zombieController2D) zombieController2D = GetComponent<ZombieController2D>();
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<bf::SkeletonAnimation>(true);
}

void Zombie::Start() {
    if (auto* sk = skeleton.Get(); sk && sk->state()) {
        animSubscriptions_.Add(
            sk->state()->event.Subscribe([this](bf::TrackEntry& e, const bf::EventData& ev) { OnAnimEvent(e, ev); }));
        animSubscriptions_.Add(sk->state()->complete.Subscribe([this](bf::TrackEntry& e) { OnAnimComplete(e); }));
    }
}

// The handlers capture this, so they must be gone before the component is.
void Zombie::OnDestroy() { animSubscriptions_.Clear(); }

void Zombie::Attack() {
    if (fightAnims.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(fightAnims.size()));
    SetAnimation(0, fightAnims[static_cast<std::size_t>(pick)], false);
}

void Zombie::SetAnimation(int track, const std::string& name, bool loop) {
    if (auto* sk = skeleton.Get()) sk->SetAnimation(track, name, loop);
}

void Zombie::Die() {
    SetAnimation(0, "dead", false);
    SetOrderInLayer(50);
    // The object stays in the scene for 5 s after the kill, so code that meets it must go by
    // isDead.
    engine().Destroy(&gameObject(), 5.0f);
}

void Zombie::SetOrderInLayer(int order) {
    if (auto* sk = skeleton.Get()) {
        if (auto* r = sk->gameObject().GetComponent<bf::SkeletonRenderer>()) r->sortingOrder = order;
    }
}

void Zombie::SetMoveAnim() {
    if (!moveAnims.empty()) SetAnimation(0, moveAnims.front(), true);
}

void Zombie::ChooseSkin() {
    auto* sk = skeleton.Get();
    if (!sk) return;
    // Range leaves out its upper bound, so 8 skins need Range(1, 9) to draw 1 to 8.
    GameExtension::SetSkin(*sk, std::to_string(engine().random().Range(1, SkinCount() + 1)));
}

void Zombie::LoadSkin() { ChooseSkin(); }

bool Zombie::IsFightAnim(const std::string& name) const {
    for (const auto& a : fightAnims) {
        if (a == name) return true;
    }
    return false;
}

void Zombie::Strike() {
    ZombieController2D* unit = zombieController2D.Get();
    if (!unit || unit->isDead) return;
    bf::GameObject* t = unit->target.Get();
    // A target that stepped out of reach during the swing is missed.
    if (!t || !unit->TargetInReach()) return;
    if (auto* h = t->GetComponent<Health>(); h && h->healthPoints > 0.0f) h->TakeDamage(unit->damage);
}

void Zombie::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    if (IsFightAnim(entry.AnimationName())) Strike();
}

void Zombie::OnAnimComplete(bf::TrackEntry& entry) {
    ZombieController2D* unit = zombieController2D.Get();
    // Other animations complete too, and must not count as the end of a blow.
    if (!unit || unit->isDead || !IsFightAnim(entry.AnimationName())) return;
    unit->OnBlowEnded();
}
