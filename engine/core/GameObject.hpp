#pragma once
// A named thing in a scene: a Transform, a set of Components, a tag, a layer and an active flag.
// Created by Scene::CreateGameObject or Engine::Instantiate; owned by its Scene; destroyed by
// Engine::Destroy (carried out at the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace bf {

class Scene;
class Engine;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31, see the physics layer matrix

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active; kept up to date as objects are (de)activated and re-parented.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake/OnEnable (and queues Start) for the subtree's components that become live;
    // deactivation runs OnDisable and cancels their routines.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // True from Destroy until the destruction is carried out.
    bool IsDestroyPending() const { return destroyQueued_; }

    // Adds a component built from args. On an active object it is awoken and enabled at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // The first live component that is a T. Answers are remembered per type until the object's set of
    // components changes, so asking every frame costs a short scan, not a cast per component.
    template <class T>
    T* GetComponent() const {
        const void* key = &typeid(T);
        for (const Lookup& l : lookups_) {
            if (l.type == key) return static_cast<T*>(l.found);
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (c->IsDestroyed() || c->destroyQueued_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first over this object and its descendants (active ones unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The trigger callbacks some component of this object has ever overridden (Component::TriggerHook bits).
    std::uint8_t triggerHooks() const { return triggerHooks_; }

    // Kept alive across scene loads (roots only; a child's request applies to its root).
    void DontDestroyOnLoad();
    bool persistent() const { return persistent_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Brings the components of this subtree in line with activeInHierarchy.
    void PropagateActivation(bool nowActive);
    void ActivateComponents();
    void DeactivateComponents();
    // Brings the cached activeInHierarchy of this subtree in line with activeSelf and the parents (all of
    // it when force, else only as far as something changes).
    void RefreshActiveInHierarchy(bool force = false);
    // Forgets the remembered GetComponent answers (the components or their destruction marks changed).
    void ForgetLookups() const { lookups_.clear(); }

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    std::uint8_t triggerHooks_ = 0;
    struct Lookup {
        const void* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace bf
