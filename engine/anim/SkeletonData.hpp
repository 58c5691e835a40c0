#pragma once
// SkeletonData: one rig as authored (bones, attachment slots, skins, animations), immutable once loaded and
// shared by every figure that uses the rig (see SkeletonCache). Skeleton holds the per-figure state.
// The file format is described in SkeletonLoader.hpp.
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/anim/Skin.hpp"

namespace bf {

struct BoneData {
    std::string name;
    int parent = -1;           // index of the parent bone (always declared earlier), -1 for a root
    float length = 0.0f;       // along the bone's local +x
    float x = 0.0f, y = 0.0f;  // setup offset from the parent's joint, in the parent's frame
    float rotation = 0.0f;     // setup rotation in degrees, relative to the parent
    float scaleX = 1.0f, scaleY = 1.0f;
    // Draw style.
    BoneShape shape = BoneShape::None;
    float width = 0.0f;     // stroke width / head diameter
    std::string colorSlot;  // skin colour key ("body", "skin", ...); "" draws white
    int z = 0;              // draw order: lower is further back
};

// A place on a bone where a skin can hang a prop ("weapon" on the right hand).
struct SlotData {
    std::string name;
    int bone = -1;
    std::string attachment;  // setup prop, "" for none; skins override it
    std::string colorSlot;   // skin colour key of the prop
    float width = 0.0f;
    int z = 0;
};

// One entry of the draw order: a bone's own shape or a slot's prop.
struct DrawRef {
    bool isSlot = false;
    int index = 0;  // into bones or slots
};

class SkeletonData {
public:
    std::string name;  // the rig name ("soldier")
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    std::vector<DrawRef> drawOrder;  // sorted by z, ties in file order (bones before slots)

    int FindBone(const std::string& boneName) const;  // -1 when absent
    int FindSlot(const std::string& slotName) const;  // -1 when absent
    const Skin* FindSkin(const std::string& skinName) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(const std::string& animationName) const;

    // Rebuilds drawOrder from the bones' and slots' z values.
    void BuildDrawOrder();
};

}  // namespace bf
