/*
 * Builds the treasure room's panel and the home-screen button that opens it. Build lays out the
 * best prize, the grid of covered boxes, the key slots and the buttons, then hands PopupTreasure
 * and each TreasureItem the widgets they work on. Clicks inside the room go to PopupTreasure, and
 * only the opening button calls MainMenu. No prize is chosen here, and no key is counted.
 */
#include "game/scenes/TreasureBuilder.hpp"
#include "game/core/GameSound.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/PopupTreasure.hpp"
#include "game/screens/TreasureItem.hpp"
#include "game/screens/VectorIcon.hpp"

using namespace menu_style;
using bf::Color;
using bf::GameObject;

GameObject* TreasureBuilder::Build(MenuWidgets& ui, GameObject& canvas, GameObject& home, MainMenu& menu) {
    bf::Ref<MainMenu> m(&menu);
    // One constant gives both the button's name and the index passed to ShowPanel, so the two
    // can't drift apart. The panel itself is only returned, so tying it to that index is left to
    // the caller.
    ui.Button("ShowPanel_" + std::to_string(PANEL_INDEX), home, kLeft, {130.0f, -190.0f}, {200.0f, 100.0f}, "Treasure",
              Color::Hex(0x9a6a24), [m] {
                  GameSound::Play("ui_click");
                  if (m) m->ShowPanel(PANEL_INDEX);
              });

    GameObject* panel = ui.Stretch("popupTreasure", canvas);
    panel->SetActive(false);
    ui.Fill(*panel, bf::UiSprite::Gradient(Color::Hex(0x2a1e14), Color::Hex(0x120c08)), Color::White(), true);
    auto* room = panel->AddComponent<PopupTreasure>();
    // The handlers below copy this Ref and test it before use, because they run long after Build
    // has returned.
    bf::Ref<PopupTreasure> ref = room;
    ui.Label("Title", *panel, kTop, {0.0f, -70.0f}, {900.0f, 90.0f}, "Treasure Room", 64.0f, kGold, true);

    // The best prize at the left.
    GameObject* prize =
        ui.Box("BestPrize", *panel, kLeft, {290.0f, 40.0f}, {420.0f, 460.0f}, Color(0.0f, 0.0f, 0.0f, 0.35f), 28.0f);
    ui.Label("Label", *prize, kTop, {0.0f, -50.0f}, {400.0f, 60.0f}, "Best prize", 40.0f, kText, true);
    room->bestPrizeIcon = ui.Icon("sword", *prize, kCenter, {0.0f, 10.0f}, 200.0f)->GetComponent<VectorIcon>();
    room->bestPrizeName =
        ui.Label("bestPrizeName", *prize, kBottom, {0.0f, 60.0f}, {400.0f, 60.0f}, "", 40.0f, kGold, true);

    // Nine boxes, three by three.
    constexpr float kBox = 230.0f, kGap = 26.0f;
    // The terms i % 3 - 1 and i / 3 - 1 run from -1 to 1 around the middle box at (160, -20), so i
    // must stay signed: an unsigned one would wrap in the first column and row. With a pitch of
    // 256, box 0 lands at (-96, 236) and box 5 at (416, -20).
    for (int i = 0; i < 9; ++i) {
        const float x = 160.0f + static_cast<float>(i % 3 - 1) * (kBox + kGap);
        const float y = -20.0f - static_cast<float>(i / 3 - 1) * (kBox + kGap);
        GameObject* go = ui.Node("ItemOnClick_" + std::to_string(i), *panel, kCenter, {x, y}, {kBox, kBox});
        ui.Fill(*go, bf::UiSprite::Rounded(26.0f, "slot"), Color(1.0f, 1.0f, 1.0f, 0.06f), true);
        auto* box = go->AddComponent<TreasureItem>();
        // Band, lid and key icon are children of the cover, so hiding it removes them together.
        // The prize is the cover's sibling, not its child, so either can be shown without the
        // other.
        GameObject* cover =
            ui.Box("cover", *go, kCenter, {0.0f, 0.0f}, {kBox - 20.0f, kBox - 40.0f}, Color::Hex(0x8a5a2b), 22.0f);
        ui.Box("band", *cover, kCenter, {0.0f, 20.0f}, {kBox - 20.0f, 26.0f}, Color::Hex(0xe0b040), 6.0f);
        box->lid = ui.Box("lid", *cover, kTop, {0.0f, -20.0f}, {kBox - 20.0f, 40.0f}, Color::Hex(0x6e431c), 16.0f);
        ui.Icon("key", *cover, kCenter, {0.0f, -40.0f}, 60.0f);
        GameObject* content = ui.Node("item", *go, kCenter, {0.0f, 0.0f}, {kBox, kBox});
        box->icon = ui.Icon("coin", *content, kCenter, {0.0f, 24.0f}, 120.0f)->GetComponent<VectorIcon>();
        // ui.Icon takes no object name, so the name is set afterwards, as for the key slots below.
        box->icon->gameObject().name = "icon";
        box->amountText = ui.Label("amount", *content, kBottom, {0.0f, 36.0f}, {kBox, 56.0f}, "", 44.0f, kText, true);
        box->cover = cover;
        box->item = content;
        bf::Ref<TreasureItem> boxRef = box;
        // The click goes to the room with the box as its argument, so the boxes share one handler.
        go->AddComponent<bf::Button>()->onClick.AddListener([ref, boxRef] {
            if (ref) ref->ItemOnClick(boxRef.Get());
        });
        content->SetActive(false);
        room->items.emplace_back(box);
    }

    // The keys held, under the best prize, and the video that brings three.
    GameObject* keyRow =
        ui.Box("keys", *panel, kLeft, {290.0f, -260.0f}, {300.0f, 96.0f}, Color(0.0f, 0.0f, 0.0f, 0.35f), 30.0f);
    // Centres at -90, 0 and 90 with icons 76 wide put the outer edges at 128, inside the row's
    // half width of 150. The slots are stored from left to right.
    for (int i = 0; i < 3; ++i) {
        GameObject* key = ui.Icon("key_empty", *keyRow, kCenter, {-90.0f + 90.0f * i, 0.0f}, 76.0f);
        key->name = "keys_" + std::to_string(i);
        room->keys.emplace_back(key->GetComponent<VectorIcon>());
    }
    // Blue as every video offer of the menu's screens (green is for taking what is won).
    bf::Button* getKey =
        ui.Button("GetKeyOnclick", *panel, kLeft, {290.0f, -380.0f}, {380.0f, 100.0f}, "   3 keys", kBlue, [ref] {
            if (ref) ref->GetKeyOnclick();
        });
    // The spaces at the start of the button's text leave room for this icon.
    ui.Icon("video", getKey->gameObject(), kLeft, {56.0f, 0.0f}, 56.0f);
    TagBonusGemBuilder::Build(ui, getKey->gameObject());
    // The whole object is kept rather than the Button component, so hiding it takes the video icon
    // along.
    room->getKeyButton = &getKey->gameObject();
    // The burst sits beside the button, not on it: the button hides as soon as the keys are in.
    GameObject* burst = ui.Node("diamondEff", *panel, kLeft, {290.0f, -380.0f}, {220.0f, 220.0f});
    ui.Fill(*burst, bf::UiSprite::Circle("burst"), Color(0.61f, 0.9f, 1.0f, 0.7f));
    // Starts hidden. It repeats the button's anchor and centre (290, -380), so moving one means
    // moving the other.
    burst->SetActive(false);
    room->diamondEff = burst;
    bf::Button* back =
        ui.Button("OnBackButtonClick", *panel, kTopLeft, {170.0f, -70.0f}, {240.0f, 90.0f}, "Back", kBlue, [ref] {
            if (ref) ref->OnBackButtonClick();
        });
    room->backButton = &back->gameObject();
    return panel;
}
