#pragma once
// An animated figure drawn inside the UI (troop portraits, rank emblems, the home screen's idle troops): a
// Graphic that names a rig and a skin, owns its own Skeleton and AnimationState, and draws the pose with its
// root (the feet) at the bottom centre of its rectangle, pixelsPerUnit canvas pixels to one rig unit, on top
// of the graphics drawn before it. Every Update advances the state by the frame's game time × timeScale, or
// by real time when unscaledTime is set (figures of panels shown while the game is frozen), applies the
// pose and then delivers the animation events and completions of that frame.
//
// Copies made by Instantiate share nothing: each builds its own skeleton from the rig when it awakes.
// Hits are tested on the rectangle, so a Button on the same object makes the figure tappable.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/ui/Graphic.hpp"

namespace bf {

class SkeletonGraphic : public Graphic {
    BF_COMPONENT(SkeletonGraphic)
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other);

    std::string rigName;
    std::string skinName = "default";  // applied when the skeleton is built
    float pixelsPerUnit = 100.0f;      // canvas pixels per rig unit
    float timeScale = 1.0f;
    bool unscaledTime = false;
    bool flipX = false;

    // Builds the skeleton and state from the rig if not done yet. False when the rig cannot be loaded
    // (reported once by the cache).
    bool Initialize();
    bool IsValid() const { return skeleton_ != nullptr; }
    // Drops the figure and builds it again from another rig and skin (animations start over).
    bool Rebuild(const std::string& rig, const std::string& skin);
    Skeleton* skeleton() { return Initialize() ? skeleton_.get() : nullptr; }
    AnimationState* state() { return Initialize() ? state_.get() : nullptr; }
    // Shorthand for state()->SetAnimation; null when the figure or the animation is missing.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
    // The animation playing on track, or "" for none.
    std::string CurrentAnimation(int track = 0) const;

    void Awake() override;
    void Update() override;
    void Draw(Renderer& renderer, const UiLayout& layout) override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonPose pose_;
    bool loadFailed_ = false;
};

}  // namespace bf
