#pragma once
// The engine context: time, randomness, scenes, templates, routines and the services other modules plug
// in (physics world, renderer, input, audio, tweens, store). Tests create as many as they like.
//
// Engine::Frame is the one place where the frame order is written down.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/LocalClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace bf {

// A module's per-frame hooks, called in registration order at fixed points of Engine::Frame.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void PhysicsStep(float /*fixedDt*/) {}  // after the FixedUpdates of each fixed step
    virtual void ProcessInput() {}                  // once per frame, after the fixed steps
    virtual void Update() {}                        // after the components' Updates (tweens advance here)
    virtual void Draw() {}                          // last, after the scene load
    virtual void EndFrame() {}                      // after drawing (store commit, audio bookkeeping)
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    LocalClock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    Scene& ActiveScene() { return scenes_.ActiveScene(); }
    RoutineScheduler& routines() { return routines_; }

    // One frame of realDelta seconds (capped at time().maximumDeltaTime), in the engine's fixed order.
    void Frame(float realDelta);

    // ---- objects ----
    // Templates live here: an inactive holding scene whose objects never run. Instantiate them into the
    // active scene.
    Scene& TemplateScene() { return *templates_; }
    GameObject* CreateTemplate(std::string name);
    // Copies an object tree with every component's current values; Refs inside the tree point into the
    // copy. A copy of a template is active; a copy of a scene object keeps its active flag. Lands in the
    // active scene (or under parent, in the parent's scene).
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, Vec2 worldPosition, Transform* parent = nullptr);
    // Destroys at the end of this frame, or after delay seconds of game time. No-op on a destroyed object.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);

    // ---- services ----
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        serviceByType_[std::type_index(typeid(T))] = service.get();
        services_.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        auto it = serviceByType_.find(std::type_index(typeid(T)));
        return it == serviceByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    GameObject* InstantiateAt(const GameObject& source, Transform* parent, const Vec2* worldPosition);
    void TickDelayedDestroys();

    Time time_;
    Random random_;
    LocalClock clock_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::unordered_map<std::type_index, EngineService*> serviceByType_;
    std::unique_ptr<Scene> templates_;
    SceneManager scenes_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;  // scaled time
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace bf
