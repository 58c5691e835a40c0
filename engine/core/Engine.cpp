#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace bf {

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      routines_(time_),
      templates_(std::make_unique<Scene>(*this, "Templates", -1)),
      scenes_(*this) {}

Engine::~Engine() {
    // Scenes go first so that components' OnDestroy can still reach the services.
    scenes_.DestroyAll();
    templates_->TearDown(false);
    routines_.Collect();
    serviceByType_.clear();
    while (!services_.empty()) services_.pop_back();  // reverse registration order
}

// The frame, in order. Everything time-based in the game depends on this order; change it with care.
void Engine::Frame(float realDelta) {
    // 1. Time: real delta capped, scaled by the time scale.
    const float dt = std::clamp(realDelta, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.timeScale = std::max(0.0f, time_.timeScale);
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;

    // 2. Starts of components that became live since the last start point.
    ActiveScene().RunPendingStarts();

    // 3. Fixed steps of scaled time (none while the time scale is 0): FixedUpdate, physics, triggers.
    fixedAccumulator_ += time_.deltaTime;
    const float fixedDt = time_.fixedDeltaTime;
    while (fixedDt > 0.0f && fixedAccumulator_ >= fixedDt - 1e-7) {
        fixedAccumulator_ -= fixedDt;
        time_.inFixedStep = true;
        const float frameDelta = time_.deltaTime;
        time_.deltaTime = fixedDt;
        time_.fixedTime += fixedDt;
        ActiveScene().RunFixedUpdate();
        for (auto& s : services_) s->PhysicsStep(fixedDt);
        time_.deltaTime = frameDelta;
        time_.inFixedStep = false;
    }

    // 4. Input (pointer and keys delivered to UI and world).
    for (auto& s : services_) s->ProcessInput();

    // 5. Starts of components created by physics or input handlers.
    ActiveScene().RunPendingStarts();

    // 6. Update, then the services' update (tweens).
    ActiveScene().RunUpdate();
    for (auto& s : services_) s->Update();

    // 7. Routines whose waits are over.
    routines_.Tick();

    // 8. LateUpdate.
    ActiveScene().RunLateUpdate();

    // 9. Destructions requested this frame (and delayed ones that are due).
    TickDelayedDestroys();
    ActiveScene().FlushDestroys();

    // 10. A requested scene load.
    scenes_.ApplyPendingLoad();

    // 11. Drawing, 12. end of frame.
    for (auto& s : services_) s->Draw();
    for (auto& s : services_) s->EndFrame();
}

GameObject* Engine::CreateTemplate(std::string name) {
    GameObject* go = templates_->CreateGameObject(std::move(name));
    go->SetActive(false);
    return go;
}

namespace {
GameObject* CloneTree(const GameObject& src, Scene& scene, Transform* parent, detail::CloneContext& ctx) {
    GameObject* copy = scene.CreateGameObject(src.name, parent);
    copy->tag = src.tag;
    copy->layer = src.layer;
    ctx.map[&src] = copy;
    ctx.map[&src.transform()] = &copy->transform();
    copy->transform().localPosition = src.transform().localPosition;
    copy->transform().localRotation = src.transform().localRotation;
    copy->transform().localScale = src.transform().localScale;
    return copy;
}
}  // namespace

GameObject* Engine::Instantiate(const GameObject& source, Transform* parent) {
    return InstantiateAt(source, parent, nullptr);
}

GameObject* Engine::InstantiateAt(const GameObject& source, Transform* parent, const Vec2* worldPosition) {
    Scene& target = parent ? parent->gameObject().scene() : ActiveScene();
    const bool activate = (&source.scene() == templates_.get()) ? true : source.activeSelf();

    detail::CloneContext ctx;
    detail::CloneContext* previous = detail::CloneContext::Current();
    detail::CloneContext::Current() = &ctx;

    // Build the copy with its root inactive, so that no Awake runs until every reference is remapped.
    struct Pending {
        const GameObject* src;
        GameObject* copy;
    };
    std::vector<Pending> order;
    GameObject* root = CloneTree(source, target, parent, ctx);
    root->activeSelf_ = false;
    if (worldPosition) root->transform().SetPosition(*worldPosition);
    order.push_back({&source, root});
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (Transform* child : order[i].src->transform().children()) {
            const GameObject& csrc = child->gameObject();
            if (csrc.IsDestroyed()) continue;
            GameObject* ccopy = CloneTree(csrc, target, &order[i].copy->transform(), ctx);
            ccopy->activeSelf_ = csrc.activeSelf();
            order.push_back({&csrc, ccopy});
        }
    }
    root->RefreshActiveInHierarchy(true);
    for (const Pending& p : order) {
        for (const auto& comp : p.src->components()) {
            if (comp->IsDestroyed()) continue;
            std::unique_ptr<Component> clone = comp->Clone();
            if (typeid(*clone) != typeid(*comp)) {
                std::fprintf(stderr, "Instantiate: component %s of '%s' copies as %s (missing BF_COMPONENT?)\n",
                             typeid(*comp).name(), p.src->name.c_str(), clone->TypeName());
            }
            ctx.map[comp.get()] = clone.get();
            p.copy->Attach(std::move(clone));
        }
    }
    detail::CloneContext::Current() = previous;
    for (const auto& fix : ctx.fixups) fix.apply(fix.ref, ctx);

    root->SetActive(activate);
    return root;
}

GameObject* Engine::Instantiate(const GameObject& source, Vec2 worldPosition, Transform* parent) {
    return InstantiateAt(source, parent, &worldPosition);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delay});
        return;
    }
    object->scene().QueueDestroy(*object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->scene().QueueDestroy(*component);
}

void Engine::TickDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
        if (!d.object) return true;
        if (time_.time + 1e-9 >= d.at) {
            due.push_back(std::move(d));
            return true;
        }
        return false;
    });
    for (auto& d : due) Destroy(d.object.Get());
}

}  // namespace bf
