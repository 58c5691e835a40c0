/*
 * Eases a camera toward whatever following_ points at, the drag target at first and a fallen
 * statue later. Start has to run first: it records the camera's height, picks the target and
 * subscribes to the statue event. LateUpdate then moves the camera, while zooms run as separate
 * tweens on orthographicSize; both use real time.
 */
#include "game/battle/CameraManager.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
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

}  // namespace

void CameraManager::Start() {
    if (bf::Camera* cam = followCamera.Get()) baseY_ = cam->transform().position().y;
    following_ = camTarget;
    subscriptions_.Add(MainController::statueFallEvent.Subscribe(
        [this](bf::Transform* s, bool isPlayer) { OnStatueFall(s, isPlayer); }));
    SnapToTarget();
}

void CameraManager::OnDestroy() { subscriptions_.Clear(); }

bf::Transform* CameraManager::Followed() const { return following_.Get(); }

void CameraManager::OnStatueFall(bf::Transform* statue, bool) {
    bf::Camera* cam = followCamera.Get();
    if (!cam || !statue) return;
    following_ = statue;
    followingStatue_ = true;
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

void CameraManager::SnapToTarget() {
    bf::Camera* cam = followCamera.Get();
    const bf::Transform* target = following_.Get();
    if (!cam || !target) return;
    cam->transform().SetPosition({target->position().x, baseY_});
}

void CameraManager::LateUpdate() {
    bf::Camera* cam = followCamera.Get();
    const bf::Transform* target = following_.Get();
    if (!cam || !target) return;
    const bf::Vec2 at = cam->transform().position();
    const bf::Vec2 goal{target->position().x, followingStatue_ ? target->position().y + statueLift : baseY_};
    // The exponential makes the catch-up independent of the frame rate: at rate 8, one frame of
    // 0.1 s covers 1 - e^-0.8, about 55% of the way, the same as two frames of 0.05 s.
    const float k = followRate > 0.0f ? 1.0f - std::exp(-followRate * engine().time().unscaledDeltaTime) : 1.0f;
    cam->transform().SetPosition(bf::Vec2::Lerp(at, goal, k));
}
