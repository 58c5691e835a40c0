#pragma once
// Component: behaviour attached to a GameObject. The engine calls its lifecycle methods in a fixed order
// (see Engine::Frame): Awake when its object first becomes active (also right after Instantiate), OnEnable,
// Start before its first Update, then Update / FixedUpdate / LateUpdate every frame while it is enabled and
// its object is active, OnDisable, and OnDestroy when its destruction is carried out at the end of a frame.
// Trigger callbacks arrive after each physics step even while the component is disabled (not while its
// object is inactive).
//
// Every concrete component declares BF_COMPONENT(ClassName) in its body: that is how Instantiate copies it
// with its current field values. Copies of a component never share routines or subscriptions.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace bf {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    // Copies only the enabled flag; the copy belongs to nobody until Instantiate attaches it.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component (see Routine.hpp). StartRoutine runs it up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // The class name, for messages and the object dump.
    virtual const char* TypeName() const = 0;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger areas (see physics): `other` is the collider on the other side.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Whether OnTriggerStay2D could act on some partner as things stand: a class whose stay handler does
    // nothing in some states (a unit that already has its target) answers false then, and the physics world
    // passes over this object's following stays until some trigger handler has run again. It must change
    // nothing, and answer false only where the handler would return at once for every partner.
    virtual bool HearsTriggerStay() const { return true; }
    // A tap or click on one of this object's colliders, at a world point.
    virtual void OnPointerTap(Vec2 /*worldPoint*/) {}

    // Which trigger callbacks the class overrides (TriggerHook bits), worked out at compile time by
    // BF_COMPONENT; the physics world calls only those. A class without the macro hears all three.
    enum TriggerHook : std::uint8_t { HookEnter = 1, HookStay = 2, HookExit = 4, HookAll = 7 };
    virtual std::uint8_t TriggerHooks() const { return HookAll; }
    // TriggerHooks() as cached when the component was attached.
    std::uint8_t triggerHooks() const { return triggerHooks_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping.
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable sent without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    std::uint8_t triggerHooks_ = HookAll;
};

namespace detail {
// A trigger callback is overridden exactly when naming it through the class no longer gives Component's.
template <class Enter, class Stay, class Exit>
constexpr std::uint8_t TriggerHookBits() {
    using Base = void (Component::*)(Collider2D&);
    return static_cast<std::uint8_t>((std::is_same_v<Enter, Base> ? 0 : Component::HookEnter) |
                                     (std::is_same_v<Stay, Base> ? 0 : Component::HookStay) |
                                     (std::is_same_v<Exit, Base> ? 0 : Component::HookExit));
}
}  // namespace detail

}  // namespace bf

// Declares the copy, name and trigger-hook hooks of a concrete component class.
#define BF_COMPONENT(Type)                                                                                \
public:                                                                                                   \
    std::unique_ptr<::bf::Component> Clone() const override { return std::make_unique<Type>(*this); }     \
    const char* TypeName() const override { return #Type; }                                               \
    std::uint8_t TriggerHooks() const override {                                                          \
        return ::bf::detail::TriggerHookBits<decltype(&Type::OnTriggerEnter2D), decltype(&Type::OnTriggerStay2D), \
                                             decltype(&Type::OnTriggerExit2D)>();                         \
    }                                                                                                     \
                                                                                                          \
private:
