/*
 * Adds the zombie day's own widgets to a battle HUD that already exists: the countdown bar, the
 * pop-up for surviving troops and the fence repair pop-up. Build runs one helper for each, and
 * each helper hangs its tree on the HUD's canvas, adds the controlling component and fills in its
 * references. The pop-ups start inactive and are reached through fields of InGameCanvas, while the
 * bar is left active. Last, Build gives the camera its lookout, for which the camera and the
 * zombie side must already be in the scene.
 */
#include "game/scenes/ZombieHudBuilder.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/battle/CameraManager.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/UpgradeItem.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/TagBonusGem.hpp"
#include "game/zombie/FixZombieFencePopup.hpp"
#include "game/zombie/TroopRemainManager.hpp"
#include "game/zombie/TroopRemainUI.hpp"
#include "game/zombie/ZombieAttackCoundown.hpp"
#include "game/zombie/ZombieEnemyController.hpp"

namespace {

using bf::Color;
using bf::GameObject;
using namespace menu_style;

// Backing colour shared by both pop-ups, nearly opaque so that the battlefield hardly shows
// through the text.
const Color kPlate = Color(0.1f, 0.13f, 0.22f, 0.97f);

// Maps a troop class to the name of its skeleton. A class without a case of its own gets the
// miner's rig, so the result is never null; a new class needs a case here to show its own figure.
const char* RigOf(CharacterClass c) {
    switch (c) {
        case CharacterClass::Sword:
            return "unit_sword";
        case CharacterClass::Archer:
            return "unit_archer";
        case CharacterClass::Spear:
            return "unit_spear";
        case CharacterClass::Wizard:
            return "unit_wizard";
        case CharacterClass::Giant:
            return "unit_giant";
        case CharacterClass::Spear_King:
            return "unit_spear_king";
        case CharacterClass::Healer:
            return "unit_healer";
        case CharacterClass::Giant_King:
            return "unit_giant_king";
        case CharacterClass::Miner:
        default:
            return "unit_miner";
    }
}

// Builds the troop pop-up around a TroopRemainManager: a masked view, inside it a row of entries
// that scrolls, and the buttons below. The amounts start at "x0", and how many troops survived is
// not known here.
void BuildRemainTroop(MenuWidgets& ui, GameObject& canvas, InGameCanvas& hud) {
    GameObject* popup = ui.Box("popupRemainTroop", canvas, kCenter, {0.0f, 0.0f}, {1500.0f, 680.0f}, kPlate, 40.0f);
    popup->SetActive(false);
    auto* manager = popup->AddComponent<TroopRemainManager>();
    ui.Label("Title", *popup, kTop, {0.0f, -70.0f}, {1300.0f, 90.0f}, "They survived the night", 60.0f, kGold, true);
    // Six entries fit the view; more scroll sideways, and arrows at the view's ends say so.
    GameObject* view = ui.Node("scrollRect", *popup, kCenter, {0.0f, 40.0f}, {1020.0f, 320.0f});
    // Cuts the row off at the view's edges without drawing a picture of its own.
    view->AddComponent<bf::Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<bf::ScrollRect>();
    scroll->vertical = false;
    GameObject* row = ui.Node("content", *view, kCenter, {0.0f, 0.0f}, {1020.0f, 320.0f});
    scroll->content = &bf::RectTransform::Of(*row);
    manager->content = row;
    manager->scrollRect = view;
    // The arrows are children of the pop-up and not of the view, so the mask doesn't cut them: the
    // view ends at 510 from the centre, and they span 530 to 630 on either side.
    manager->leftBorderPoint =
        &ui.Label("leftBorderPoint", *popup, kCenter, {-580.0f, 40.0f}, {100.0f, 140.0f}, "<", 110.0f, kGold, true)
             ->gameObject();
    manager->rightBorderPoint =
        &ui.Label("rightBorderPoint", *popup, kCenter, {580.0f, 40.0f}, {100.0f, 140.0f}, ">", 110.0f, kGold, true)
             ->gameObject();
    for (std::size_t i = 0; i < TroopRemainManager::CLASS_ORDER.size(); ++i) {
        const CharacterClass c = TroopRemainManager::CLASS_ORDER[i];
        // Entries sit side by side; the hidden miner's place is given to the others.
        const float x = -600.0f + 170.0f * static_cast<float>(i == 0 ? 0 : i - 1);
        // Entries are 150 wide at a pitch of 170, which is how six fill the view's 1020. Entries 0
        // and 1 both get x = -600, entry 2 gets -430. Index 0 is tested separately because i is
        // unsigned and i - 1 would wrap to a huge number.
        GameObject* entry = ui.Box("TroopRemainUI_" + std::to_string(i), *row, kCenter, {x, 0.0f}, {150.0f, 300.0f},
                                   Color(1.0f, 1.0f, 1.0f, 0.06f), 24.0f);
        // Both giant classes are drawn at a smaller scale, as all figures share one frame size.
        const float scale = (c == CharacterClass::Giant || c == CharacterClass::Giant_King) ? 62.0f : 95.0f;
        // The skin follows the player's level in that class, read once while the HUD is built; a
        // later change of level doesn't reach this figure.
        ui.Figure("Figure", *entry, kBottom, {0.0f, 150.0f}, {150.0f, 220.0f}, RigOf(c),
                  UpgradeItem::SkinName(c, PlayerPrefController::GetCharacterClassLevel(c, true)), scale);
        auto* item = entry->AddComponent<TroopRemainUI>();
        item->amountText =
            ui.Label("amount-text", *entry, kBottom, {0.0f, 40.0f}, {140.0f, 60.0f}, "x0", 44.0f, kText, true);
        // The entry isn't told its class here, so the list must keep the order of CLASS_ORDER:
        // entry i belongs to CLASS_ORDER[i].
        manager->troopRemainUIs.emplace_back(item);
    }
    bf::Ref<TroopRemainManager> ref = manager;
    // The scroll position passed in is ignored; the call only tells the manager that the row has
    // moved.
    scroll->onValueChanged.AddListener([ref](bf::Vec2) {
        if (ref) ref->OnScrollRectValueChanged();
    });
    bf::Button* half =
        ui.Button("GetHalfOnClick", *popup, kBottom, {-330.0f, 90.0f}, {420.0f, 110.0f}, "Take half", kBlue, [ref] {
            if (ref) ref->GetHalfOnClick();
        });
    bf::Button* all =
        ui.Button("GetAllOnClick", *popup, kBottom, {170.0f, 90.0f}, {460.0f, 110.0f}, "Take all", kGreen, [ref] {
            if (ref) ref->GetAllOnClick();
        });
    ui.Icon("video", all->gameObject(), {0.0f, 0.5f}, {60.0f, 0.0f}, 64.0f);
    TagBonusGemBuilder::Build(ui, all->gameObject());
    ui.Button("CloseOnClick", *popup, kBottom, {540.0f, 90.0f}, {200.0f, 110.0f}, "No", kRed, [ref] {
        if (ref) ref->CloseOnClick();
    });
    manager->buttonGetHalf = &half->gameObject();
    manager->buttonGetAll = &all->gameObject();
    hud.popupRemainTroop = popup;
}

// Builds the repair pop-up around a FixZombieFencePopup, with two framed pictures of the fence,
// before and after, and a button showing the cost.
void BuildFixFence(MenuWidgets& ui, GameObject& canvas, InGameCanvas& hud) {
    GameObject* popup = ui.Box("popupFixFence", canvas, kCenter, {0.0f, 0.0f}, {1100.0f, 700.0f}, kPlate, 40.0f);
    popup->SetActive(false);
    auto* fix = popup->AddComponent<FixZombieFencePopup>();
    ui.Label("Title", *popup, kTop, {0.0f, -70.0f}, {1000.0f, 90.0f}, "Repair the fence?", 60.0f, kGold, true);
    // Pass 0 makes the left frame and fills fix->present, pass 1 the right one and fix->repaired.
    // Both figures start with the same rig and skin, and the separate references let each show a
    // different stage.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -250.0f : 250.0f;
        GameObject* frame = ui.Box(side == 0 ? "Now" : "Repaired", *popup, kCenter, {x, 40.0f}, {340.0f, 340.0f},
                                   Color(1.0f, 1.0f, 1.0f, 0.06f), 24.0f);
        // The fence's root is its middle, with stakes about 3 units above and below it, and a broken fence's
        // stakes lie about 4 units below it: a flat rectangle puts the root where every stage fits between
        // the frame's top and its caption.
        bf::SkeletonGraphic* picture = ui.Figure("Fence", *frame, kBottom, {20.0f, 215.0f}, {300.0f, 4.0f},
                                                 "zombie_fence_front", "default", 32.0f);
        (side == 0 ? fix->present : fix->repaired) = picture;
        ui.Label("Caption", *frame, kBottom, {0.0f, 30.0f}, {320.0f, 50.0f}, side == 0 ? "Now" : "Repaired", 36.0f,
                 kMuted, true);
    }
    ui.Label("Arrow", *popup, kCenter, {0.0f, 40.0f}, {120.0f, 120.0f}, ">", 90.0f, kText, true);
    bf::Ref<FixZombieFencePopup> ref = fix;
    bf::Button* repair =
        ui.Button("FixOnClick", *popup, kBottom, {-150.0f, 90.0f}, {460.0f, 110.0f}, "", kGreen, [ref] {
            if (ref) ref->FixOnClick();
        });
    // The button was given no text: the coin, the cost and the video icon are separate children,
    // so each can be changed or hidden alone.
    ui.CurrencyIcon(repair->gameObject(), kCenter, {-90.0f, 0.0f}, true, 56.0f);
    fix->costText =
        ui.Label("costText", repair->gameObject(), kCenter, {40.0f, 0.0f}, {200.0f, 80.0f}, "1000", 48.0f, kText, true);
    GameObject* iconAds = ui.Icon("video", repair->gameObject(), kCenter, {-170.0f, 0.0f}, 60.0f);
    fix->iconAds = iconAds;
    // The bonus-diamond tag shows only with the video, so it hangs on the video's picture, at the button's corner.
    TagBonusGem* tag = TagBonusGemBuilder::Build(ui, *iconAds);
    // The tag's point is counted from the video icon, which lies 170 left of the button's centre.
    // So 390 - 170 = 220 across and 51 up, against half sizes of 230 and 55, puts the tag on the
    // button's top-right corner. Moving the icon or resizing the button calls for new numbers.
    // This has to follow Build, which places the tag for the icon's own corner.
    bf::RectTransform::Of(tag->gameObject()).SetPoint(kCenter, {390.0f, 51.0f}, {120.0f, 48.0f});
    ui.Button("CloseOnClick", *popup, kBottom, {260.0f, 90.0f}, {260.0f, 110.0f}, "Later", kRed, [ref] {
        if (ref) ref->CloseOnClick();
    });
    hud.popupFixFence = popup;
}

