#pragma once
// The base of everything drawn in world space. A Renderable registers with the engine's RenderSystem while
// it is enabled on an active object (OnEnable / OnDisable: subclasses that override them call the base),
// and is drawn each frame through the main camera, sorted by sorting layer, then sortingOrder, then the
// order it registered in. Add the RenderSystem to the engine before renderables are enabled: one enabled
// while there is none is not drawn until it is disabled and enabled again.
//
// Sorting layers, back to front: "Background", "Default", "Units", "Effects", "Foreground", "UI".
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Core.hpp"
#include "engine/render/RenderTypes.hpp"

namespace bf {

class Renderer;
class Camera;

// What a Renderable draws with: the maps from world and from its object's local space to logical pixels.
struct RenderContext {
    Affine2D worldToScreen;
    Affine2D objectToScreen;  // worldToScreen * the object's LocalToWorld()
    const Camera* camera = nullptr;
};

namespace sorting {
// The fixed list of layer names, back to front.
std::span<const std::string_view> LayerNames();
// The position of a layer in that list; unknown names sort as "Default".
int LayerIndex(std::string_view name);
}  // namespace sorting

class Renderable : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Color tint = Color::White();  // multiplies every colour drawn

    // Draws with context.objectToScreen already set as the renderer's transform (so shapes can be given in
    // local coordinates); an implementation may set another transform (e.g. context.worldToScreen).
    virtual void Draw(Renderer& renderer, const RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The object's local-to-world map (exact for any hierarchy of translations, rotations and scales).
    Affine2D LocalToWorld() const;
};

}  // namespace bf
