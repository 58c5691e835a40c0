/*
 * Swings the control's x around its rest position with a fading sine, then puts it back exactly.
 */
#include "game/services/RefusalShake.hpp"

#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.hpp"

void RefusalShake::Shake() {
    bf::RectTransform& rect = bf::RectTransform::Of(gameObject());
    // Mid-shake the x is displaced, so storing it then would shift the control for good.
    if (!IsShaking()) restX_ = rect.anchoredPosition.x;
    left_ = SECONDS;
}

void RefusalShake::Update() {
    if (!IsShaking()) return;
    left_ -= engine().time().unscaledDeltaTime;
    if (left_ <= 0.0f) {
        Settle();
        return;
    }
    // With left_ at 0.2625, done is 0.25 and swing -1, an offset of -10.5.
    const float done = 1.0f - left_ / SECONDS;
    const float swing = std::sin(done * SWINGS * 2.0f * std::numbers::pi_v<float>);
    bf::RectTransform::Of(gameObject()).anchoredPosition.x = restX_ + AMPLITUDE * (1.0f - done) * swing;
}

void RefusalShake::OnDisable() {
    if (IsShaking()) Settle();
}

void RefusalShake::Settle() {
    left_ = 0.0f;
    bf::RectTransform::Of(gameObject()).anchoredPosition.x = restX_;
}
