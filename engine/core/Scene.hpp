#pragma once
// A scene owns its GameObjects and runs their components' lifecycle phases when the Engine asks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace bf {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new active object (under parent if given). Components added to it awake at once.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    std::vector<GameObject*> RootObjects() const;
    // An object by a path of names from a root: "InGameCanvas/TroopBar/Button0". Inactive objects count.
    // A path starting "*/" ("*/TroopBar/BuyTroop_0") finds the first active object, depth first in hierarchy
    // order, whose path ends with the rest (whole names only), so a lookup survives layout changes.
    GameObject* Find(std::string_view path) const;
    // The first object, depth first in hierarchy order, whose path ends with suffix ("TroopBar/BuyTroop_0"),
    // among the active ones or among all.
    GameObject* FindEndingWith(std::string_view suffix, bool includeInactive = false) const;
    // Every live object (pending destroys included), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // The first / every component of type T on active objects (or all, with includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // ---- called by the Engine's frame (see Engine::Frame) ----
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out the queued destructions: OnDisable, OnDestroy, then frees. Returns whether any ran.
    bool FlushDestroys();
    // Destroys everything except persistent roots, which are handed over (used by scene loads).
    std::vector<std::unique_ptr<GameObject>> TearDown(bool keepPersistent);
    void Adopt(std::vector<std::unique_ptr<GameObject>> objects);

    // ---- bookkeeping used by GameObject / Component ----
    void QueueStart(Component& c);
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void RegisterComponent(Component& c);

private:
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;  // every attached component, in attach order
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool tearingDown_ = false;
};

}  // namespace bf
