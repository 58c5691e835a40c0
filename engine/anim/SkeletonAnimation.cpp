#include "engine/anim/SkeletonAnimation.hpp"

#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace bf {

SkeletonAnimation::SkeletonAnimation(std::string rig, std::string skin)
    : rigName(std::move(rig)), skinName(std::move(skin)) {}

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other),
      rigName(other.rigName),
      skinName(other.skinName),
      timeScale(other.timeScale),
      flipX(other.flipX),
      tint(other.tint),
      data_(other.data_),
      loadFailed_(other.loadFailed_) {
    // If the source was never built, both pointers stay null and the copy builds its own on
    // Initialize.
    if (other.skeleton_) {
        skeleton_ = std::make_unique<Skeleton>(*other.skeleton_);
        state_ = std::make_unique<AnimationState>(data_);
    }
}

bool SkeletonAnimation::Initialize() {
    if (skeleton_) return true;
    if (loadFailed_) return false;
    data_ = SkeletonCache::Of(engine()).Get(rigName);
    if (!data_) {
        loadFailed_ = true;
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // The skeleton already starts on the default skin. An unknown name leaves it there, and
    // Initialize still succeeds.
    if (!skinName.empty() && skinName != "default") skeleton_->SetSkin(skinName);
    SyncRoot();
    skeleton_->UpdateWorldTransform();
    return true;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& animationName, bool loop) {
    AnimationState* s = state();
    return s ? s->SetAnimation(track, animationName, loop) : nullptr;
}

void SkeletonAnimation::Awake() { Initialize(); }

// Needs skeleton_ to be set; callers check first.
void SkeletonAnimation::SyncRoot() {
    skeleton_->position = transform().position();
    skeleton_->rotation = transform().rotation();
    skeleton_->scale = transform().lossyScale();
    skeleton_->flipX = flipX;
}

void SkeletonAnimation::Update() {
    if (!skeleton_) return;
    const Time& time = engine().time();
    state_->Update((unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
    state_->Apply(*skeleton_);
    // The bones' world transforms wait for Pose(): a frame nothing draws (a headless battle, a figure off
    // the screens drawn) never needs them.
    state_->DeliverEvents();
}

const SkeletonPose& SkeletonAnimation::Pose() {
    if (!skeleton_) {
        pose_.items.clear();
        return pose_;
    }
    // The object may have moved since Update, so the root is read again before drawing.
    SyncRoot();
    skeleton_->UpdateWorldTransform();
    skeleton_->BuildPose(pose_, tint);
    return pose_;
}

}  // namespace bf
