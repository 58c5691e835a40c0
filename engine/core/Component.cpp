/*
 * Forwards a component's lookups and routine calls to its GameObject and Engine, and turns enable
 * changes into OnEnable and OnDisable calls. The forwarding methods need an attached object, as
 * they dereference gameObject_ unchecked.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace bf {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive or not yet awoken component the change only stores the flag; no hook runs.
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy() || destroyQueued_) return;
    if (enabled) {
        if (!enableDelivered_) {
            // Set before the call, so that an OnEnable which disables its own component still gets
            // the matching OnDisable.
            enableDelivered_ = true;
            OnEnable();
        }
        if (!started_ && !startQueued_) scene().QueueStart(*this);
    } else if (enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return engine().routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllRoutines() { engine().routines().StopAll(*this); }
bool Component::IsRoutineRunning(RoutineId id) const { return engine().routines().IsRunning(id); }

}  // namespace bf
