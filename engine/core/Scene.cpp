/*
 * Owns the scene's objects and takes their components through start, update and destruction. The
 * three update phases walk one list in attach order and call the components that have started, are
 * enabled and are not destroyed. Destruction has two steps: QueueDestroy records a request, and
 * FlushDestroys delivers the callbacks, drops the scene's own pointers to the dead and then frees
 * them. TearDown uses the same path for a whole scene and returns the persistent objects, which
 * Adopt can register with another scene.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace bf {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Teardown reaches the routine scheduler through engine_, so the engine's scheduler must still
    // exist when a scene is destroyed.
    if (!tearingDown_) TearDown(false);
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = objects_.back().get();
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (!go->transform().parent() && !go->IsDestroyed()) roots.push_back(go.get());
    }
    return roots;
}

namespace {

// Whether the object's path of names from its root ends with the names of suffix ("TroopBar/BuyTroop_0").
bool PathEndsWith(const GameObject& object, std::string_view suffix) {
    const Transform* t = &object.transform();
    while (!suffix.empty()) {
        if (!t) return false;
        // Names are matched from the end upward: for "TroopBar/Buy" the object itself must be
        // "Buy" and its parent "TroopBar". Ancestors above that are not checked.
        const auto slash = suffix.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
        if (t->gameObject().name != last) return false;
        suffix = slash == std::string_view::npos ? std::string_view() : suffix.substr(0, slash);
        t = t->parent();
    }
    return true;
}

GameObject* FindEndingWithBelow(const Transform& t, std::string_view suffix, bool includeInactive) {
    const GameObject& go = t.gameObject();
    // Returning here prunes the whole subtree, so an active child of an inactive object is not
    // found unless includeInactive is set.
    if (go.IsDestroyed() || (!includeInactive && !go.activeSelf())) return nullptr;
    if (PathEndsWith(go, suffix)) return const_cast<GameObject*>(&go);
    for (const Transform* child : t.children()) {
        if (GameObject* found = FindEndingWithBelow(*child, suffix, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Scene::FindEndingWith(std::string_view suffix, bool includeInactive) const {
    if (suffix.empty()) return nullptr;
    for (const auto& go : objects_) {
        if (go->transform().parent()) continue;
        if (GameObject* found = FindEndingWithBelow(go->transform(), suffix, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    if (path.starts_with("*/")) return FindEndingWith(path.substr(2));
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->transform().parent() || go->IsDestroyed() || go->name != first) continue;
        if (slash == std::string_view::npos) return go.get();
        // Roots may share a name. If this one lacks the rest of the path, the search goes on to
        // the next.
        if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::RegisterComponent(Component& c) { behaviours_.push_back(&c); }

void Scene::QueueStart(Component& c) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void Scene::RunPendingStarts() {
    // Starts queued while these run (objects created in a Start) wait for the next start point.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableDelivered_) continue;  // disabled before Start: waits for re-enable
        // Set before the call, so a second queue entry for the same component cannot deliver Start
        // twice.
        c->started_ = true;
        c->Start();
    }
}

// The phases index the list each time round: components added meanwhile are appended and first run
// next frame (after their Start).
void Scene::RunFixedUpdate() {
    // The list may grow during a phase but must not shrink: FlushDestroys erases from it, so it
    // has to run between phases.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->enableDelivered_ && !c->IsDestroyed()) c->FixedUpdate();
    }
}

void Scene::RunUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->enableDelivered_ && !c->IsDestroyed()) c->Update();
    }
}

void Scene::RunLateUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->started_ && c->enableDelivered_ && !c->IsDestroyed()) c->LateUpdate();
    }
}

void Scene::QueueDestroy(GameObject& go) {
    if (go.IsDestroyed() || go.destroyQueued_) return;
    go.destroyQueued_ = true;
    destroyObjects_.emplace_back(&go);  // its children go with it
}

