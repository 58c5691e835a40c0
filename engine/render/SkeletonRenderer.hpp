#pragma once
// Draws the pose of the SkeletonAnimation on the same object: limbs as thick strokes with round caps, heads
// as discs, boxes as rotated rectangles, and props ("sword", "bow", "shield", "helmet", "spear", "axe",
// "hammer", "staff", "flag", "pickaxe"; anything else as a plain rod) as small shapes along their bone.
// The pose already carries the object's transform, flipX and the figure's tint; this component's own tint
// multiplies on top. Draws nothing when the object has no valid SkeletonAnimation.
#include "engine/render/Renderable.hpp"

namespace bf {

struct SkeletonPose;

class SkeletonRenderer : public Renderable {
    BF_COMPONENT(SkeletonRenderer)
public:
    SkeletonRenderer() { sortingLayer = "Units"; }

    void Draw(Renderer& renderer, const RenderContext& context) override;
    // Draws a pose in the renderer's current transform (the pose's units), every colour times tint; what
    // Draw does after setting the world-to-screen map. UI figures draw through it too.
    static void DrawPose(Renderer& renderer, const SkeletonPose& pose, Color tint);
};

}  // namespace bf
