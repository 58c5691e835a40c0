/*
 * Walks the canvases of a scene in one shared order and either draws their graphics or tests them
 * against a screen point. CanvasesInDrawOrder supplies the canvases back to front, and Visit walks
 * the tree of each, passing layouts and clips to a Visitor's callbacks. DrawCanvases and
 * RaycastAll differ in those callbacks, so drawing and hit testing skip the same objects;
 * RaycastAll then reverses its list to put the topmost hit first. Connect hooks the drawing into
 * the RenderSystem.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <functional>

#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bf {

namespace {

void CollectCanvases(const GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeSelf() || go.IsDestroyPending()) return;
    // A disabled canvas ends the descent too, so canvases nested in it stay out of the list.
    if (Canvas* c = go.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        return;  // a canvas inside this one is one of its elements
    }
    for (Transform* child : go.transform().children()) CollectCanvases(child->gameObject(), out);
}

// Visits the UI tree below a canvas in draw order. onGraphic gets each drawable graphic with its layout and
// the clip in force (the canvas's whole screen when unclipped); onPush / onPop bracket masked subtrees.
struct Visitor {
    std::function<void(Graphic&, const UiLayout&, const RectF& clip)> onGraphic;
    std::function<void(const RectF& clip)> onPush;
    std::function<void()> onPop;
};

void Visit(const GameObject& go, const UiLayout& layout, const RectF& clip, const Visitor& v) {
    const Mask* mask = go.GetComponent<Mask>();
    // A disabled mask counts as none: the object's graphics show and its children are not clipped
    // by it.
    if (mask && !mask->enabled()) mask = nullptr;
    if (!mask || mask->showMaskGraphic) {
        for (const auto& comp : go.components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->enabled() && !g->IsDestroyed() && !go.IsDestroyPending()) v.onGraphic(*g, layout, clip);
        }
    }
    RectF childClip = clip;
    if (mask) {
        // Nested masks can only shrink the clip: an outer one covering x 0 to 100 and an inner one
        // covering 50 to 150 leave 50 to 100 for the children. The mask's own graphics were
        // visited with the outer clip.
        childClip = RectF::Intersect(clip, layout.ScreenRect());
        if (v.onPush) v.onPush(childClip);
    }
    for (Transform* child : go.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!c.activeSelf() || c.IsDestroyPending()) continue;
        const RectTransform* rt = c.GetComponent<RectTransform>();
        // A child without a RectTransform passes its parent's layout on unchanged.
        Visit(c, rt ? rt->LayoutIn(layout) : layout, childClip, v);
    }
    if (mask && v.onPop) v.onPop();
}

const RectF kScreen{-1e6f, -1e6f, 2e6f, 2e6f};

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) { Connect(); }

UiSystem::~UiSystem() = default;

void UiSystem::Connect() {
    // Runs again on every ProcessInput and Update, so a RenderSystem added later is still found;
    // this check keeps the overlay from being registered twice.
    if (overlay_.Connected()) return;
    RenderSystem* rs = RenderSystem::Of(engine_);
    if (!rs) return;
    overlay_ = rs->AddOverlay([this](Renderer& r) { DrawCanvases(engine_.ActiveScene(), r); });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (GameObject* root : scene.RootObjects()) CollectCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // The kind is compared before sortOrder: a world canvas with sortOrder 5 still comes
        // before an overlay canvas with sortOrder -1.
        const int ka = a->renderMode == CanvasRenderMode::WorldSpace ? 0 : 1;
        const int kb = b->renderMode == CanvasRenderMode::WorldSpace ? 0 : 1;
        if (ka != kb) return ka < kb;
        return a->sortOrder < b->sortOrder;
    });
    return out;
}

void UiSystem::DrawCanvases(const Scene& scene, Renderer& renderer) {
    renderer.SetTransform(Affine2D::Identity());
    Visitor v;
    v.onGraphic = [&renderer](Graphic& g, const UiLayout& layout, const RectF&) { g.Draw(renderer, layout); };
    v.onPush = [&renderer](const RectF& clip) { renderer.PushClip(clip); };
    v.onPop = [&renderer] { renderer.PopClip(); };
    for (Canvas* c : CanvasesInDrawOrder(scene)) Visit(c->gameObject(), c->RootLayout(), kScreen, v);
    renderer.SetTransform(Affine2D::Identity());
}

std::vector<UiHit> UiSystem::RaycastAll(const Scene& scene, Vec2 screen) {
    std::vector<UiHit> hits;
    Visitor v;
    v.onGraphic = [&hits, screen](Graphic& g, const UiLayout& layout, const RectF& clip) {
        if (g.raycastTarget && clip.Contains(screen) && g.HitTest(screen, layout)) {
            hits.push_back({&g, &g.gameObject()});
        }
    };
    for (Canvas* c : CanvasesInDrawOrder(scene)) Visit(c->gameObject(), c->RootLayout(), kScreen, v);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UiHit UiSystem::Raycast(const Scene& scene, Vec2 screen) {
    std::vector<UiHit> hits = RaycastAll(scene, screen);
    return hits.empty() ? UiHit{} : hits.front();
}

std::string UiSystem::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
        path = p->gameObject().name + "/" + path;
    }
    return path;
}

}  // namespace bf
