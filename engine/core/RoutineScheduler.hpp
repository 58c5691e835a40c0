#pragma once
// Runs every live routine once a frame (the routine phase, after Update). Owned by the Engine.
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace bf {

class Component;
struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns 0 when it finished at once.
    RoutineId Start(Component& owner, Routine routine);
    // Marks routines cancelled; their frames are freed at the next Collect(), never resumed.
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    // The routine phase: resumes every routine whose wait is over. Routines started during it wait
    // for the next frame's phase.
    void Tick();
    // Frees cancelled and finished routines. Safe whenever no routine is executing.
    void Collect();
    std::size_t Count() const;

    const Time& time() const { return time_; }
    // Runs a routine (or nested child) until its next suspension (used by the child awaiter).
    static void ResumeChild(Routine::Handle h, RoutineScheduler* scheduler);

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool cancelled = false;
    };
    // Advances one routine chain; true when the root finished.
    bool Advance(Routine::Handle h);
    bool WaitOver(const Routine::Wait& w) const;

    const Time& time_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace bf
