#pragma once
// Easing curves: the standard Penner set (in, out, in-out of sine, quad, cubic, quart, quint, expo, circ,
// back, elastic and bounce) plus linear.
//
// Evaluate(ease, t) maps progress t in [0, 1] to eased progress; t is clamped to [0, 1], and every curve
// gives exactly 0 at 0 and exactly 1 at 1 (back and elastic overshoot in between). Content stores an Ease
// as its integer value, so the order below only ever grows at the end.
namespace bf {

enum class Ease : int {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float Evaluate(Ease ease, float t);

// The enumerator's name ("OutBack"), for messages; "?" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace bf
