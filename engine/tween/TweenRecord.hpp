#pragma once
// Private to engine/tween: what the manager keeps for one tween or sequence, and the value tracks that
// read and write the animated value. Only TweenManager, Tween and Sequence use it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/tween/TweenManager.hpp"

namespace bf {

// Reads the start value, writes eased values. Apply(0) writes the start and Apply(1) the end, exactly.
struct TweenManager::Track {
    virtual ~Track() = default;
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float eased) = 0;
};

namespace tweenvalue {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Mix(float a, float b, float t) { return math::Lerp(a, b, t); }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
}  // namespace tweenvalue

template <class T>
struct TweenManager::ValueTrack final : TweenManager::Track {
    ValueTrack(std::function<T()> g, std::function<void(T)> s, T e) : get(std::move(g)), set(std::move(s)), end(e) {}

    void Capture(bool relative) override {
        start = from ? *from : get();
        resolvedEnd = relative ? tweenvalue::Add(start, end) : end;
    }
    void Apply(float eased) override {
        if (eased == 0.0f) {
            set(start);
        } else if (eased == 1.0f) {
            set(resolvedEnd);
        } else {
            set(tweenvalue::Mix(start, resolvedEnd, eased));
        }
    }

    std::function<T()> get;
    std::function<void(T)> set;
    T end;
    std::optional<T> from;
    T start{};
    T resolvedEnd{};
};

struct TweenManager::Record {
    struct Entry {
        double at = 0.0;
        TweenId tween = 0;               // a child tween, or
        std::function<void()> callback;  // a callback
        bool done = false;               // in the current loop
    };

    TweenId id = 0;
    bool killed = false;
    bool captured = false;  // the start value has been read
    bool realTime = false;
    bool relative = false;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double elapsed = 0.0;  // seconds advanced, delay included
    bool hasTarget = false;
    Ref<Object> target;
    std::unique_ptr<Track> track;  // null for a sequence
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    TweenId parent = 0;  // the sequence that drives this tween

    // Sequences only.
    bool isSequence = false;
    bool locked = false;  // started: nothing more can be placed
    std::vector<Entry> entries;
    double cursor = 0.0;     // end of everything placed so far
    double lastStart = 0.0;  // where the last placed tween starts (for Join)
    double length = 0.0;     // one loop, fixed when the sequence starts
    int loopIndex = 0;
};

}  // namespace bf
