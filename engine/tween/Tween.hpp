#pragma once
// A handle to a tween (or a sequence) run by a TweenManager. It is a weak id, never a pointer into the
// manager: once the tween has finished or been killed, or the manager is gone, every call on it does
// nothing and IsActive() is false. Copying a handle copies the id; all copies name the same tween.
//
//   tweens.Scale(panel.transform(), 1.0f, 0.3f).From(Vec2{0, 0}).SetEase(Ease::OutBack).SetRealTime()
//         .OnComplete([this] { ShowButtons(); });
//
// Settings are meant to be given right after creation. Duration, delay, ease, loops and the real-time
// flag may be changed later and apply from the next frame; From and SetRelative only count before the
// tween has started (that is, before its delay has run out).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"

namespace bf {

class TweenManager;

using TweenId = std::uint64_t;  // unique for the manager's life, never reused; 0 is "no tween"

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play back from the end value to the start value
};

class Tween {
public:
    Tween() = default;  // names no tween

    Tween& SetDuration(float seconds);
    // Seconds to wait before starting. The start value is read when the delay has run out.
    Tween& SetDelay(float seconds);
    // Default: Ease::OutQuad, a gentle slow-down, as the game's UI expects of an unspecified curve.
    Tween& SetEase(Ease ease);
    // count plays in all (1: once); -1 plays forever, and OnComplete then never fires.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset added to the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled (real) time, so it plays while the time scale is 0. Default: game time.
    Tween& SetRealTime(bool realTime = true);
    // Starts from this value instead of the current one; the value is applied at once. The overload must
    // match the tween's value type (a move takes a Vec2, a fade a float), otherwise it is ignored.
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Color value);
    // Called once, after the exact end value has been applied. Not called for a tween killed without
    // completing or one whose target was destroyed.
    Tween& OnComplete(std::function<void()> fn);
    // Called after every frame's apply.
    Tween& OnUpdate(std::function<void()> fn);

    // Stops the tween. With complete it first jumps to its end value and runs OnComplete (a sequence
    // finishes its current loop). Safe to call from any callback, on itself too.
    void Kill(bool complete = false);
    // Still playing or waiting out its delay. A tween inside a sequence is active while the sequence is.
    bool IsActive() const;
    TweenId id() const { return id_; }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::weak_ptr<void> alive, TweenId id)
        : manager_(manager), alive_(std::move(alive)), id_(id) {}
    // The manager if it still exists.
    TweenManager* Manager() const { return alive_.expired() ? nullptr : manager_; }

private:
    TweenManager* manager_ = nullptr;
    std::weak_ptr<void> alive_;
    TweenId id_ = 0;
};

}  // namespace bf
