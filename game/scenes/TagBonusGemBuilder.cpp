/*
 * Builds a small pill with a diamond and a text, pins it to a button at one of three places and
 * hands the text to a TagBonusGem component.
 */
#include "game/scenes/TagBonusGemBuilder.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/screens/TagBonusGem.hpp"

TagBonusGem* TagBonusGemBuilder::Build(MenuWidgets& ui, bf::GameObject& button, Place place, float scale) {
    bf::Vec2 corner{1.0f, 1.0f}, offset{-10.0f, -4.0f};
    if (place == Place::TopLeft) {
        corner = {0.0f, 1.0f};
        offset = {10.0f, -4.0f};
    } else if (place == Place::Beside) {
        corner = {1.0f, 0.5f};
        // 60 is half the pill's width, so the gap stays 14 at any scale: 0.5 gives 30 + 14 = 44.
        offset = {60.0f * scale + 14.0f, 0.0f};
    }
    bf::GameObject* pill =
        ui.Box("TagBonusGem", button, corner, offset, {120.0f, 48.0f}, bf::Color::Hex(0x7a3fc0), 24.0f);
    pill->transform().localScale = {scale, scale};
    ui.Icon("diamond", *pill, {0.0f, 0.5f}, {26.0f, 0.0f}, 36.0f);
    auto* tag = pill->AddComponent<TagBonusGem>();
    tag->valueText = ui.Label("valueText", *pill, {0.0f, 0.5f}, {80.0f, 0.0f}, {70.0f, 44.0f}, "+5", 30.0f,
                              bf::Color::White(), true);
    // Called directly, and only after valueText is set.
    tag->OnEnable();
    return tag;
}
