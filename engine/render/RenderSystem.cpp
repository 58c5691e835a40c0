/*
 * Keeps the list of registered renderables and draws them through the renderer it owns. DrawFrame
 * begins with the camera's background colour, has SortVisible filter and order the active scene's
 * items, draws each under its own transform and then runs the overlays on top. Without a camera
 * the background is black and only overlays are drawn. Draw adds the switches for drawing and
 * presenting; DrawFrame itself does not present.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderable.hpp"

namespace bf {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<Renderer> renderer)
    : engine_(engine), renderer_(std::move(renderer)) {
    entries_.reserve(256);
    visible_.reserve(256);
}

RenderSystem::~RenderSystem() = default;

Subscription RenderSystem::AddOverlay(std::function<void(Renderer&)> drawer) {
    return overlays_.Subscribe(std::move(drawer));
}

void RenderSystem::Register(Renderable& r) {
    for (const auto& e : entries_) {
        // Registering twice keeps the first entry and its place among equals.
        if (e.raw == &r) return;
    }
    entries_.push_back({Ref<Renderable>(&r), &r, nextSequence_++});
}

void RenderSystem::Unregister(Renderable& r) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].raw == &r) {
            entries_[i] = std::move(entries_.back());  // order is restored by the sequence numbers
            entries_.pop_back();
            return;
        }
    }
}

void RenderSystem::SortVisible() {
    // Drop entries whose component is gone without having unregistered.
    std::erase_if(entries_, [](const Entry& e) { return !e.renderable.IsAlive(); });
    visible_.clear();
    Scene& active = engine_.ActiveScene();
    for (const auto& e : entries_) {
        Renderable* r = e.raw;
        if (&r->scene() != &active || !r->isActiveAndEnabled()) continue;
        visible_.push_back({r, sorting::LayerIndex(r->sortingLayer), r->sortingOrder, e.sequence});
    }
    // The registration sequence breaks ties, so the order is stable without a stable sort's buffer.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

std::vector<Renderable*> RenderSystem::DrawOrder() {
    SortVisible();
    std::vector<Renderable*> out;
    for (const auto& v : visible_) out.push_back(v.renderable);
    return out;
}

void RenderSystem::DrawFrame() {
    Renderer& r = *renderer_;
    Camera* cam = Camera::Main(engine_.ActiveScene());
    r.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        SortVisible();
        const Affine2D view = cam->WorldToScreenMatrix();
        for (const Visible& v : visible_) {
            Renderable* item = v.renderable;
            // The product applies the object's own transform first, then the camera's.
            const RenderContext ctx{view, view * item->LocalToWorld(), cam};
            r.SetTransform(ctx.objectToScreen);
            item->Draw(r, ctx);
        }
    }
    r.SetTransform(Affine2D::Identity());
    overlays_.Raise(r);
    // An overlay may have set a transform of its own, so it is reset again to keep it from
    // outlasting the frame.
    r.SetTransform(Affine2D::Identity());
}

void RenderSystem::Draw() {
    if (!drawEachFrame) return;
    DrawFrame();
    if (presentEachFrame) renderer_->Present();
}

}  // namespace bf
