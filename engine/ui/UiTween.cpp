/*
 * Builds each tween from a getter and a setter over one field of a component, plus an end value
 * and a duration, and hands them to the TweenManager. The component is also passed as the target,
 * which matters because the lambdas hold a plain pointer to it.
 */
#include "engine/ui/UiTween.hpp"

namespace bf {

Tween UiTween::AnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return tweens.To(
        rect, [r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, end, duration);
}

Tween UiTween::AnchorPosX(TweenManager& tweens, RectTransform& rect, float endX, float duration) {
    // Getter and setter touch x alone, so a tween on y can run at the same time without either
    // overwriting the other.
    RectTransform* r = &rect;
    return tweens.To(
        rect, [r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, endX, duration);
}

Tween UiTween::AnchorPosY(TweenManager& tweens, RectTransform& rect, float endY, float duration) {
    RectTransform* r = &rect;
    return tweens.To(
        rect, [r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, endY, duration);
}

Tween UiTween::SizeDelta(TweenManager& tweens, RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return tweens.To(
        rect, [r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, end, duration);
}

Tween UiTween::Color(TweenManager& tweens, Graphic& graphic, bf::Color end, float duration) {
    Graphic* g = &graphic;
    return tweens.To(
        graphic, [g] { return g->color; }, [g](bf::Color c) { g->color = c; }, end, duration);
}

Tween UiTween::Fade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration) {
    // The lambdas carry the whole colour although only an end alpha is given; keeping the other
    // channels is left to TweenManager::Fade.
    Graphic* g = &graphic;
    return tweens.Fade(
        graphic, [g] { return g->color; }, [g](bf::Color c) { g->color = c; }, endAlpha, duration);
}

Tween UiTween::FillAmount(TweenManager& tweens, Image& image, float end, float duration) {
    Image* i = &image;
    return tweens.To(
        image, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, end, duration);
}

}  // namespace bf
