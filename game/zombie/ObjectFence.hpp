#pragma once
// ObjectFence: the wooden fence in front of the player's side in zombie mode. It has four states, 1 whole,
// 2 damaged, 3 badly damaged, 4 destroyed (zombies walk through), and keeps its state between days: the
// state is stored at the end of every battle and after every repair. Damage moves it down one state a hit
// at most (below 70% and 40% of its hit points); a repair moves it one state back up.
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Collider2D;
class TrackEntry;
}  // namespace bf
class Health;

class ObjectFence : public bf::Component {
    BF_COMPONENT(ObjectFence)
public:
    bf::Ref<bf::SkeletonAnimation> front, back;
    bf::Ref<bf::Collider2D> myCollider;
    float baseHP = 1000.0f;
    bf::Ref<Health> health;
    bool hasBeenDestroy = false;
    static constexpr const char* HIT_SOUND = "fence_hit";

    // Hit points of a state: baseHP × 1.0, 0.7, 0.4 or 0.
    static float HealthFactor(int state);
    void TakeDamage(float remainHPFraction);
    void Broken();
    void OnEndgame();
    void OnFix();
    void StartAnimByState();
    void SetHealthByState();
    void SetAnimation(const std::string& name, bool loop);
    void OnAnimComplete(bf::TrackEntry& entry);

    void Start() override;
    void OnDestroy() override;

private:
    OwnedSubscriptions subscriptions_;
};
