/*
 * Steps the top-level tweens and sequences once a frame and owns the records behind the handles.
 * Update hands the frame time to Advance, which adds it to the record's clock and has Seek place
 * the record at that time; for a sequence, SeekSequence and PlayEntriesTo call Seek again on the
 * children. Ending a record only sets killed: Live hides it at once, but its memory stays until
 * Sweep at the end of Update, so references held further up the call stack outlast a callback that
 * kills.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenRecord.hpp"

namespace bf {

namespace {
// Float time sums drift by a few ulps over a tween's frames; a tween this close to its end has reached it.
constexpr double kEndSlack = 1e-5;
// At most this many loop ends are played in one frame, however short the loop.
constexpr int kMaxLoopsPerFrame = 64;

// Calls a stored callback through a copy, so that the callback may replace or drop the stored one.
void Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}
}  // namespace

// The int's value is never read. Only its lifetime matters: it ends with the manager, which
// expires the weak_ptr in the handles.
TweenManager::TweenManager(Engine& engine) : engine_(engine), alive_(std::make_shared<int>(0)) {}

// Defined here because deleting the unique_ptrs in records_ needs the complete Record type.
TweenManager::~TweenManager() = default;

// ---- creation ----

Tween TweenManager::Create(Object* target, std::unique_ptr<Track> track, float duration) {
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    r->duration = std::max(0.0f, duration);
    // Kept apart from target, which turns null when the object is destroyed; Alive must tell that
    // from a tween that never had a target.
    r->hasTarget = target != nullptr;
    r->target = target;
    r->track = std::move(track);
    // Having no track is what marks a sequence, so CreateSequence passes nullptr.
    r->isSequence = r->track == nullptr;
    const TweenId id = r->id;
    records_.emplace(id, std::move(r));
    running_.push_back(id);
    return Tween(this, alive_, id);
}

Tween TweenManager::Move(Transform& t, Vec2 to, float duration) {
    // The getter and setter hold this bare pointer. It is passed as the target too, so that
    // Advance and Kill can check it before running them.
    Transform* p = &t;
    return Create(
        p, std::make_unique<ValueTrack<Vec2>>([p] { return p->position(); }, [p](Vec2 v) { p->SetPosition(v); }, to),
        duration);
}

Tween TweenManager::MoveX(Transform& t, float x, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->position().x; },
                                                      [p](float v) {
                                                          // y is read at each apply, not stored at creation,
                                                          // so a MoveY on the same Transform can run
                                                          // alongside.
                                                          p->SetPosition({v, p->position().y});
                                                      },
                                                      x),
                  duration);
}

Tween TweenManager::MoveY(Transform& t, float y, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->position().y; },
                                                      [p](float v) {
                                                          p->SetPosition({p->position().x, v});
                                                      },
                                                      y),
                  duration);
}

Tween TweenManager::LocalMove(Transform& t, Vec2 to, float duration) {
    Transform* p = &t;
    return Create(
        p,
        std::make_unique<ValueTrack<Vec2>>([p] { return p->localPosition; }, [p](Vec2 v) { p->localPosition = v; }, to),
        duration);
}

Tween TweenManager::LocalMoveX(Transform& t, float x, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->localPosition.x; },
                                                      [p](float v) { p->localPosition.x = v; }, x),
                  duration);
}

Tween TweenManager::LocalMoveY(Transform& t, float y, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->localPosition.y; },
                                                      [p](float v) { p->localPosition.y = v; }, y),
                  duration);
}

Tween TweenManager::Scale(Transform& t, Vec2 to, float duration) {
    Transform* p = &t;
    return Create(
        p, std::make_unique<ValueTrack<Vec2>>([p] { return p->localScale; }, [p](Vec2 v) { p->localScale = v; }, to),
        duration);
}

Tween TweenManager::Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec2{uniform, uniform}, duration);
}

Tween TweenManager::Rotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->rotation(); },
                                                      [p](float v) { p->SetRotation(v); }, degrees),
                  duration);
}

Tween TweenManager::LocalRotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Create(p,
                  std::make_unique<ValueTrack<float>>([p] { return p->localRotation; },
                                                      [p](float v) { p->localRotation = v; }, degrees),
                  duration);
}

Tween TweenManager::To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return Create(&target, std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), end), duration);
}

Tween TweenManager::To(Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration) {
    return Create(&target, std::make_unique<ValueTrack<Vec2>>(std::move(get), std::move(set), end), duration);
}

Tween TweenManager::To(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    return Create(&target, std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), end), duration);
}

Tween TweenManager::Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                         float duration) {
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) { set(get().WithAlpha(a)); };
    return Create(&target, std::make_unique<ValueTrack<float>>(getAlpha, setAlpha, endAlpha), duration);
}

Sequence TweenManager::CreateSequence(Object* target) {
    Tween t = Create(target, nullptr, 0.0f);
    return Sequence(this, alive_, t.id());
}

template <class T>
void TweenManager::SetFromValue(TweenId id, T value) {
    Record* r = Live(id);
    // After the capture the start value is settled, and a sequence has no track to hold one.
    if (!r || r->captured || !r->track) return;
    // Gives null when T is not the track's value type, as with a float for a Move.
    auto* track = dynamic_cast<ValueTrack<T>*>(r->track.get());
    if (!track) return;
    track->from = value;
    if (Alive(*r)) track->set(value);
}

void TweenManager::SetFrom(TweenId id, float value) { SetFromValue(id, value); }
void TweenManager::SetFrom(TweenId id, Vec2 value) { SetFromValue(id, value); }
void TweenManager::SetFrom(TweenId id, Color value) { SetFromValue(id, value); }

// Adds the child at the given time and moves the cursor to the latest end so far. Appending 1 s
// and then 2 s gives starts 0 and 1 and a cursor of 3; joining a 4 s tween then starts it at 1 and
// moves the cursor to 5. A child that already has a parent is refused, since two clocks would
// drive it.
void TweenManager::Place(TweenId sequence, double at, TweenId child) {
    Record* s = Live(sequence);
    Record* c = Live(child);
    if (!s || !s->isSequence || s->locked || !c || c->parent != 0) return;
    // A sequence cannot hold itself or one of the sequences that hold it.
    for (Record* up = s; up; up = up->parent ? Live(up->parent) : nullptr) {
        if (up == c) return;
    }
    // From here Update skips the child, and the next Sweep drops its id from running_.
    c->parent = s->id;
    s->entries.push_back({at, child, {}, false});
    s->lastStart = at;
    s->cursor = std::max(s->cursor, at + Span(*c));
}

// ---- queries ----

TweenManager::Record* TweenManager::Live(TweenId id) const {
    auto it = records_.find(id);
    return (it == records_.end() || it->second->killed) ? nullptr : it->second.get();
}

// Descends into nested sequences, so one destroyed target ends the outermost one. A child killed
// on its own no longer counts.
bool TweenManager::Alive(const Record& r) const {
    if (r.hasTarget && !r.target) return false;
    for (const Record::Entry& e : r.entries) {
        if (const Record* c = e.tween ? Live(e.tween) : nullptr; c && !Alive(*c)) return false;
    }
    return true;
}

bool TweenManager::Targets(const Record& r, const Object& target) const {
    if (r.hasTarget && r.target.Get() == &target) return true;
    for (const Record::Entry& e : r.entries) {
        if (const Record* c = e.tween ? Live(e.tween) : nullptr; c && Targets(*c, target)) return true;
    }
    return false;
}

int TweenManager::EffectiveLoops(const Record& r) const {
    if (r.loops < 0) return r.parent ? 1 : -1;  // a sequence's child cannot play forever
    return std::max(1, r.loops);
}

double TweenManager::Length(const Record& r) const {
    if (!r.isSequence) return r.duration;
    // The cursor covers trailing gaps and callbacks. The children are measured again because their
    // duration, delay or loops may have changed since they were placed.
    double length = r.cursor;
    for (const Record::Entry& e : r.entries) {
        if (const Record* c = e.tween ? Live(e.tween) : nullptr) length = std::max(length, e.at + Span(*c));
    }
    return length;
}

double TweenManager::Span(const Record& r) const {
    // An endless child counts as one play, matching EffectiveLoops. Delay 0.5, duration 2 and 3
    // loops give 6.5.
    const int loops = r.loops < 0 ? 1 : std::max(1, r.loops);
    return r.delay + Length(r) * loops;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (TweenId id : running_) {
        // A child placed since the last Sweep is still in running_, hence the parent test.
        if (const Record* r = Live(id); r && r->parent == 0) ++n;
    }
    return n;
}

// ---- the frame ----

void TweenManager::Update() {
    const Time& time = engine_.time();
    // Tweens created by callbacks during this loop land past `count` and start next frame.
    const std::size_t count = running_.size();
    // Goes by index because a callback may append to running_, which would invalidate iterators.
    // Each id is looked up afresh, since an earlier tween's callback may have killed it.
    for (std::size_t i = 0; i < count; ++i) {
        Record* r = Live(running_[i]);
        if (!r || r->parent != 0) continue;
        Advance(*r, r->realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    Sweep();
}

void TweenManager::Advance(Record& r, double dt) {
    // Checked before the clock moves, so a destroyed target ends the tween even during its delay.
    if (!Alive(r)) {
        KillSilently(r);
        return;
    }
    r.elapsed += dt;
    // A callback run by Seek may have killed r, and a killed tween must not run OnComplete.
    if (Seek(r, r.elapsed) && !r.killed) Finish(r);
}

bool TweenManager::Seek(Record& r, double t) {
    if (r.isSequence) return SeekSequence(r, t);
    const double local = t - r.delay;
    if (local < 0.0) return false;
    if (!r.captured) {
        // Done once: later loops and Rewind reuse this start value, so a relative tween does not
        // add its offset again on every loop.
        r.track->Capture(r.relative);
        r.captured = true;
    }
    const int loops = EffectiveLoops(r);
    const double duration = r.duration;
    bool end = false;
    float progress;
    // A zero duration ends at once, even with endless loops, and must not reach the division
    // below. Otherwise a duration of 0.5 with 3 loops ends at 1.5.
    if (duration <= 0.0 || (loops > 0 && local >= duration * loops - kEndSlack)) {
        // The exact final value: the end, or the start after an even number of yoyo plays.
        end = true;
        progress = (r.loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
    } else {
        const double cycles = local / duration;
        const double index = std::floor(cycles);
        // With duration 2, local 2.5 gives 1.25 cycles: index 1, progress 0.25. Index 1 is odd, so
        // Yoyo turns that into 0.75.
        progress = static_cast<float>(cycles - index);
        if (r.loopType == LoopType::Yoyo && std::fmod(index, 2.0) == 1.0) progress = 1.0f - progress;
    }
    // Easing follows the yoyo flip, so the way back retraces the same curve.
    r.track->Apply(Evaluate(r.ease, progress));
    Fire(r.onUpdate);
    return end;
}

bool TweenManager::SeekSequence(Record& s, double t) {
    const double local = t - s.delay;
    if (local < 0.0) return false;
    if (!s.locked) {
        // From now on no entry can be added, which the cached length and the indexing in
        // PlayEntriesTo depend on.
        s.locked = true;
        // A stable sort keeps entries with equal times in the order they were added, so a callback
        // appended before a tween fires before it.
        std::stable_sort(s.entries.begin(), s.entries.end(),
                         [](const Record::Entry& a, const Record::Entry& b) { return a.at < b.at; });
        s.length = Length(s);
    }
    const int loops = EffectiveLoops(s);
    const double length = s.length;
    int targetLoop;
    double pos;
    bool end = false;
    if (length <= 0.0 || (loops > 0 && local >= length * loops - kEndSlack)) {
        // Endless loops get here only with a zero length; there is no last loop to go to, so the
        // current one ends the sequence.
        targetLoop = loops > 0 ? loops - 1 : s.loopIndex;
        pos = length;
        end = true;
    } else {
        // With length 2 and local 5 the target is loop 2 at position 1. Loops 0 and 1 are first
        // played out below if they have not been yet.
        targetLoop = static_cast<int>(std::floor(local / length));
        pos = local - targetLoop * length;
    }
    // After a long frame the oldest loops are skipped, callbacks included: going from loop 0 to
    // 100 jumps to 36 and plays 64 loop ends.
    if (targetLoop - s.loopIndex > kMaxLoopsPerFrame) s.loopIndex = targetLoop - kMaxLoopsPerFrame;
    while (s.loopIndex < targetLoop) {
        // Playing to the full length lets entries this frame jumped over still run before the loop
        // is rewound.
        PlayEntriesTo(s, length);
        if (s.killed) return false;
        Rewind(s);
        ++s.loopIndex;
    }
    PlayEntriesTo(s, pos);
    if (s.killed) return false;
    Fire(s.onUpdate);
    return end;
}

void TweenManager::PlayEntriesTo(Record& s, double pos) {
    // The entries cannot change now (the sequence is locked), so indexing is safe across callbacks.
    for (std::size_t i = 0; i < s.entries.size() && !s.killed; ++i) {
        Record::Entry& e = s.entries[i];
        // The slack lets an entry at the very end be reached despite rounding.
        if (e.done || pos + kEndSlack < e.at) continue;
        if (!e.tween) {
            // Marked before the call, so the entry cannot fire twice in one loop.
            e.done = true;
            Fire(e.callback);
            continue;
        }
        Record* c = Live(e.tween);
        if (!c) {
            e.done = true;  // killed on its own
            continue;
        }
        // The child gets time since its own entry and subtracts its delay itself. The clamp covers
        // an entry let in early by the slack.
        if (Seek(*c, std::max(0.0, pos - e.at))) {
            e.done = true;
            // The child is not killed at its end, because the next loop replays it. Its OnComplete
            // therefore stays stored and fires in each loop of the sequence.
            if (!c->killed) Fire(c->onComplete);
        }
    }
}

void TweenManager::Rewind(Record& r) {
    // Latest first, so that the earliest child's start value is the one left on a shared target.
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
        it->done = false;
        Record* c = it->tween ? Live(it->tween) : nullptr;
        if (!c) continue;
        if (c->isSequence) {
            Rewind(*c);
            // Lets the nested sequence count its own loops from the start again; it stays locked
            // and sorted.
            c->loopIndex = 0;
        } else if (c->captured) {
            // Puts back the captured start value. A child that was never reached has none.
            c->track->Apply(0.0f);
        }
    }
}

// ---- ending ----

void TweenManager::Finish(Record& r) {
    // Moved out and called last, after the kill: inside the callback the handle is already
    // inactive, and killing it again does nothing.
    auto onComplete = std::move(r.onComplete);
    r.onComplete = nullptr;
    KillSilently(r);
    if (onComplete) onComplete();
}

void TweenManager::KillSilently(Record& r) {
    // Children go with their sequence, since nothing else would advance them.
    r.killed = true;
    for (const Record::Entry& e : r.entries) {
        if (Record* c = e.tween ? Live(e.tween) : nullptr) KillSilently(*c);
    }
}

void TweenManager::Kill(TweenId id, bool complete) {
    Record* r = Live(id);
    if (!r) return;
    if (!complete || !Alive(*r)) {
        KillSilently(*r);
        return;
    }
    if (r->isSequence) {
        // Finish the current loop: every child and callback not yet reached plays to its end.
        if (!r->locked) Seek(*r, r->delay);
        PlayEntriesTo(*r, r->length);
        // A callback among the entries may have killed the sequence; OnComplete must not follow.
        if (r->killed) return;
    } else {
        // Killed before it started: the start value is still needed, for a relative end or a yoyo
        // that ends where it began.
        if (!r->captured) {
            r->track->Capture(r->relative);
            r->captured = true;
        }
        const int loops = EffectiveLoops(*r);
        // Two yoyo plays go there and back, so the final value is the start. An endless yoyo goes
        // to the end value.
        const bool backAtStart = r->loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        r->track->Apply(backAtStart ? 0.0f : 1.0f);
    }
    Finish(*r);
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    // The ids are collected first because completing a tween runs callbacks that may add to
    // running_. Tweens created that way are spared.
    std::vector<TweenId> matched;
    for (TweenId id : running_) {
        if (const Record* r = Live(id); r && r->parent == 0 && Targets(*r, target)) matched.push_back(id);
    }
    int killed = 0;
    for (TweenId id : matched) {
        // A callback of an earlier match may have killed this one already; it is then not counted.
        if (Live(id)) {
            Kill(id, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    // A copy, as callbacks may change running_ during the loop.
    const std::vector<TweenId> ids = running_;
    for (TweenId id : ids) {
        if (const Record* r = Live(id); r && r->parent == 0) Kill(id, complete);
    }
}

// Children leave running_ but keep their records while they are live. An entry that names an
// erased child gets null from Live, and since ids are not reused it cannot find a different tween.
void TweenManager::Sweep() {
    std::erase_if(running_, [&](TweenId id) {
        const Record* r = Live(id);
        return !r || r->parent != 0;
    });
    std::erase_if(records_, [](const auto& kv) { return kv.second->killed; });
}

}  // namespace bf
