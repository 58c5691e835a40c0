/*
 * Puts together the item shop's widget tree and wires it to a ShopUI component, in a menu layout
 * when hud is null and a battle layout otherwise. Build creates the window, the counters, one
 * clickable cell for each entry of MainModel::helpfulItems and the detail pane, and stores the
 * widgets needed later in ShopUI's fields. Nothing is bought here: clicks go on to ShopUI or
 * BonusItemUI through Ref handles that are tested first. The item list has to be filled before
 * Build runs, as the cells are made from it once.
 */
#include "game/scenes/ShopBuilder.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/MainModel.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/BonusItemUI.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/ShopUI.hpp"
#include "game/screens/VectorIcon.hpp"

using namespace menu_style;
using bf::Color;
using bf::GameObject;

GameObject* ShopBuilder::Build(MenuWidgets& ui, GameObject& parent, const std::string& name, InGameCanvas* hud) {
    GameObject* panel = ui.Stretch(name, parent);
    // Switched off before ShopUI is added, so the component's fields are filled in while the panel
    // is inactive; Build never switches it on.
    panel->SetActive(false);
    ui.Fill(*panel, bf::UiSprite::Rect(), Color(0, 0, 0, 0.6f), true);
    auto* shop = panel->AddComponent<ShopUI>();
    shop->inGameCanvas = hud;
    bf::Ref<ShopUI> ref = shop;

    // The menu's shop has a Play button along its foot, so its window is a little taller.
    const bool inMenu = hud == nullptr;
    GameObject* window = ui.Box("Window", *panel, kCenter, {0.0f, inMenu ? 0.0f : -20.0f},
                                {1560.0f, inMenu ? 980.0f : 880.0f}, kPanel, 32.0f);
    // The taller menu window reaches up to the ad banner's place at the top centre: its title stands to the
    // right of it and the counters go to the free foot under the cells.
    ui.Label("Title", *window, inMenu ? kTopRight : kTopLeft, {inMenu ? -330.0f : 560.0f, -70.0f}, {400.0f, 90.0f},
             "Item Shop", 64.0f, kGold, true);
    // Anchor {0, 0} is the window's bottom-left corner, so the y offset changes sign with the
    // anchor: 70 pixels above the foot in the menu, 70 below the top in a battle. Either way the
    // pills stand 280 apart.
    const Vec2 counters = inMenu ? Vec2{0.0f, 0.0f} : kTopRight;
    shop->goldText =
        ui.CurrencyPill("goldText", *window, counters, {inMenu ? 200.0f : -470.0f, 70.0f * (inMenu ? 1 : -1)}, true);
    shop->diamondText = ui.CurrencyPill("diamondText", *window, counters,
                                        {inMenu ? 480.0f : -190.0f, 70.0f * (inMenu ? 1 : -1)}, false);

    // The cells: three columns, two rows.
    constexpr float kCell = 250.0f, kGap = 24.0f;
    const auto& items = MainModel::helpfulItems;
    // The pitch is 274 by 334. Item 4 falls in column 1, row 1: x = 185 + 274 = 459 and y = -315 -
    // 334 = -649, so its lower edge at -804 still fits the 880-pixel battle window. A seventh item
    // would start a third row reaching down to -1138, below the foot of either window.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BonusItem& item = items[i];
        const float x = 60.0f + kCell * 0.5f + static_cast<float>(i % 3) * (kCell + kGap);
        const float y = -190.0f - kCell * 0.5f - static_cast<float>(i / 3) * (kCell + 60.0f + kGap);
        // The name carries the bonusType value and not the list position, so it survives a
        // reordering of the items; two items of one type would share a name.
        const std::string index = std::to_string(static_cast<int>(item.bonusType));
        GameObject* go =
            ui.Box("OnMouseDown_" + index, *window, kTopLeft, {x, y}, {kCell, kCell + 60.0f}, kPanelLight, 26.0f);
        auto* image = go->GetComponent<bf::Image>();
        // The whole cell is the button, so its own image has to catch the pointer.
        image->raycastTarget = true;
        image->sprite.outlineWidth = 6.0f;
        auto* cell = go->AddComponent<BonusItemUI>();
        cell->shop = shop;
        cell->item = item;
        cell->frame = image;
        bf::Ref<BonusItemUI> cellRef = cell;
        go->AddComponent<bf::Button>()->onClick.AddListener([cellRef] {
            if (cellRef) cellRef->OnMouseDown();
        });
        cell->icon = ui.Icon(BonusItemUI::IconOf(item), *go, kCenter, {0.0f, 40.0f}, 150.0f);
        ui.Label("Name", *go, kBottom, {0.0f, 88.0f}, {kCell - 16.0f, 40.0f}, item.itemName, 28.0f, kText, true);
        // The price in diamonds along the foot, the count owned on a badge at the top right.
        GameObject* price =
            ui.Box("Cost", *go, kBottom, {0.0f, 36.0f}, {kCell - 40.0f, 52.0f}, Color(0, 0, 0, 0.35f), 20.0f);
        ui.CurrencyIcon(*price, kLeft, {34.0f, 0.0f}, false, 38.0f);
        cell->cost = ui.Label("Text", *price, kCenter, {16.0f, 0.0f}, {120.0f, 48.0f}, "0", 32.0f, kDiamond, true);
        GameObject* badge = ui.Node("amount", *go, kTopRight, {-26.0f, -26.0f}, {60.0f, 60.0f});
        ui.Fill(*badge, bf::UiSprite::Circle(), kBlue);
        cell->amount = ui.Label("Text", *badge, kCenter, {0, 0}, {60.0f, 60.0f}, "0", 30.0f, kText, true);
        // Stored in list order, so itemUIs[i] shows helpfulItems[i].
        shop->itemUIs.emplace_back(cell);
    }

    // The selected item.
    GameObject* detail =
        ui.Box("Detail", *window, kTopRight, {-330.0f, -470.0f}, {560.0f, 640.0f}, Color(0, 0, 0, 0.25f), 26.0f);
    shop->itemIcon = ui.Icon("sword", *detail, kTop, {0.0f, -130.0f}, 180.0f)->GetComponent<VectorIcon>();
    shop->itemName = ui.Label("itemName", *detail, kTop, {0.0f, -265.0f}, {520.0f, 60.0f}, "", 44.0f, kGold, true);
    bf::Text* description =
        ui.Label("itemDescription", *detail, kTop, {0.0f, -355.0f}, {500.0f, 110.0f}, "", 32.0f, kMuted);
    description->wrap = true;
    shop->itemDescription = description;
    GameObject* owned = ui.Node("Owned", *detail, kTop, {0.0f, -440.0f}, {500.0f, 50.0f});
    ui.Label("Label", *owned, kCenter, {-40.0f, 0.0f}, {200.0f, 50.0f}, "Owned:", 34.0f, kText);
    shop->itemAmount = ui.Label("itemAmount", *owned, kCenter, {90.0f, 0.0f}, {100.0f, 50.0f}, "0", 38.0f, kText, true);
    bf::Button* buy =
        ui.Button("OnBuyButtonClick", *detail, kBottom, {0.0f, 85.0f}, {400.0f, 110.0f}, "", kGreen, [ref] {
            if (ref) ref->OnBuyButtonClick();
        });
    // The button's own label is empty; the diamond and the price label take its place, left and
    // right of the centre.
    ui.CurrencyIcon(buy->gameObject(), kCenter, {-70.0f, 0.0f}, false, 60.0f);
    shop->itemPrice =
        ui.Label("itemPrice", buy->gameObject(), kCenter, {40.0f, 0.0f}, {180.0f, 90.0f}, "0", 52.0f, kText, true);
    shop->buyButton = buy;
    shop->priceColor = kText;

    ui.Button("OnBackButtonClick", *window, kTopLeft, {190.0f, -70.0f}, {240.0f, 90.0f}, "Back", kBlue, [ref] {
        if (ref) ref->OnBackButtonClick();
    });
    // Play stands under the detail pane, which ends 790 pixels below the window's top. The menu's
    // height of 980 leaves 190 there for a button reaching 118 above the foot; the battle's 880
    // would leave only 90.
    if (inMenu) {
        ui.Button("PlayOnClick", *window, kBottomRight, {-330.0f, 70.0f}, {400.0f, 96.0f}, "Play", Color::Hex(0xd0602a),
                  [ref] {
                      if (ref) ref->PlayOnClick();
                  });
    }
    // front() of an empty list is undefined, so without items defaultItem keeps its initial value.
    if (!MainModel::helpfulItems.empty()) shop->defaultItem = MainModel::helpfulItems.front();
    return panel;
}
