#include "engine/ui/Canvas.hpp"

#include "engine/render/Camera.hpp"

namespace bf {

namespace {
Affine2D LocalToWorld(const Transform& t) {
    Affine2D m = Affine2D::TRS(t.localPosition, t.localRotation, t.localScale);
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        m = Affine2D::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    }
    return m;
}
}  // namespace

bool Canvas::IsRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

UiLayout Canvas::RootLayout() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    UiLayout out;
    out.valid = true;
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        out.rect = {-pivot.x * Width, -pivot.y * Height, Width, Height};
        // Layout space is +y up from the bottom-left; the screen is +y down from the top-left.
        out.toScreen = {1.0f, 0.0f, 0.0f, -1.0f, pivot.x * Width, Height - pivot.y * Height};
        return out;
    }
    const Vec2 size = rt ? rt->sizeDelta : Vec2{100.0f, 100.0f};
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Affine2D toWorld = LocalToWorld(transform()) * Affine2D::Scale({worldUnitsPerPixel, worldUnitsPerPixel});
    if (const Camera* cam = Camera::Main(scene())) {
        out.toScreen = cam->WorldToScreenMatrix() * toWorld;
    } else {
        // No camera: world units land on the screen as they would through a default camera at the origin.
        Camera fallback;
        const float ppu = Height / (2.0f * fallback.orthographicSize);
        out.toScreen = Affine2D{ppu, 0.0f, 0.0f, -ppu, Width * 0.5f, Height * 0.5f} * toWorld;
    }
    return out;
}

}  // namespace bf
