/*
 * Implements the chained settings of a handle. The calls look the record up by id each time, since
 * it may have been killed in between, and return the handle even when nothing was changed. Plain
 * settings are written straight into the record, while From and Kill go to the manager because
 * they also touch the target or the children.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace bf {

Tween& Tween::SetDuration(float seconds) {
    if (TweenManager* m = Manager()) {
        // A sequence's length comes from its entries instead. Changing a child after it was placed
        // does not move the siblings placed behind it.
        if (auto* r = m->Live(id_); r && !r->isSequence) r->duration = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) r->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) {
            // Any negative count becomes -1, and 0 becomes 1.
            r->loops = count < 0 ? -1 : std::max(1, count);
            r->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenManager* m = Manager()) {
        // The flag is used when the start value is captured, so a later change would have no
        // effect.
        if (auto* r = m->Live(id_); r && !r->captured) r->relative = relative;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) r->realTime = realTime;
    }
    return *this;
}

Tween& Tween::From(float value) {
    if (TweenManager* m = Manager()) m->SetFrom(id_, value);
    return *this;
}

Tween& Tween::From(Vec2 value) {
    if (TweenManager* m = Manager()) m->SetFrom(id_, value);
    return *this;
}

Tween& Tween::From(Color value) {
    if (TweenManager* m = Manager()) m->SetFrom(id_, value);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) r->onComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenManager* m = Manager()) {
        if (auto* r = m->Live(id_)) r->onUpdate = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->Kill(id_, complete);
}

bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Live(id_) != nullptr;
}

}  // namespace bf
