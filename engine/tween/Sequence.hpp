#pragma once
// A handle to a sequence: a timeline of tweens and callbacks that plays as one tween. Tweens placed in a
// sequence stop playing on their own; the sequence drives them on its clock (its real-time flag, delay and
// loops count, theirs do not; a child's own delay shifts it within the sequence, and a child set to loop
// forever plays once). Each child reads its start value when the sequence reaches it.
//
//   tweens.CreateSequence(&button)
//       .Append(tweens.Scale(t, 1.2f, 0.1f))
//       .Append(tweens.Scale(t, 1.0f, 0.2f))
//       .AppendCallback([this] { Done(); });
//
// Build the sequence before its first frame; once it has started, adding to it is ignored. Loops restart
// from the beginning (LoopType::Yoyo plays as Restart); SetDuration, SetEase and From do nothing here.
// The sequence is killed silently as soon as any of its children's targets (or its own) is destroyed.
#include <functional>

#include "engine/tween/Tween.hpp"

namespace bf {

class Sequence : public Tween {
public:
    Sequence() = default;

    // Places the tween after everything placed so far.
    Sequence& Append(const Tween& tween);
    // Places the tween at the start time of the tween placed last.
    Sequence& Join(const Tween& tween);
    // Places the tween at `at` seconds from the sequence's start.
    Sequence& Insert(float at, const Tween& tween);
    // Leaves a gap of seconds after everything placed so far.
    Sequence& AppendInterval(float seconds);
    // Calls fn when the sequence reaches the end of everything placed so far / `at` seconds.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // Seconds of one loop, as placed so far (0 for a dead handle).
    float Duration() const;

private:
    friend class TweenManager;
    using Tween::Tween;
};

}  // namespace bf
