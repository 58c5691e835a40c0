#pragma once
// Tween shortcuts for UI values, on top of the TweenManager (each tween targets the component it changes,
// so it dies with it):
//   UiTween::AnchorPos(tweens, rect, {-85, 0}, 0.5f).SetEase(Ease::OutQuad);
//   UiTween::Fade(tweens, image, 0.0f, 2.0f);
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bf {

class UiTween {
public:
    // anchoredPosition, whole or one axis (the other is left alone).
    static Tween AnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration);
    static Tween AnchorPosX(TweenManager& tweens, RectTransform& rect, float endX, float duration);
    static Tween AnchorPosY(TweenManager& tweens, RectTransform& rect, float endY, float duration);
    static Tween SizeDelta(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration);
    // The graphic's colour, or only its alpha (a colour tween may run alongside a fade).
    static Tween Color(TweenManager& tweens, Graphic& graphic, bf::Color end, float duration);
    static Tween Fade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration);
    static Tween FillAmount(TweenManager& tweens, Image& image, float end, float duration);
};

}  // namespace bf