// Builds the bar that fills up as the attack nears. It has no buttons; ZombieAttackCoundown gets
// only the fill image to work on.
void BuildCountdown(MenuWidgets& ui, GameObject& canvas, InGameCanvas& hud) {
    // Right of the quest strip, under the diamond offer and left of the counters: the sky keeps them all.
    GameObject* bar = ui.Box("zombieAttackCountdown", canvas, kTop, {380.0f, -178.0f}, {330.0f, 50.0f},
                             Color(0.05f, 0.06f, 0.1f, 0.75f), 25.0f);
    GameObject* fillObject = ui.Node("process", *bar, kCenter, {0.0f, 0.0f}, {314.0f, 36.0f});
    bf::Image* fill = ui.Fill(*fillObject, bf::UiSprite::Rounded(20.0f, "process"), Color::Hex(0x7fb84a));
    // A filled image shows the share of its width given by fillAmount, from 0 to 1, so the bar
    // starts empty and keeps its rounded picture unstretched.
    fill->type = bf::ImageType::Filled;
    fill->fillMethod = bf::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    bf::Text* label =
        ui.Label("Label", *bar, kCenter, {0.0f, 0.0f}, {314.0f, 46.0f}, "The dead are coming", 28.0f, kText, true);
    // The text may shrink to stay inside the bar, and maxSize keeps it from growing past its
    // normal size.
    label->bestFit = true;
    label->maxSize = 28.0f;
    auto* countdown = bar->AddComponent<ZombieAttackCoundown>();
    countdown->process = fill;
    // A part of the HUD: under the pop-ups' dim backdrop and the pause and end panels, not over them.
    if (GameObject* backdrop = hud.popupBackground.Get()) {
        // Taking over the backdrop's index pushes the backdrop and everything after it one place
        // back, and later siblings are drawn on top. With the backdrop at 5, the bar becomes 5 and
        // the backdrop 6. Without a backdrop the bar stays where it was added.
        bar->transform().SetSiblingIndex(backdrop->transform().GetSiblingIndex());
    }
}

}  // namespace

// The bar is built before the pop-ups, so they come after it among the canvas's children and cover
// it. The MenuWidgets object lives only during this call, which is fine because the click handlers
// capture Refs and not ui.
void ZombieHudBuilder::Build(bf::Scene& scene, InGameCanvas& hud) {
    MenuWidgets ui(scene);
    GameObject& canvas = hud.gameObject();
    BuildCountdown(ui, canvas, hud);
    BuildRemainTroop(ui, canvas, hud);
    BuildFixFence(ui, canvas, hud);
    // The quest hint keeps the battle's strip at the top, clear of the fence and the statue.
    // The night opens with a look at where the zombies come from.
    auto* camera = scene.FindObjectOfType<CameraManager>(true);
    auto* zombies = scene.FindObjectOfType<ZombieEnemyController>(true);
    // The lookout is optional: if the camera, the zombie controller or its home position is
    // absent, it is left unset and the HUD is still complete. The camera gets the address of the
    // home object's own transform, not a copy of its position.
    if (camera && zombies && zombies->homePos) camera->lookout = &zombies->homePos->transform();
}
