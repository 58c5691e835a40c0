#include "engine/render/Camera.hpp"

#include "engine/render/Renderer.hpp"

namespace bf {

namespace {
constexpr float kHalfW = Renderer::LogicalWidth * 0.5f;
constexpr float kHalfH = Renderer::LogicalHeight * 0.5f;
}  // namespace

float Camera::PixelsPerUnit() const { return kHalfH / std::max(orthographicSize, 1e-4f); }

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().position();
    return {c.x + (screen.x - kHalfW) / ppu, c.y - (screen.y - kHalfH) / ppu};
}

Affine2D Camera::WorldToScreenMatrix() const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().position();
    return {ppu, 0, 0, -ppu, kHalfW - c.x * ppu, kHalfH + c.y * ppu};
}

RectF Camera::WorldViewRect() const {
    const float h = 2.0f * orthographicSize;
    const float w = h * Renderer::LogicalWidth / Renderer::LogicalHeight;
    const Vec2 c = transform().position();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::LateUpdate() {
    Transform* target = followTarget.Get();
    if (!target) return;
    const Vec2 goal = target->position() + followOffset;
    Vec2 pos = transform().position();
    Vec2 next = pos;
    if (followX) next.x = goal.x;
    if (followY) next.y = goal.y;
    if (followSmoothing > 0.0f) {
        // Exponential catch-up, independent of the frame rate.
        const float k = 1.0f - std::exp(-followSmoothing * engine().time().deltaTime);
        next = Vec2::Lerp(pos, next, k);
    }
    transform().SetPosition(next);
}

Camera* Camera::Main(const Scene& scene) {
    for (const auto& go : scene.objects()) {
        if (go->IsDestroyPending() || !go->activeInHierarchy()) continue;
        // Most objects carry no camera, and the object remembers that answer: no cast over its components.
        // A floating number asks on every hit, so this walk runs many times a frame in a battle.
        Camera* first = go->GetComponent<Camera>();
        if (!first) continue;
        if (first->isMain && first->enabled()) return first;
        for (Camera* cam : go->GetComponents<Camera>()) {
            if (cam->isMain && cam->enabled()) return cam;
        }
    }
    return nullptr;
}

}  // namespace bf
