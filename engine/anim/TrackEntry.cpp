/*
 * Sets up a playing entry and maps its elapsed time to a position inside the animation.
 */
#include "engine/anim/TrackEntry.hpp"

#include <cmath>

#include "engine/anim/SkeletonData.hpp"

namespace bf {

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int track, bool loop_)
    : loop(loop_), data_(std::move(data)), animation_(&animation), track_(track) {}

float TrackEntry::AnimationTime() const {
    const float d = animation_->duration;
    if (d <= 0.0f) return 0.0f;
    // With duration 0.8 and time_ 2.0 a loop gives 0.4, while a single play holds at 0.8.
    if (loop) return std::fmod(time_, d);
    return time_ < d ? time_ : d;
}

}  // namespace bf
