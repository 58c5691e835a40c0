#pragma once
// Animation: keyed bone rotations, offsets and scales over `duration` seconds, plus named events at times.
// Keys are relative to the rig's setup pose: a rotation key adds degrees to the bone's setup rotation, an
// offset key adds to its setup x/y, a scale key multiplies its setup scale. Between keys values are
// interpolated linearly, unless the earlier key is `stepped` (it then holds until the next key). Before the
// first key a timeline holds the first value, after the last key the last value.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace bf {

class Skeleton;

// A named event keyed in an animation, with optional payload values (0, 0 and "" when not authored).
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct EventKey {
    float time = 0.0f;  // seconds from the animation's start, within [0, duration]
    EventData data;
};

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    bool stepped = false;
};

struct Vec2Key {
    float time = 0.0f;
    Vec2 value;
    bool stepped = false;
};

// Everything one animation keys on one bone. Empty lists leave that channel at the setup pose.
struct BoneTimeline {
    int bone = -1;  // index into SkeletonData::bones
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

class Animation {
public:
    std::string name;
    float duration = 0.0f;  // > 0
    std::vector<BoneTimeline> timelines;
    std::vector<EventKey> events;  // sorted by time

    // Poses the keyed bones of `skeleton` at `time` seconds (clamped to [0, duration]); bones the animation
    // does not key are left as they are. Allocation-free.
    void Apply(Skeleton& skeleton, float time) const;

    // Samplers, exposed for tests and tools.
    static float Sample(const std::vector<FloatKey>& keys, float time);
    static Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
};

}  // namespace bf
