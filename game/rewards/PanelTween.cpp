/*
 * Scales panels in and out and slides them sideways on real time, so they move even when game time
 * is paused. When there is no tween service, each method jumps to its end state and runs the
 * callback at once, so callers can rely on it either way.
 */
#include "game/rewards/PanelTween.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"

namespace {

// An empty callback is not attached, so the tween doesn't end by calling an empty function.
void Then(bf::Tween tween, std::function<void()> then) {
    if (then) tween.OnComplete(std::move(then));
}

}  // namespace

void PanelTween::PopIn(bf::GameObject& panel, float seconds, float endScale, std::function<void()> then) {
    auto* tweens = panel.engine().GetService<bf::TweenManager>();
    if (!tweens) {
        panel.transform().localScale = {endScale, endScale};
        if (then) then();
        return;
    }
    // Tweens still running on this transform are dropped first; otherwise an unfinished PopOut
    // would fight over the same scale.
    tweens->KillTweensOf(panel.transform());
    Then(tweens->Scale(panel.transform(), endScale, seconds)
             .From(bf::Vec2{0.0f, 0.0f})
             .SetEase(bf::Ease::OutBack)
             .SetRealTime(),
         std::move(then));
}

void PanelTween::PopOut(bf::GameObject& panel, float seconds, std::function<void()> then) {
    auto* tweens = panel.engine().GetService<bf::TweenManager>();
    if (!tweens) {
        panel.transform().localScale = {0.0f, 0.0f};
        if (then) then();
        return;
    }
    tweens->KillTweensOf(panel.transform());
    // No starting scale is set, so a panel closed halfway through its PopIn shrinks from its
    // current size.
    Then(tweens->Scale(panel.transform(), 0.0f, seconds).SetEase(bf::Ease::InBack).SetRealTime(), std::move(then));
}

void PanelTween::SlideX(bf::GameObject& panel, float from, float to, float seconds, bf::Ease ease,
                        std::function<void()> then) {
    bf::RectTransform& rect = bf::RectTransform::Of(panel);
    // Placed at the start at once, so the panel doesn't show at its old position first.
    rect.anchoredPosition.x = from;
    auto* tweens = panel.engine().GetService<bf::TweenManager>();
    if (!tweens) {
        rect.anchoredPosition.x = to;
        if (then) then();
        return;
    }
    Then(bf::UiTween::AnchorPosX(*tweens, rect, to, seconds).SetEase(ease).SetRealTime(), std::move(then));
}
