/*
 * Turns each co_await into a Wait record in the coroutine's promise and runs the scheduler that
 * polls those records. Start runs a routine to its first wait and stores an entry if it is
 * unfinished; Tick then tests the entries once a frame, and Advance goes down a chain of awaited
 * children to resume the innermost first. Stop and StopAll only set a flag, and the marked frames
 * are destroyed later by Collect.
 */
#include "engine/core/Routine.hpp"

#include <cstdio>
#include <exception>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace bf {

// ---- promise ---------------------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Game logic reports faults instead of throwing; if something throws anyway, end the routine and say so.
    failed = true;
    try {
        // Rethrowing the exception in flight lets the typed handlers read it. The coroutine then
        // reaches its final suspend and counts as done, so a parent awaiting it resumes normally.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine stopped by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine stopped by an unknown exception\n");
    }
}

namespace {
std::int64_t FrameOf(const RoutineScheduler* s) { return s ? s->time().frameCount : 0; }
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    Wait w;
    w.kind = WaitKind::Frame;
    w.frame = FrameOf(scheduler);
    return {*this, std::move(w)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds ws) {
    Wait w;
    w.kind = WaitKind::Scaled;
    w.frame = FrameOf(scheduler);
    // The deadline is fixed when the routine yields: at time 10.0 a wait of 0.5 gives 10.5.
    w.until = (scheduler ? scheduler->time().time : 0.0) + ws.seconds;
    return {*this, std::move(w)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds ws) {
    Wait w;
    w.kind = WaitKind::Real;
    w.frame = FrameOf(scheduler);
    w.until = (scheduler ? scheduler->time().unscaledTime : 0.0) + ws.seconds;
    return {*this, std::move(w)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wu) {
    Wait w;
    w.kind = WaitKind::Until;
    w.frame = FrameOf(scheduler);
    w.predicate = std::move(wu.predicate);
    return {*this, std::move(w)};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    // Release takes the handle out of the parameter, whose destructor would otherwise destroy the
    // child.
    return {*this, child.Release()};
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
    if (!child) return true;
    // The awaited routine starts at once, in this frame, and runs up to its first wait.
    RoutineScheduler::ResumeChild(child, promise.scheduler);
    // A child that ended without waiting is freed here, and the parent runs on without suspending.
    if (child.done()) {
        child.destroy();
        child = {};
        return true;
    }
    // The parent's promise now owns the child, so destroying a cancelled parent destroys the whole
    // chain below it.
    promise.wait = Wait{};
    promise.wait.kind = WaitKind::Child;
    promise.wait.child = child;
    child = {};
    return false;
}

// ---- scheduler -------------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

void RoutineScheduler::ResumeChild(Routine::Handle h, RoutineScheduler* scheduler) {
    h.promise().scheduler = scheduler;
    h.resume();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyed()) {
        std::fprintf(stderr, "routine not started: '%s' is inactive\n", owner.gameObject().name.c_str());
        h.destroy();
        return 0;
    }
    // Must be set before the resume, because the first co_await reads the clock through it.
    h.promise().scheduler = this;
    h.resume();
    if (h.done()) {
        h.destroy();
        return 0;
    }
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{id, Ref<Component>(&owner), &owner, h, false});
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        // Only a flag, since a routine may stop itself and a running coroutine's frame must not be
        // destroyed.
        if (e.id == id) e.cancelled = true;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e.ownerKey == &owner) e.cancelled = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : entries_) {
        if (e.id == id) return !e.cancelled && e.handle && !e.handle.done();
    }
    return false;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += (!e.cancelled && e.handle && !e.handle.done()) ? 1 : 0;
    return n;
}

bool RoutineScheduler::WaitOver(const Routine::Wait& w) const {
    // Yielded in frame 7, a routine is refused in frame 7 and first considered in frame 8, even
    // for a wait of 0 seconds.
    if (time_.frameCount <= w.frame) return false;  // never in the frame it yielded in
    switch (w.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame: return true;
        case Routine::WaitKind::Scaled: return time_.time >= w.until - 1e-9;
        case Routine::WaitKind::Real: return time_.unscaledTime >= w.until - 1e-9;
        case Routine::WaitKind::Until: return !w.predicate || w.predicate();
        case Routine::WaitKind::Child: return false;
    }
    return false;
}

bool RoutineScheduler::Advance(Routine::Handle h) {
    auto& p = h.promise();
    if (p.wait.kind == Routine::WaitKind::Child) {
        Routine::Handle child = p.wait.child;
        // Only the end of the child lets the parent go on, and it does so in the same frame.
        if (!Advance(child)) return false;
        child.destroy();
        // Cleared before resuming: the handle in it is already destroyed, and the promise's
        // destructor would destroy it again.
        p.wait = Routine::Wait{};
        h.resume();
        return h.done();
    }
    if (!WaitOver(p.wait)) return false;
    p.wait = Routine::Wait{};
    h.resume();
    return h.done();
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // Entries appended during this pass lie beyond count and are first looked at in the next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index each time: routines started meanwhile may grow the vector.
        Entry& e = entries_[i];
        if (e.cancelled || !e.handle || e.handle.done()) continue;
        Component* owner = e.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            // An inactive owner ends the routine rather than pausing it; reactivating the object
            // does not bring it back.
            e.cancelled = true;
            continue;
        }
        Routine::Handle h = e.handle;
        // The entry is looked up again because e may dangle if the resumed code started a routine.
        if (Advance(h)) entries_[i].cancelled = true;  // finished
    }
    ticking_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    // FlushDestroys also calls this; during a Tick a frame may be executing, so freeing is left to
    // the call at its end.
    if (ticking_) return;
    std::erase_if(entries_, [](Entry& e) {
        if (e.cancelled || !e.handle || e.handle.done()) {
            if (e.handle) e.handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace bf
