#pragma once
// An orthographic 2D camera. It shows a view orthographicSize world units above and below its position
// (so 2 * orthographicSize world units fill the 1080 logical pixels of the canvas), centred on its
// Transform's world position; rotation is ignored. World space is +y up, screen space +y down.
//
// The main camera of a scene is the first active, enabled Camera with isMain set (see Camera::Main).
// A follow target moves the camera in LateUpdate, snapping or easing towards the target.
#include "engine/core/Core.hpp"
#include "engine/render/RenderTypes.hpp"

namespace bf {

class Camera : public Component {
    BF_COMPONENT(Camera)
public:
    float orthographicSize = 5.4f;           // half the view height, world units (> 0)
    Color backgroundColor = Color::Hex(0x30404f);
    bool isMain = true;                      // a candidate for the scene's main camera

    Ref<Transform> followTarget;             // none: the camera stays where its Transform puts it
    Vec2 followOffset{};                     // world units added to the target's position
    float followSmoothing = 0.0f;            // 0: snap; else the catch-up rate per second (higher = faster)
    bool followX = true;
    bool followY = true;

    // Logical pixels per world unit.
    float PixelsPerUnit() const;
    // World point to logical canvas pixel and back.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Affine2D WorldToScreenMatrix() const;
    // The visible world rectangle (x, y = bottom-left corner in world units; w, h its size).
    RectF WorldViewRect() const;

    // Moves towards the follow target (scaled time).
    void LateUpdate() override;

    // The main camera of the scene, or null.
    static Camera* Main(const Scene& scene);
};

}  // namespace bf
