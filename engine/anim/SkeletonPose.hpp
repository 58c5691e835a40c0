#pragma once
// SkeletonPose: what a renderer needs to draw one animated figure, filled by Skeleton::BuildPose (or
// SkeletonAnimation::Pose) and read-only for everyone else. Plain data, no behaviour.
//
// Coordinates are world units (+x right, +y up); rotations are degrees counter-clockwise from +x. The figure's
// root position, facing (flipX) and scale are already applied, so a renderer draws each item as it is:
//   - shape Limb: a thick stroke from `start` to `end`, `width` wide, in `color`;
//   - shape Head: a filled circle centred halfway between `start` and `end`, diameter `width`;
//   - shape Box:  a filled rectangle from `start` to `end`, `width` across, turned along `axis`;
//   - shape None: nothing for the bone itself;
//   - a non-empty `attachment` ("sword", "bow", "shield", "helmet", ...): the named prop drawn along the
//     item's bone from `start` towards `end` (its length is |end - start|), in `color`.
// Items are in draw order: back to front. The string views point into the rig data or the skeleton's skin
// and stay valid until the skeleton's skin changes or the pose is rebuilt.
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace bf {

enum class BoneShape { None, Limb, Head, Box };

struct PoseItem {
    std::string_view bone;  // name of the bone the item hangs on
    std::string_view slot;  // slot name for an attachment item, "" for a bone's own shape
    Vec2 start;             // world point of the bone's joint
    Vec2 end;               // world point at the bone's tip (start + length along its direction)
    Vec2 axis{1.0f, 0.0f};  // the bone's +x direction in the world (scaled with the figure, not unit length)
    float width = 0.0f;     // stroke width / head diameter in world units (already scaled)
    Color color;            // skin colour of the item's colour slot, times the figure's tint
    BoneShape shape = BoneShape::None;
    std::string_view attachment;  // prop to draw on this item, "" for none
    int zOrder = 0;               // the rig's z value (items are already sorted by it)
    bool mirrored = false;        // a prop's bone frame is mirrored (the figure faces left): props that are
                                  // not symmetric about their bone draw their mirror image

    // World rotation of the bone in degrees, worked out when asked: drawing needs only the points, and an
    // arctangent for every item of every figure each frame is a cost nobody reads.
    float Rotation() const { return std::atan2(axis.y, axis.x) * math::Rad2Deg; }
};

struct SkeletonPose {
    std::vector<PoseItem> items;  // back to front; capacity is reused between frames
    bool flipX = false;           // the figure faces left (already applied to the points)
    Color tint;                   // the figure's tint (already multiplied into every item's colour)
};

}  // namespace bf
