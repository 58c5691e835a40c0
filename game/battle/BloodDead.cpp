/*
 * Rolls one index into the tints, keeps it in shownSprite and colours the renderer with it.
 */
#include "game/battle/BloodDead.hpp"

#include "engine/render/ShapeRenderer.hpp"

void BloodDead::Awake() {
    if (sprites.empty()) return;
    shownSprite = engine().random().Range(0, static_cast<int>(sprites.size()));
    if (auto* r = spriteRenderer.Get()) r->tint = sprites[static_cast<std::size_t>(shownSprite)];
}