void Scene::QueueDestroy(Component& c) {
    if (c.IsDestroyed() || c.destroyQueued_) return;
    // The update phases test IsDestroyed, not this flag, so a queued component keeps being updated
    // until the flush.
    c.destroyQueued_ = true;
    if (c.gameObject_) c.gameObject_->ForgetLookups();
    destroyComponents_.emplace_back(&c);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    // Set before the callbacks, so a handler that asks to destroy this component again adds no
    // queue entry.
    c.destroyQueued_ = true;
    if (c.gameObject_) c.gameObject_->ForgetLookups();
    engine_->routines().StopAll(c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Marked last, so Refs to the component still resolve inside its own OnDisable and OnDestroy.
    c.MarkDestroyed();
}

void Scene::DestroyNow(GameObject& go) {
    if (go.IsDestroyed()) return;
    go.destroyQueued_ = true;
    // The size is read again each round, so a component attached by one of these callbacks is
    // destroyed too.
    for (std::size_t i = 0; i < go.components_.size(); ++i) DestroyComponentNow(*go.components_[i]);
    // Works on a copy, because each child detaches itself from this object as it is destroyed. The
    // memory stays owned by objects_ until FlushDestroys erases it.
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    go.transform().DetachFromParent();
    go.transform().MarkDestroyed();
    go.MarkDestroyed();
}

bool Scene::FlushDestroys() {
    bool any = false;
    // OnDestroy handlers may destroy more; keep going until the queues are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        any = true;
        std::vector<Ref<Component>> comps;
        // Swapping leaves an empty queue for requests made by the handlers; the outer loop picks
        // those up.
        comps.swap(destroyComponents_);
        for (auto& ref : comps) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& ref : objs) {
            if (GameObject* go = ref.Get()) DestroyNow(*go);
        }
    }
    if (!any) return false;
    // Forget, then free: nothing may point at freed memory.
    std::erase_if(behaviours_, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(pendingStarts_, [](const Ref<Component>& r) { return !r; });
    // Cancelled routine frames go before the components, since destroying a frame runs the
    // destructors of its locals, which may refer to its owner.
    engine_->routines().Collect();
    for (auto& go : objects_) {
        // Destroyed objects are skipped here; their components are freed with them in the final
        // erase.
        if (!go->IsDestroyed()) {
            std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
            go->ForgetLookups();
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->IsDestroyed(); });
    return true;
}

std::vector<std::unique_ptr<GameObject>> Scene::TearDown(bool keepPersistent) {
    tearingDown_ = true;
    std::vector<std::unique_ptr<GameObject>> kept;
    if (keepPersistent) {
        // Persistent roots and everything below them move out first.
        std::vector<GameObject*> keepRoots;
        for (auto& go : objects_) {
            // The root's flag decides, so a child of a persistent root is kept whatever its own
            // flag says. objects_ is flat, so keepRoots collects the children as well as the
            // roots.
            if (!go->IsDestroyed() && !go->destroyQueued_ && go->transform().root()->gameObject().persistent_) {
                keepRoots.push_back(go.get());
            }
        }
        for (auto& go : objects_) {
            if (std::find(keepRoots.begin(), keepRoots.end(), go.get()) != keepRoots.end())
                kept.push_back(std::move(go));
        }
        // The moved-out entries are now null and must go before the loops below dereference them.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go; });
        std::erase_if(behaviours_, [&](Component* c) {
            return std::find(keepRoots.begin(), keepRoots.end(), &c->gameObject()) != keepRoots.end();
        });
        // A kept component's pending start is dropped here and queued again by Adopt.
        std::erase_if(pendingStarts_, [&](const Ref<Component>& r) {
            return !r || std::find(keepRoots.begin(), keepRoots.end(), &r->gameObject()) != keepRoots.end();
        });
    }
    // Queuing roots first destroys each tree from the top down. Children queued by the next loop
    // are usually gone by their turn, and their null Refs are skipped.
    for (auto& go : objects_) {
        if (!go->transform().parent() && !go->IsDestroyed()) QueueDestroy(*go);
    }
    // Objects already detached or orphaned by earlier handlers still need their callbacks.
    for (auto& go : objects_) {
        if (!go->IsDestroyed()) QueueDestroy(*go);
    }
    FlushDestroys();
    tearingDown_ = false;
    return kept;
}

void Scene::Adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    for (auto& go : objects) {
        go->scene_ = this;
        for (auto& c : go->components_) {
            behaviours_.push_back(c.get());
            // Components that have already started are only registered again, so Start is not
            // repeated after a scene change.
            if (!c->started_ && c->enableDelivered_) QueueStart(*c);
        }
        objects_.push_back(std::move(go));
    }
}

}  // namespace bf
