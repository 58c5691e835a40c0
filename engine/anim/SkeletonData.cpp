/*
 * Looks up a rig's parts by name with linear scans that stop at the first match, and merges bones
 * and slots into one back-to-front draw order.
 */
#include "engine/anim/SkeletonData.hpp"

#include <algorithm>

namespace bf {

int SkeletonData::FindBone(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return static_cast<int>(i);
    }
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const Skin& s : skins) {
        if (s.name() == skinName) return &s;
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations) {
        if (a.name == animationName) return &a;
    }
    return nullptr;
}

// The order stores indices, so it goes stale when bones or slots are added, moved or given another
// z.
void SkeletonData::BuildDrawOrder() {
    drawOrder.clear();
    for (std::size_t i = 0; i < bones.size(); ++i) drawOrder.push_back({false, static_cast<int>(i)});
    for (std::size_t i = 0; i < slots.size(); ++i) drawOrder.push_back({true, static_cast<int>(i)});
    // Stability keeps bones before slots on ties: bones with z 3 and 0 plus a slot with z 0 come
    // out as bone 1, slot 0, bone 0.
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [this](const DrawRef& a, const DrawRef& b) {
        int za = a.isSlot ? slots[a.index].z : bones[a.index].z;
        int zb = b.isSlot ? slots[b.index].z : bones[b.index].z;
        return za < zb;
    });
}

}  // namespace bf
