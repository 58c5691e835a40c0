/*
 * Ties a component's enabled state to its registration for drawing, and supplies layer ranks and
 * the local-to-world map.
 */
#include "engine/render/Renderable.hpp"

#include <array>

#include "engine/render/RenderSystem.hpp"

namespace bf {

namespace sorting {
namespace {
constexpr std::array<std::string_view, 6> kLayers = {"Background", "Default", "Units", "Effects", "Foreground", "UI"};
}
std::span<const std::string_view> LayerNames() { return kLayers; }
int LayerIndex(std::string_view name) {
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == name) return static_cast<int>(i);
    }
    // The index of "Default" in kLayers; it must move with that entry.
    return 1;
}
}  // namespace sorting

void Renderable::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Of(engine())) rs->Register(*this);
}

void Renderable::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Of(engine())) rs->Unregister(*this);
}

Affine2D Renderable::LocalToWorld() const {
    const Transform& t = transform();
    // Subtracting the mapped origin leaves the linear columns: unrotated at (10, 5) with scale 2,
    // ex is (12, 5) - (10, 5) = (2, 0).
    const Vec2 o = t.TransformPoint({0, 0});
    const Vec2 ex = t.TransformPoint({1, 0}) - o;
    const Vec2 ey = t.TransformPoint({0, 1}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace bf
