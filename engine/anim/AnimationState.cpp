/*
 * Turns elapsed time into poses and a queue of events and completions. MakeEntry builds an entry,
 * which either takes a track or joins the chain of next_ pointers behind the one playing. Update
 * moves the playing entries through Advance, which fills queue_ by way of QueueEvents and may hand
 * the track on; DeliverEvents later empties that queue. The two halves meet in ended_: replacing
 * or clearing an entry sets it, and delivery skips entries that carry it.
 */
#include "engine/anim/AnimationState.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonData.hpp"

namespace bf {

namespace {
// A very short looping animation under a long frame could wrap many times; beyond this many loops in one
// update only the last ones are reported.
constexpr long kMaxLoopsPerUpdate = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    tracks_.reserve(4);
    queue_.reserve(16);
    delivering_.reserve(16);
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const std::string& animationName, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        std::fprintf(stderr, "anim: track %d is out of range [0, %d)\n", track, kMaxTracks);
        return nullptr;
    }
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation) {
        std::fprintf(stderr, "anim: rig '%s' has no animation '%s'\n", data_->name.c_str(), animationName.c_str());
        return nullptr;
    }
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    return std::make_shared<TrackEntry>(data_, *animation, track, loop);
}

// Ends the entry and everything queued behind it. The chain is unlinked link by link, so a caller
// still holding one entry does not keep the rest alive.
void AnimationState::EndEntry(TrackEntry& entry) {
    entry.ended_ = true;
    entry.current_ = false;
    std::shared_ptr<TrackEntry> next = std::move(entry.next_);
    while (next) {
        next->ended_ = true;
        next = std::move(next->next_);
    }
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animationName, loop);
    if (!entry) return nullptr;
    if (auto& old = tracks_[track]) EndEntry(*old);
    entry->current_ = true;
    tracks_[track] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                                         float delay) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, animationName, loop);
    if (!entry) return nullptr;
    entry->delay = delay;
    TrackEntry* last = tracks_[track].get();
    if (!last) {
        entry->current_ = true;
        tracks_[track] = entry;
        return entry;
    }
    while (last->next_) last = last->next_.get();
    last->next_ = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
    EndEntry(*tracks_[track]);
    tracks_[track].reset();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

void AnimationState::QueueEvents(TrackEntry& entry, float from, float to, bool includeFrom) {
    const Animation& anim = *entry.animation_;
    const float d = anim.duration;
    // The break relies on events being sorted by time. Each queued item shares ownership of its
    // entry, so a replaced entry stays valid until delivery; the payload pointer refers into the
    // rig held by data_.
    auto queueRange = [&](float lo, bool loInclusive, float hi) {
        for (const EventKey& key : anim.events) {
            if (key.time > hi) break;
            if (loInclusive ? key.time >= lo : key.time > lo) queue_.push_back({entry.shared_from_this(), &key.data});
        }
    };

    // A zero duration must take this branch even when looping, since the code below divides by d.
    if (!entry.loop || d <= 0.0f) {
        if (entry.completed_) return;
        queueRange(from, includeFrom, std::min(to, d));
        if (to >= d) {
            entry.completed_ = true;
            queue_.push_back({entry.shared_from_this(), nullptr});
        }
        return;
    }

    long first = static_cast<long>(std::floor(from / d));
    const long last = static_cast<long>(std::floor(to / d));
    // With d = 1, from = 0.5 and to = 100.5, first moves from 0 to 36 and 64 completions are
    // queued instead of 100. The start becomes inclusive because loop 36 is then covered from its
    // very beginning.
    if (last - first > kMaxLoopsPerUpdate) {
        first = last - kMaxLoopsPerUpdate;
        from = static_cast<float>(first) * d;
        includeFrom = true;
    }
    // With d = 1, from = 0.8 and to = 2.3, the passes cover (0.8, 1], [0, 1] and [0, 0.3], with a
    // completion after the first and the second. Later passes include time 0, which is how an
    // event there fires on each wrap.
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * d;
        const float lo = k == first ? from - base : 0.0f;
        const bool loInclusive = k == first ? includeFrom : true;
        const float hi = k == last ? to - base : d;
        queueRange(lo, loInclusive, hi);
        if (k < last) queue_.push_back({entry.shared_from_this(), nullptr});
    }
}

float AnimationState::Advance(TrackEntry& entry, float step) {
    if (step <= 0.0f) return -1.0f;
    const float from = entry.time_;
    const float to = from + step;
    const bool includeFrom = !entry.started_;
    entry.started_ = true;

    float end = to;
    bool handOver = false;
    if (entry.next_) {
        // Measured from the entry's start: duration 2 with delay -0.5 hands over at 1.5, before
        // the completion at 2. If the entry is already past that point, end stays at from, so time
        // never runs backwards and the whole step is passed on.
        const float at = std::max(0.0f, entry.animation_->duration + entry.next_->delay);
        if (to >= at) {
            handOver = true;
            end = std::max(from, at);
        }
    }
    QueueEvents(entry, from, end, includeFrom);
    entry.time_ = end;
    return handOver ? to - end : -1.0f;
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    // The negated test refuses a NaN as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* entry = tracks_[i].get();
        if (!entry) continue;
        float left = Advance(*entry, dt * entry->timeScale);
        // Hand over to queued entries, carrying the time left over into the next one.
        for (int guard = 0; left >= 0.0f && entry->next_ && guard < 8; ++guard) {
            std::shared_ptr<TrackEntry> next = std::move(entry->next_);
            // The time left is on the old entry's clock: 0.4 left at scale 2 is 0.2 of track time,
            // or 0.1 at a next scale of 0.5. Read it before tracks_[i] is reassigned, which may
            // free the old entry.
            const float scale = entry->timeScale > 0.0f ? next->timeScale / entry->timeScale : 0.0f;
            entry->current_ = false;  // finished normally: its queued events and completion still go out
            next->current_ = true;
            tracks_[i] = next;
            entry = next.get();
            // With exactly 0 left, Advance returns before setting started_, so the new entry's
            // event at time 0 waits for the next update.
            left = Advance(*entry, left * scale);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    if (&skeleton.data() != data_.get()) return;  // another rig: bone indices would not match
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : tracks_) {
        if (entry) entry->animation_->Apply(skeleton, entry->AnimationTime());
    }
}

void AnimationState::DeliverEvents() {
    if (isDelivering_) return;  // a handler re-applying the state: the outer delivery carries on
    isDelivering_ = true;
    delivering_.swap(queue_);  // things queued by handlers are delivered next time
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        TrackEntry& entry = *delivering_[i].entry;
        // Tested for each item, as an earlier handler in this pass may have ended the entry. The
        // state's listeners still get the current item if the entry's own callback ends it.
        if (entry.ended_) continue;
        if (const EventData* ev = delivering_[i].event) {
            if (entry.onEvent) {
                // Moved out while it runs, so a handler may reassign the callback safely.
                auto callback = std::move(entry.onEvent);
                callback(entry, *ev);
                if (!entry.onEvent) entry.onEvent = std::move(callback);
            }
            event.Raise(entry, *ev);
        } else {
            if (entry.onComplete) {
                auto callback = std::move(entry.onComplete);
                callback(entry);
                if (!entry.onComplete) entry.onComplete = std::move(callback);
            }
            complete.Raise(entry);
        }
    }
    delivering_.clear();
    isDelivering_ = false;
}

}  // namespace bf
