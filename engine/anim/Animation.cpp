/*
 * Poses a skeleton at one moment of an animation. Apply walks the bone timelines and combines each
 * sampled value with the bone's setup pose, while both Sample overloads share one template that
 * finds the surrounding keys and blends them. Keys must be in ascending time order, because the
 * search is binary.
 */
#include "engine/anim/Animation.hpp"

#include <algorithm>

#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonData.hpp"

namespace bf {

namespace {

// Index of the last key at or before `time` (0 when time is before the first key).
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than the time, then steps back one: keys at 0, 1 and 2 with time
    // 1.5 give index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class Key, class Value, class LerpFn>
Value SampleKeys(const std::vector<Key>& keys, float time, Value fallback, LerpFn lerp) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = KeyAt(keys, time);
    const Key& a = keys[i];
    // The next key exists, since times at or past the last key have already returned.
    const Key& b = keys[i + 1];
    if (a.stepped || b.time <= a.time) return a.value;
    return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace

float Animation::Sample(const std::vector<FloatKey>& keys, float time) {
    return SampleKeys(keys, time, 0.0f, [](float a, float b, float t) { return math::Lerp(a, b, t); });
}

Vec2 Animation::Sample(const std::vector<Vec2Key>& keys, float time) {
    return SampleKeys(keys, time, Vec2{}, [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); });
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    time = math::Clamp(time, 0.0f, duration);
    for (const BoneTimeline& tl : timelines) {
        Bone* bone = skeleton.BoneAt(tl.bone);
        if (!bone) continue;
        const BoneData& setup = *bone->data;
        // Starting from the setup value keeps repeated calls from adding up; a channel without
        // keys leaves the bone as it was.
        if (!tl.rotate.empty()) bone->rotation = setup.rotation + Sample(tl.rotate, time);
        if (!tl.translate.empty()) {
            Vec2 offset = Sample(tl.translate, time);
            bone->x = setup.x + offset.x;
            bone->y = setup.y + offset.y;
        }
        if (!tl.scale.empty()) {
            Vec2 s = Sample(tl.scale, time);
            bone->scaleX = setup.scaleX * s.x;
            bone->scaleY = setup.scaleY * s.y;
        }
    }
}

}  // namespace bf
