#pragma once
// SkeletonAnimation: the component that makes a GameObject an animated figure. It names a rig (shared through
// the engine's SkeletonCache) and a skin, owns its own Skeleton and AnimationState, and every Update advances
// the state by Time::deltaTime × timeScale (game time: a paused game freezes the figure), applies the pose
// and then delivers the animation events and completions of that frame. The bones' world transforms are
// worked out only when the figure is posed for drawing (Pose()).
//
// Copies made by Instantiate share the rig data but get their own skeleton (same skin and pose) and an
// empty animation state with no listeners, so copies animate independently.
// The figure is drawn at its object's world position, rotation and scale, mirrored when flipX is set, with
// its colours multiplied by tint (see Pose()).
#include <memory>
#include <string>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/core/Component.hpp"

namespace bf {

class SkeletonAnimation : public Component {
    BF_COMPONENT(SkeletonAnimation)

public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string rig, std::string skin = "default");
    SkeletonAnimation(const SkeletonAnimation& other);

    std::string rigName;
    std::string skinName = "default";  // applied when the skeleton is built
    float timeScale = 1.0f;            // this figure's playback speed, on top of the game's time scale
    bool unscaledTime = false;         // plays on real time (figures on panels shown while the game is frozen)
    bool flipX = false;                // faces left
    Color tint = Color::White();

    // Builds the skeleton and state from the rig if not done yet (Awake does it; call it to use a figure on
    // an inactive template). False when the rig cannot be loaded (reported once by the cache).
    bool Initialize();
    bool IsValid() const { return skeleton_ != nullptr; }

    // Null until Initialize succeeded.
    Skeleton* skeleton() { return Initialize() ? skeleton_.get() : nullptr; }
    AnimationState* state() { return Initialize() ? state_.get() : nullptr; }

    // Shorthand for state()->SetAnimation; null when the figure or the animation is missing.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);

    // The draw list at the object's current transform (see SkeletonPose.hpp). Empty when not valid.
    const SkeletonPose& Pose();

    void Awake() override;
    void Update() override;

private:
    void SyncRoot();

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonPose pose_;
    bool loadFailed_ = false;
};

}  // namespace bf
