/*
 * Turns reported swipes into eased sideways moves of this object, kept between minXPos and
 * maxXPos. Update polls the swipe flags while canControl holds and hands them to MoveByTween; Move
 * and FollowTarget set the position directly instead.
 */
#include "game/battle/CameraMovement.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.hpp"
#include "game/battle/SwipeControl.hpp"

float CameraMovement::MoveDuration(float s) {
    const float clamped = std::clamp(s, 0.0f, 8.0f);
    // Zero has its own case to avoid dividing by it. Speed 1.6 gives 0.625 s, while 8 gives 0.125
    // and is raised to 0.5.
    const float d = clamped > 0.0f ? 1.0f / clamped : 1.0f;
    return std::clamp(d, 0.5f, 1.0f);
}

void CameraMovement::MoveByTween(bool direction, float s) {
    const SwipeControl* control = swipeControl.Get();
    const float step = std::fabs((control ? control->deltaX : 0.0f) / 50.0f);
    const float x = std::clamp(transform().position().x + (direction ? step : -step), minXPos, maxXPos);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    // The earlier move is dropped first, or two tweens would pull the object to different places.
    tweens->KillTweensOf(transform());
    bf::Ref<CameraMovement> self = this;
    tweens->MoveX(transform(), x, MoveDuration(s)).SetEase(easeMode).OnComplete([self] {
        if (self) self->DoComplete();
    });
}

void CameraMovement::Move(bool direction) {
    bf::Vec2 p = transform().position();
    const float goal = direction ? minXPos : maxXPos;
    const float step = speed * engine().time().deltaTime;
    p.x = p.x < goal ? std::min(goal, p.x + step) : std::max(goal, p.x - step);
    transform().SetPosition(p);
}

void CameraMovement::FollowTarget(const bf::Transform& target) {
    // Update ignores swipes from here on, until canControl is set again.
    canControl = false;
    bf::Vec2 p = transform().position();
    p.x = std::clamp(target.position().x, minXPos, maxXPos);
    transform().SetPosition(p);
}

// The end of a swipe move; nothing in the game waits for it.
void CameraMovement::DoComplete() {}

void CameraMovement::Update() {
    const SwipeControl* control = swipeControl.Get();
    if (!canControl || !control) return;
    if (control->swipeLeft) {
        MoveByTween(true, control->speed);
    } else if (control->swipeRight) {
        MoveByTween(false, control->speed);
    }
}
