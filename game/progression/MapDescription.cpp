/*
 * Runs a panel through enter, reveal and leave, with tweens for the movement and coroutines for
 * the waiting. OnEnable starts the slide-in, whose completion starts RevealText; OnClick cuts that
 * slide short and hands over to SlideOut. The closing_ flag links the two halves: it keeps a late
 * completion from starting the text and makes a second click do nothing until the next OnEnable.
 */
#include "game/progression/MapDescription.hpp"

#include <memory>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"

void MapDescription::OnEnable() {
    closing_ = false;
    if (skipButton) skipButton->SetActive(true);
    if (descriptionText) descriptionText->text.clear();
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!contentRT || !tweens) {
        reveal_ = StartRoutine(RevealText());
        return;
    }
    // The completion callback holds a Ref, not a raw pointer, and tests it because the component
    // may be gone when the slide ends.
    bf::Ref<MapDescription> self(this);
    bf::UiTween::AnchorPosY(*tweens, *contentRT, targetYPos, SLIDE_TIME)
        .SetEase(bf::Ease::Linear)
        .SetRealTime()
        .OnComplete([self] {
            if (MapDescription* d = self.Get(); d && !d->closing_) d->reveal_ = d->StartRoutine(d->RevealText());
        });
}

bf::Routine MapDescription::RevealText() {
    const std::string text = MainModel::mapConfig ? MainModel::mapConfig->description : "";
    // Each pass shows one char more, so a 50-char text needs 50 waits of 0.02 s, at least one
    // second.
    for (std::size_t shown = 1; shown <= text.size(); ++shown) {
        if (descriptionText) descriptionText->text = text.substr(0, shown);
        co_await bf::WaitRealSeconds(CHARACTER_TIME);
    }
}

void MapDescription::OnClick(float delayTime) {
    if (closing_) return;
    closing_ = true;
    if (skipButton) skipButton->SetActive(false);
    if (auto* tweens = engine().GetService<bf::TweenManager>(); tweens && contentRT) tweens->KillTweensOf(*contentRT);
    // With the slide-in killed, the panel may be halfway; snapping it to its resting height gives
    // SlideOut a fixed starting point.
    if (contentRT) contentRT->anchoredPosition.y = targetYPos;
    StartRoutine(SlideOut(delayTime));
}

bf::Routine MapDescription::SlideOut(float delayTime) {
    if (delayTime > 0.0f) co_await bf::WaitRealSeconds(delayTime);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens || !contentRT) {
        MainController::CloseMapDescription();
        co_return;
    }
    // Shared with the tween: the callback may outlive this routine (the panel hidden meanwhile).
    auto done = std::make_shared<bool>(false);
    bf::UiTween::AnchorPosY(*tweens, *contentRT, OUT_Y, SLIDE_TIME)
        .SetEase(bf::Ease::Linear)
        .SetRealTime()
        .OnComplete([done] { *done = true; });
    co_await bf::WaitUntil([done] { return *done; });
    MainController::CloseMapDescription();
}
