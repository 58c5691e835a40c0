#pragma once
// Troop: the base of the troop types that sit beside a unit's CharacterController2D and supply its strike,
// training time and formation priority. It binds the figure's animation callbacks to its own handlers. The
// training time and priority are the same plain fields for every type; a concrete type supplies Attack (the
// base version reports that it is missing and does nothing).
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "game/core/IFightable.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonAnimation;
class TrackEntry;
struct EventData;
}  // namespace bf
class CharacterController2D;

class Troop : public bf::Component, public IFightable, public ISpawnable {
    BF_COMPONENT(Troop)
public:
    bf::Ref<bf::SkeletonAnimation> skeletonAnimation;
    bf::Ref<CharacterController2D> characterController2D;
    float trainingTime = 3.0f;
    int priority = 0;  // formation priority: higher stands further forward
    std::vector<std::string> fightAnims;
    std::vector<std::string> moveAnims;

    void Attack() override;
    float GetTrainingTime() override { return trainingTime; }
    int GetPriority() override { return priority; }
    void SetTrainingTime(float value) override { trainingTime = value; }
    virtual void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event);
    virtual void OnAnimComplete(bf::TrackEntry& entry);
    virtual void SetMoveAnim() {}
    virtual void LoadSkin() {}

    void SetAnimation(int track, const std::string& name, bool loop);
    // Plays "dead" once and removes the unit 5 s later.
    void Die();

    void Start() override;
    void OnDestroy() override;

protected:
    OwnedSubscriptions animSubscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
