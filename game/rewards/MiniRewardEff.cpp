/*
 * Copies an icon template for each reward paid, sets its picture and amount, and lets it glide
 * upward before destroying it. PlayClaim turns a screen point into local space and spaces the
 * icons around it; CreateIcon builds and animates each one.
 */
#include "game/rewards/MiniRewardEff.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"

bf::GameObject* MiniRewardEff::CreateIcon(int type, int amount, bf::Vec2 anchorStartPos, bf::Vec2 anchorEndPos,
                                          bf::Transform* parent) {
    const bf::GameObject* templ = icon.Get();
    if (!templ || !parent) return nullptr;
    bf::GameObject* go = engine().Instantiate(*templ, parent);
    if (!go) return nullptr;
    go->SetActive(true);
    bf::RectTransform& rect = bf::RectTransform::Of(*go);
    rect.anchoredPosition = anchorStartPos;
    if (auto* image = go->GetComponent<bf::Image>())
        image->sprite = type == GOLD ? coinSprite : (type == DIAMOND ? diamondSprite : expSprite);
    if (auto* text = go->GetComponentInChildren<bf::Text>())
        text->text = "+" + std::to_string(amount) + (type == EXP ? " exp" : "");
    if (auto* tweens = engine().GetService<bf::TweenManager>()) {
        // The reference guards the callback: if the icon is destroyed before the glide ends, Get
        // returns null and nothing is destroyed twice.
        bf::Ref<bf::GameObject> ref(go);
        bf::UiTween::AnchorPos(*tweens, rect, anchorEndPos, SECONDS)
            .SetEase(bf::Ease::OutQuad)
            .SetRealTime()
            .OnComplete([ref] {
                if (bf::GameObject* g = ref.Get()) g->engine().Destroy(g);
            });
    } else {
        // Without a tween service the icon stays at its start and is removed after the same time.
        engine().Destroy(go, SECONDS);
    }
    return go;
}

void MiniRewardEff::PlayClaim(int gold, int diamonds, int exp, bf::Vec2 from) {
    const bf::Vec2 start = bf::RectTransform::Of(gameObject()).ComputeLayout().ScreenToLocal(from);
    lastStart = start;
    // The order must match GOLD, DIAMOND and EXP, which index this array below.
    const int amounts[] = {gold, diamonds, exp};
    int kinds = 0;
    for (int a : amounts) kinds += a > 0 ? 1 : 0;
    // Centres the row on the start: two kinds sit at -75 and +75, three at -150, 0 and +150.
    float x = start.x - SPACING * static_cast<float>(kinds - 1) / 2.0f;
    for (int type = GOLD; type <= EXP; ++type) {
        if (amounts[type] <= 0) continue;
        const bf::Vec2 at{x, start.y};
        CreateIcon(type, amounts[type], at, at + bf::Vec2{0.0f, RISE}, &transform());
        x += SPACING;
    }
}
