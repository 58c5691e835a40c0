#pragma once
// Routines: timed sequences written as C++20 coroutines, started and owned by a component.
//
//   bf::Routine Health::FlashRed() {             // a member function; `this` stays valid (see below)
//       sprite->color = red;
//       co_await bf::WaitSeconds(0.2f);          // scaled game time: stalls while timeScale is 0
//       sprite->color = white;
//   }
//   RoutineId id = StartRoutine(FlashRed());      // runs now up to its first wait
//
// Awaitables: NextFrame(), WaitSeconds(s) (scaled), WaitRealSeconds(s) (unscaled), WaitUntil(predicate)
// (checked once a frame), and another Routine (started at once; the caller resumes when it ends).
//
// Promises:
// - A routine resumes on a later frame than the one it yielded in, in the routine phase after Update.
// - Stopping it, deactivating its object or destroying its component cancels it; a cancelled routine is never
//   resumed, so a member routine never runs into a destroyed object.
// - Callers get a RoutineId (a weak id), never the coroutine handle.
// - Do not write coroutines as capturing lambdas, and do not give them reference parameters: the captures
//   and referents die at the first suspension. Member functions and by-value parameters are safe.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.hpp"

namespace bf {

class RoutineScheduler;

using RoutineId = std::uint64_t;  // 0 is "no routine"

struct NextFrame {};
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Scaled, Real, Until, Child };
    struct Wait {
        WaitKind kind = WaitKind::None;
        std::int64_t frame = 0;  // the frame in which the routine yielded
        double until = 0.0;      // target time for Scaled / Real
        std::function<bool()> predicate;
        Handle child;            // for Child: the routine being awaited (owned)
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Wait wait;
        bool failed = false;

        ~promise_type() {
            if (wait.child) wait.child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type& promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) { promise.wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            promise_type& promise;
            Handle child;
            bool await_ready();
            void await_suspend(Handle) {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(WaitRealSeconds w);
        WaitAwaiter await_transform(WaitUntil w);
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace bf
