/*
 * Start subscribes to the notify event and each message replays one tween sequence on the banner's
 * own rect, until OnDestroy drops the subscription.
 */
#include "game/screens/Notify.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/MainController.hpp"

void Notify::Start() {
    subs_.Add(MainController::notifyEvent.Subscribe([this](const std::string& text) { Show(text); }));
}

void Notify::OnDestroy() { subs_.Clear(); }

void Notify::Show(const std::string& text) {
    if (contentText) contentText->text = text;
    bf::RectTransform& rect = bf::RectTransform::Of(gameObject());
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    // Without this an earlier slide would keep writing y against the new one. With the default
    // showTime a full run takes 0.5 + 2 + 0.5 = 3 s.
    tweens->KillTweensOf(rect);
    rect.anchoredPosition = startPos;
    tweens->CreateSequence(&rect)
        .Append(bf::UiTween::AnchorPosY(*tweens, rect, endPos.y, 0.5f))
        .AppendInterval(showTime)
        .Append(bf::UiTween::AnchorPosY(*tweens, rect, startPos.y, 0.5f))
        .SetRealTime();
}
