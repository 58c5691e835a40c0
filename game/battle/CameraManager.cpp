#include "game/battle/CameraManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"

namespace {

bf::Tween ZoomTo(bf::Engine& engine, bf::Camera& camera, float size, float seconds) {
    auto* tweens = engine.GetService<bf::TweenManager>();
    // The tween outlives this call, so its callbacks hold a reference they can test in case the
    // camera is gone.
    bf::Ref<bf::Camera> ref = &camera;
    return tweens
        ->To(
            camera, [ref] { return ref ? ref->orthographicSize : 0.0f; },
            [ref](float v) {
                if (ref) ref->orthographicSize = v;
            },
            size, seconds)
        .SetRealTime();
}

// Slow at both ends, so a glide neither jumps off nor stops dead.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CameraManager::Start() {
    if (bf::Camera* cam = followCamera.Get()) baseY_ = cam->transform().position().y;
    following_ = camTarget;
    if (const PlayerController* army = player.Get()) lastStatus_ = army->armyStatus;
    subscriptions_.Add(MainController::statueFallEvent.Subscribe(
        [this](bf::Transform* s, bool isPlayer) { OnStatueFall(s, isPlayer); }));
    SnapToTarget();
    if (lookout) StartRoutine(ShowLookout());
}

void CameraManager::OnDestroy() { subscriptions_.Clear(); }

bf::Transform* CameraManager::Followed() const { return following_.Get(); }

void CameraManager::GlideTo(bf::Transform* target, float seconds) {
    following_ = target;
    if (bf::Camera* cam = followCamera.Get()) glideFrom_ = cam->transform().position();
    glideSeconds_ = seconds;
    glideLeft_ = seconds;
}

void CameraManager::OnStatueFall(bf::Transform* statue, bool) {
    bf::Camera* cam = followCamera.Get();
    if (!cam || !statue) return;
    followFront_ = false;
    followingStatue_ = true;
    GlideTo(statue, STATUE_GLIDE_SECONDS);
    if (engine().GetService<bf::TweenManager>()) ZoomTo(engine(), *cam, 4.0f, 2.0f);
}

void CameraManager::OnFirstArcherTowerAppear() {
    if (!playerStatue || !followCamera || !camTarget || !engine().GetService<bf::TweenManager>()) return;
    StartRoutine(ArcherTowerZoom());
}

bf::Routine CameraManager::ArcherTowerZoom() {
    // With nothing to follow, LateUpdate leaves the camera where it is during both zooms.
    following_.Reset();
    if (bf::Camera* cam = followCamera.Get()) ZoomTo(engine(), *cam, 4.0f, 2.0f);
    co_await bf::WaitRealSeconds(2.0f);
    if (bf::Camera* cam = followCamera.Get()) ZoomTo(engine(), *cam, 5.0f, 2.0f);
    co_await bf::WaitRealSeconds(2.0f);
    following_ = camTarget;
}

bf::Routine CameraManager::ShowLookout() {
    co_await bf::NextFrame();
    if (!lookout || followingStatue_) co_return;
    GlideTo(lookout.Get(), LOOKOUT_GLIDE_SECONDS);
    co_await bf::WaitRealSeconds(LOOKOUT_GLIDE_SECONDS + LOOKOUT_SECONDS);
    if (!followingStatue_) GlideTo(camTarget.Get(), LOOKOUT_GLIDE_SECONDS);
}

void CameraManager::SnapToTarget() {
    bf::Camera* cam = followCamera.Get();
    const bf::Transform* target = following_.Get();
    if (!cam || !target) return;
    cam->transform().SetPosition({target->position().x, baseY_});
}

bool CameraManager::FrontX(float& x) const {
    const PlayerController* army = player.Get();
    if (!army) return false;
    bool found = false;
    for (const auto& ref : army->spawnedTroops) {
        const CharacterController2D* unit = ref.Get();
        if (!unit || unit->IsDead() || unit->GetCharacterClass() == CharacterClass::Miner) continue;
        if (!unit->gameObject().activeInHierarchy()) continue;
        const float at = unit->transform().position().x;
        if (!found || at > x) x = at;
        found = true;
    }
    return found;
}

void CameraManager::FollowFront(float dt) {
    const PlayerController* army = player.Get();
    InputController* drag = input.Get();
    if (!army || !drag || followingStatue_) return;
    if (army->armyStatus != lastStatus_) {
        // An order: the view goes with the army until the player looks elsewhere.
        lastStatus_ = army->armyStatus;
        followFront_ = true;
        movesAtOrder_ = drag->PlayerMoves();
    }
    if (!followFront_) return;
    if (drag->PlayerMoves() != movesAtOrder_ || !drag->enabled()) {
        followFront_ = false;
        return;
    }
    float front = 0.0f;
    const bf::Transform* target = drag->cameraTarget.Get();
    if (!target || !FrontX(front)) return;
    const bf::Transform* parent = target->parent();
    const float parentX = parent ? parent->position().x : 0.0f;
    const float share = frontRate > 0.0f ? 1.0f - std::exp(-frontRate * dt) : 1.0f;
    drag->MoveToward(front + frontLead - parentX, share);
}

bf::Vec2 CameraManager::Goal(const bf::Transform& target) const {
    float x = target.position().x;
    const InputController* drag = input.Get();
    const bf::Transform* dragTarget = drag ? drag->cameraTarget.Get() : nullptr;
    if (&target == lookout.Get() && dragTarget) {
        // A lookout past the field's end is shown from as far as a drag could go.
        const float origin = dragTarget->parent() ? dragTarget->parent()->position().x : 0.0f;
        x = std::clamp(x, origin + InputController::LeftBound(bf::Screen::LogicalWidth, bf::Screen::LogicalHeight),
                       origin + InputController::RightBound(bf::Screen::LogicalWidth, bf::Screen::LogicalHeight));
    }
    return {x, followingStatue_ ? target.position().y + statueLift : baseY_};
}

void CameraManager::LateUpdate() {
    const float dt = engine().time().unscaledDeltaTime;
    FollowFront(dt);
    bf::Camera* cam = followCamera.Get();
    const bf::Transform* target = following_.Get();
    if (!cam || !target) return;
    const bf::Vec2 goal = Goal(*target);
    if (glideLeft_ > 0.0f) {
        glideLeft_ = std::max(0.0f, glideLeft_ - dt);
        const float t = glideSeconds_ > 0.0f ? 1.0f - glideLeft_ / glideSeconds_ : 1.0f;
        cam->transform().SetPosition(bf::Vec2::Lerp(glideFrom_, goal, EaseInOut(t)));
        return;
    }
    const bf::Vec2 at = cam->transform().position();
    const float k = followRate > 0.0f ? 1.0f - std::exp(-followRate * dt) : 1.0f;
    cam->transform().SetPosition(bf::Vec2::Lerp(at, goal, k));
}
