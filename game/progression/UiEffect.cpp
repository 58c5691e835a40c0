/*
 * Drives the burst from a routine that rewrites scale and alpha frame by frame. Play stops a
 * routine still running before starting another, so two never write to the same graphics.
 */
#include "game/progression/UiEffect.hpp"

#include <vector>

#include "engine/ui/Graphic.hpp"

void UiEffect::Play() {
    // Playing from an inactive object: activate first so the routine can run.
    gameObject().SetActive(true);
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Run());
}

bf::Routine UiEffect::Run() {
    playing_ = true;
    std::vector<bf::Graphic*> graphics;
    gameObject().GetComponentsInChildren(graphics, true);
    std::vector<float> alphas;
    for (bf::Graphic* g : graphics) alphas.push_back(g->color.a);
    double elapsed = 0.0;
    while (elapsed < duration) {
        const float t = static_cast<float>(elapsed / duration);
        // Halfway with the default scales, t = 0.5 gives 0.6 + 0.8 × 0.5 = 1.0 and half of each
        // starting alpha. A zero duration skips the loop, so it is never divided by.
        const float s = startScale + (endScale - startScale) * t;
        transform().localScale = {s, s};
        for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->color.a = alphas[i] * (1.0f - t);
        co_await bf::NextFrame();
        elapsed += engine().time().unscaledDeltaTime;
    }
    for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->color.a = alphas[i];
    transform().localScale = {1.0f, 1.0f};
    playing_ = false;
    routine_ = 0;
    gameObject().SetActive(false);
}
