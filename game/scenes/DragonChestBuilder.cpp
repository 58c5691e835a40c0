/*
 * Assembles a pop-up tree of a dimmed backdrop, a window, two reward slots and two claim buttons,
 * and hands the parts to a DragonChestUI component on its root. Nothing is decided here: the slots
 * start with a coin icon and an empty value, and the buttons only call back into the component,
 * with true for the x2 claim and false for the plain one.
 */
#include "game/scenes/DragonChestBuilder.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/DragonChestUI.hpp"
#include "game/screens/DragonRewardItem.hpp"
#include "game/screens/VectorIcon.hpp"

using namespace menu_style;
using bf::Color;
using bf::GameObject;

GameObject* DragonChestBuilder::Build(MenuWidgets& ui, GameObject& parent) {
    GameObject* popup = ui.Stretch("popupDragonChest", parent);
    popup->SetActive(false);
    bf::Image* dim = ui.Fill(*popup, bf::UiSprite::Rect(), Color(0.0f, 0.0f, 0.0f, 0.5f), true);
    auto* chest = popup->AddComponent<DragonChestUI>();
    chest->background = dim;
    // The click handlers hold this reference and test it first, so a click does nothing once the
    // component is gone.
    bf::Ref<DragonChestUI> ref = chest;
    GameObject* window = ui.Box("Window", *popup, kCenter, {0.0f, 0.0f}, {900.0f, 640.0f}, kPanel, 36.0f);
    chest->rt = window;
    ui.Label("Title", *window, kTop, {0.0f, -70.0f}, {800.0f, 90.0f}, "The dragon's gift", 60.0f, kGold, true);
    GameObject* rewards = ui.Node("rewards", *window, kCenter, {0.0f, 40.0f}, {600.0f, 260.0f});
    for (int i = 0; i < 2; ++i) {
        GameObject* slot = ui.Box("reward_" + std::to_string(i), *rewards, kCenter, {i == 0 ? 0.0f : 220.0f, 0.0f},
                                  {240.0f, 240.0f}, kPanelLight, 30.0f);
        auto* item = slot->AddComponent<DragonRewardItem>();
        item->myIcon = ui.Icon("coin", *slot, kCenter, {0.0f, 24.0f}, 140.0f)->GetComponent<VectorIcon>();
        item->myValueText = ui.Label("value", *slot, kBottom, {0.0f, 36.0f}, {230.0f, 56.0f}, "", 44.0f, kText, true);
        // Slots are appended in index order, so rewards[0] is the centred one.
        chest->rewards.emplace_back(item);
    }
    ui.Button("ClaimOnChest_0", *window, kBottom, {-200.0f, 90.0f}, {320.0f, 110.0f}, "Collect", kBlue, [ref] {
        if (ref) ref->ClaimOnChest(false);
    });
    // The spaces before x2 leave room for the video icon pinned to the button's left edge.
    bf::Button* x2 =
        ui.Button("ClaimOnChest_1", *window, kBottom, {200.0f, 90.0f}, {320.0f, 110.0f}, "   x2", kGreen, [ref] {
            if (ref) ref->ClaimOnChest(true);
        });
    ui.Icon("video", x2->gameObject(), kLeft, {70.0f, 0.0f}, 64.0f);
    TagBonusGemBuilder::Build(ui, x2->gameObject());
    return popup;
}
