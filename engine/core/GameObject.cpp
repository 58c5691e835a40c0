/*
 * Keeps a game object's active state and its components' lifecycle callbacks in step. SetActive
 * first refreshes the cached active flags of the subtree, then walks it delivering Awake and
 * OnEnable, or OnDisable. A component attached to a live object goes through the same steps at
 * once. Flags on each component record what was delivered and are set before the call, so a
 * re-entrant pass does not repeat it.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"

namespace bf {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::RefreshActiveInHierarchy(bool force) {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_ && !force) return;  // the subtree below already agrees with this object
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy(force);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // The subtree's cached flags settle before any callback runs, so handlers see the new state.
    // Under an inactive parent, was and now are both false and no callback fires.
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::DontDestroyOnLoad() { transform_.root()->gameObject().persistent_ = true; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.triggerHooks_ = c.TriggerHooks();
    triggerHooks_ |= c.triggerHooks_;
    components_.push_back(std::move(component));
    // Must precede Awake: a remembered null answer would hide the new component from a lookup made
    // there.
    ForgetLookups();
    scene_->RegisterComponent(c);
    if (!activeInHierarchy() || destroyQueued_) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled or destroyed the component, or deactivated the object, so these are
    // tested only now.
    if (c.enabled_ && !c.enableDelivered_ && !c.destroyQueued_ && activeInHierarchy()) {
        c.enableDelivered_ = true;
        c.OnEnable();
    }
    if (c.enableDelivered_ && !c.started_ && !c.startQueued_) scene_->QueueStart(c);
}

void GameObject::ActivateComponents() {
    // Index loop: an Awake may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyQueued_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (!activeInHierarchy()) return;  // an Awake deactivated us
        if (c.enabled_ && !c.enableDelivered_) {
            c.enableDelivered_ = true;
            c.OnEnable();
        }
        if (c.enableDelivered_ && !c.started_ && !c.startQueued_) scene_->QueueStart(c);
    }
}

void GameObject::DeactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        engine().routines().StopAll(c);
        if (c.enableDelivered_) {
            c.enableDelivered_ = false;
            c.OnDisable();
        }
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    if (nowActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    const std::vector<Transform*> children = transform_.children();  // handlers may re-parent
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // Activity is read again for each child: if a handler switched this object off midway, the
        // remaining children get the deactivation pass instead.
        if (go.activeSelf_ && !go.IsDestroyed()) go.PropagateActivation(nowActive && activeInHierarchy());
    }
}

}  // namespace bf
