/*
 * Builds a private skeleton and animation state from cached rig data the first time they are
 * needed, then poses them in Update and paints them in Draw. skeleton_ and state_ are created and
 * dropped together, so a test of one covers both. A failed load is remembered in loadFailed_ until
 * Rebuild clears it.
 */
#include "engine/ui/SkeletonGraphic.hpp"

#include "engine/anim/SkeletonCache.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/SkeletonRenderer.hpp"

namespace bf {

// Only the settings are copied; the skeleton, state, pose and failure flag start out empty, so the
// copy builds its own.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      rigName(other.rigName),
      skinName(other.skinName),
      pixelsPerUnit(other.pixelsPerUnit),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      flipX(other.flipX) {}

bool SkeletonGraphic::Initialize() {
    if (skeleton_) return true;
    if (loadFailed_ || rigName.empty()) return false;
    data_ = SkeletonCache::Of(engine()).Get(rigName);
    if (!data_) {
        loadFailed_ = true;
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    if (!skinName.empty() && skinName != "default") skeleton_->SetSkin(skinName);
    // Gives the bones a valid world transform before the first Update.
    skeleton_->UpdateWorldTransform();
    return true;
}

bool SkeletonGraphic::Rebuild(const std::string& rig, const std::string& skin) {
    rigName = rig;
    skinName = skin;
    skeleton_.reset();
    state_.reset();
    data_.reset();
    loadFailed_ = false;
    return Initialize();
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, const std::string& animationName, bool loop) {
    AnimationState* s = state();
    return s ? s->SetAnimation(track, animationName, loop) : nullptr;
}

std::string SkeletonGraphic::CurrentAnimation(int track) const {
    if (!state_) return "";
    auto entry = state_->GetCurrent(track);
    return entry ? entry->AnimationName() : "";
}

void SkeletonGraphic::Awake() { Initialize(); }

void SkeletonGraphic::Update() {
    if (!skeleton_) return;
    const Time& t = engine().time();
    state_->Update((unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * timeScale);
    state_->Apply(*skeleton_);
    skeleton_->flipX = flipX;
    skeleton_->UpdateWorldTransform();
    // Delivered last, so handlers run after this frame's pose is complete.
    state_->DeliverEvents();
}

void SkeletonGraphic::Draw(Renderer& renderer, const UiLayout& layout) {
    if (!skeleton_) return;
    // The pose in rig units around the root, then rig units to screen pixels: +y up becomes +y down.
    skeleton_->position = {};
    skeleton_->scale = {1.0f, 1.0f};
    skeleton_->flipX = flipX;
    skeleton_->UpdateWorldTransform();
    skeleton_->BuildPose(pose_, DrawColor());
    // Local y points up here, so rect.y is the bottom edge and this is its middle.
    const Vec2 feet = layout.toScreen.Apply({layout.rect.x + layout.rect.w * 0.5f, layout.rect.y});
    // At 100 pixels per unit and a canvas scale of 0.5, one rig unit covers 50 screen pixels.
    const float k = pixelsPerUnit * layout.toScreen.ScaleFactor();
    const Affine2D saved = renderer.transform();
    renderer.SetTransform(Affine2D{k, 0.0f, 0.0f, -k, feet.x, feet.y});
    SkeletonRenderer::DrawPose(renderer, pose_, Color::White());
    // Puts the earlier transform back so the graphics drawn next are not placed in rig space.
    renderer.SetTransform(saved);
}

}  // namespace bf
