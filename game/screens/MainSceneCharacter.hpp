#pragma once
// An idle troop standing on the home screen. It starts at ease ("home_idle") or cheering ("home_fun") at
// random; a figure with diff set cycles through both with their hand-overs. A tap makes it salute or jump
// (depending on what it is doing) and counts a Relax step of the daily quests.
#include "engine/core/Core.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonGraphic;
class TrackEntry;
}  // namespace bf

class MainSceneCharacter : public bf::Component {
    BF_COMPONENT(MainSceneCharacter)
public:
    bf::Ref<bf::SkeletonGraphic> figure;
    int randomAnim = 0;
    bool diff = false;

    void Awake() override;
    void Start() override;
    // The figure's button.
    void OnTap();

private:
    void OnComplete(bf::TrackEntry& entry);
    OwnedSubscriptions subs_;
};
