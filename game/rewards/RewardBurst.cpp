/*
 * Drives the ring frame by frame as a coroutine: the share of SECONDS already passed sets both
 * scale and alpha, and at the end both are put back before the ring hides, so it can play again.
 */
#include "game/rewards/RewardBurst.hpp"

#include "engine/ui/Image.hpp"

bf::Routine RewardBurst::Play(bf::Engine& engine, bf::GameObject* ring) {
    if (!ring) co_return;
    ring->SetActive(true);
    auto* image = ring->GetComponent<bf::Image>();
    // The starting alpha is kept because the fade multiplies it: 0.8 at half time gives 0.4.
    const float alpha = image ? image->color.a : 1.0f;
    float t = 0.0f;
    while (t < SECONDS) {
        const float k = t / SECONDS;
        ring->transform().localScale = {0.6f + 1.2f * k, 0.6f + 1.2f * k};
        if (image) image->color.a = alpha * (1.0f - k);
        co_await bf::NextFrame();
        t += engine.time().unscaledDeltaTime;
    }
    if (image) image->color.a = alpha;
    ring->transform().localScale = {1.0f, 1.0f};
    ring->SetActive(false);
}
