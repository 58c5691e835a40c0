#pragma once
// TrackEntry: one animation playing (or queued) on one track of an AnimationState. Handed out as a
// std::shared_ptr, so a handle stays valid after the entry was replaced or cleared; IsCurrent() tells
// whether it still plays. The entry keeps its rig data alive, so AnimationName() is always safe.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.hpp"

namespace bf {

class SkeletonData;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int track, bool loop);

    const std::string& AnimationName() const { return animation_->name; }
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1.0f;  // multiplies the state's time scale for this entry
    // For a queued entry (AddAnimation): seconds after the previous entry's end of its first play at which
    // this one takes over (negative starts earlier, overlapping is cut).
    float delay = 0.0f;

    // Seconds of animation played since the entry started (grows past duration on loops).
    float trackTime() const { return time_; }
    // Position inside the animation: wraps on loops, holds at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that reached its end (it holds the last pose).
    bool IsComplete() const { return completed_; }
    // Still the playing entry of its track (false once replaced, cleared, or while queued).
    bool IsCurrent() const { return current_; }

    // Per-entry callbacks, called before the state's listeners. Set them right after SetAnimation.
    std::function<void(TrackEntry&, const EventData&)> onEvent;
    std::function<void(TrackEntry&)> onComplete;

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonData> data_;
    const Animation* animation_;
    int track_;
    float time_ = 0.0f;
    bool started_ = false;    // the first update includes time 0, later ones start after the last time
    bool completed_ = false;  // non-looping only
    bool current_ = false;
    bool ended_ = false;  // replaced or cleared: undelivered events are dropped
    std::shared_ptr<TrackEntry> next_;
};

}  // namespace bf
