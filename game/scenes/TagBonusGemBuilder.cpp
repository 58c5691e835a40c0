#include "game/scenes/TagBonusGemBuilder.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/screens/TagBonusGem.hpp"

TagBonusGem* TagBonusGemBuilder::Build(MenuWidgets& ui, bf::GameObject& button, float scale, bool leftCorner) {
    const bf::Vec2 corner = leftCorner ? bf::Vec2{0.0f, 1.0f} : bf::Vec2{1.0f, 1.0f};
    const bf::Vec2 offset = leftCorner ? bf::Vec2{10.0f, -4.0f} : bf::Vec2{-10.0f, -4.0f};
    bf::GameObject* pill =
        ui.Box("TagBonusGem", button, corner, offset, {120.0f, 48.0f}, bf::Color::Hex(0x7a3fc0), 24.0f);
    pill->transform().localScale = {scale, scale};
    ui.Icon("diamond", *pill, {0.0f, 0.5f}, {26.0f, 0.0f}, 36.0f);
    auto* tag = pill->AddComponent<TagBonusGem>();
    tag->valueText = ui.Label("valueText", *pill, {0.0f, 0.5f}, {80.0f, 0.0f}, {70.0f, 44.0f}, "+5", 30.0f,
                              bf::Color::White(), true);
    tag->OnEnable();
    return tag;
}
