/*
 * Builds the currency burst as one root object with three tinted circles and a value label, all
 * centred on each other. The component on the root receives pointers to these parts and runs the
 * effect later; the number itself is left for it to fill in.
 */
#include "game/scenes/RewardEffectsBuilder.hpp"

#include <string>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/CurrencyEffect.hpp"

CurrencyEffect* RewardEffectsBuilder::BuildCurrencyEffect(bf::Scene& scene, bf::GameObject& parent, bf::Vec2 anchor,
                                                          bf::Vec2 pos) {
    bf::GameObject* go = scene.CreateGameObject("CurrencyEffect", &parent.transform());
    bf::RectTransform::Of(*go).SetPoint(anchor, pos, {240.0f, 120.0f});
    auto* effect = go->AddComponent<CurrencyEffect>();
    const bf::Color gold = bf::Color::Hex(0xffd54a);
    // Each row pairs a child's name and colour with the address of the component field that will
    // point to it, so one loop can both build and wire the rings. A further ring needs only
    // another row.
    const struct {
        const char* name;
        bf::Color color;
        bf::GameObject** out;
    } bursts[] = {{"coinEff", gold, &effect->coinEff},
                  {"diamondEff", bf::Color::Hex(0x9be6ff), &effect->diamondEff},
                  {"goldEff", bf::Color::Hex(0xfff0b0), &effect->goldEff}};
    for (const auto& b : bursts) {
        bf::GameObject* ring = scene.CreateGameObject(b.name, &go->transform());
        bf::RectTransform::Of(*ring).SetPoint({0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
        auto* image = ring->AddComponent<bf::Image>();
        image->sprite = bf::UiSprite::Circle("burst");
        // Keeps the row's colour but lowers its alpha to 0.7, so the stacked circles show through
        // each other.
        image->color = bf::Color(b.color.r, b.color.g, b.color.b, 0.7f);
        image->raycastTarget = false;
        *b.out = ring;
    }
    // Created after the rings, which makes it the last sibling and draws the number over them.
    bf::GameObject* label = scene.CreateGameObject("valueText", &go->transform());
    bf::RectTransform::Of(*label).SetPoint({0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 70.0f});
    auto* text = label->AddComponent<bf::Text>();
    text->fontSize = 52.0f;
    text->bold = true;
    text->color = gold;
    text->outlineWidth = 2.0f;
    text->outlineColor = bf::Color(0.0f, 0.0f, 0.0f, 0.55f);
    effect->valueText = text;
    return effect;
}
