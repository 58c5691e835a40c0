#pragma once
// AnimationState: tracks of animations for the figures of one rig. Each track plays one TrackEntry; a higher
// track's keys win over a lower one's for the bones both key.
//
// Per frame:   state.Update(dt);  state.Apply(skeleton);  skeleton.UpdateWorldTransform();  state.DeliverEvents();
// - Update advances every track by dt × timeScale × entry.timeScale and queues what happened: each event
//   whose time lies in (last time, new time], wrapping on loops (an entry's first update includes time 0, so
//   an event at 0 fires at the start and at every wrap), and a completion at the end of every loop of a
//   looping entry and once for a non-looping one, which then holds its last pose.
// - Apply puts every bone back to the setup pose, then poses the keyed bones from each track in order.
// - DeliverEvents calls the entry's own callbacks, then the state's `event` / `complete` listeners, in the
//   order things happened. Handlers may set, add or clear animations (on any track, including the one being
//   delivered): an entry that was replaced or cleared gets none of its remaining queued events.
// Setting a new animation on a track replaces the old entry at once (no blending). Nothing here allocates
// per frame once the event queue has grown to size; handlers that set animations do allocate an entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TrackEntry.hpp"
#include "engine/core/Event.hpp"

namespace bf {

class Skeleton;
class SkeletonData;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1.0f;  // playback speed of every track (0 freezes, 2 doubles)

    // Plays `animationName` on `track` now, replacing whatever played there. An unknown animation or a track
    // outside [0, kMaxTracks) is reported on stderr and returns null, leaving the track as it was.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
    // Queues `animationName` after the last entry of `track` (see TrackEntry::delay); plays at once on an
    // empty track.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animationName, bool loop,
                                             float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    void Update(float dt);
    void Apply(Skeleton& skeleton) const;
    void DeliverEvents();

    // Listeners for every track.
    Event<TrackEntry&, const EventData&> event;
    Event<TrackEntry&> complete;

    const SkeletonData& data() const { return *data_; }

private:
    struct Queued {
        std::shared_ptr<TrackEntry> entry;
        const EventData* event;  // null for a completion
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& animationName, bool loop);
    void EndEntry(TrackEntry& entry);
    // Advances one entry by step seconds and queues what happened; returns seconds left over past its
    // hand-over point when a queued entry takes over, or a negative number when it keeps playing.
    float Advance(TrackEntry& entry, float step);
    void QueueEvents(TrackEntry& entry, float from, float to, bool includeFrom);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    bool isDelivering_ = false;
};

}  // namespace bf
