/*
 * Keeps the count of turns, the text and the fill bar in step. Enabling loads the stored count and
 * shows it at once; a spin event advances and stores it, then slides the bar. Disabling drops the
 * subscription, so a hidden bar counts nothing.
 */
#include "game/rewards/SpinProcess.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/MainController.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/LuckySpinRules.hpp"

void SpinProcess::OnEnable() {
    // A stored count outside the range would draw the bar too long or with a negative width.
    spinCompleted = std::clamp(PlayerPrefController::GetSpinCompleted(), 0, LuckySpinRules::MAX_PROGRESS);
    Show(0.0f);
    subs_.Add(MainController::spinCompleteEvent.Subscribe([this] { OnSpinComplete(); }));
}

void SpinProcess::OnDisable() { subs_.Clear(); }

void SpinProcess::OnSpinComplete() {
    spinCompleted = LuckySpinRules::NextProgress(spinCompleted);
    PlayerPrefController::SetSpinCompleted(spinCompleted);
    Show(FILL_SECONDS);
}

void SpinProcess::Show(float seconds) {
    if (auto* t = processText.Get())
        t->text = std::to_string(spinCompleted) + "/" + std::to_string(LuckySpinRules::MAX_PROGRESS);
    bf::Image* bar = processImage.Get();
    if (!bar) return;
    bf::RectTransform& fill = bf::RectTransform::Of(bar->gameObject());
    const float width = processWidth * static_cast<float>(spinCompleted) / LuckySpinRules::MAX_PROGRESS;
    auto* tweens = engine().GetService<bf::TweenManager>();
    // An earlier slide still running would keep writing the width against the new one.
    if (tweens) tweens->KillTweensOf(fill);
    if (tweens && seconds > 0.0f) {
        bf::UiTween::SizeDelta(*tweens, fill, {width, fill.sizeDelta.y}, seconds).SetRealTime();
    } else {
        fill.sizeDelta.x = width;
    }
}
