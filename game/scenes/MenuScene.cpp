/*
 * Builds the whole main menu in code: one canvas with the home screen, the blacksmith, shop, mode,
 * zombie, map and reward panels, the pop-ups and the quit dialog, and beside it an object that
 * carries MainMenu. MenuScene::Build loads the menu table and then calls the builders of the
 * unnamed namespace, which create widgets, hand pointers to them to the component that runs each
 * screen, and wire buttons to that component's methods. Control returns later through those
 * listeners, which hold bf::Ref handles and test them before the call. The order of the calls
 * counts: a sibling created later lies over the earlier ones, and Build reads fields and looks up
 * object names that the builders have set. Levels, days and skins are read from
 * PlayerPrefController and MainModel while building, so the profile must be loaded before.
 */
#include "game/scenes/MenuScene.hpp"
#include "game/core/GameSound.hpp"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/progression/CharacterUI.hpp"
#include "game/progression/MegaStatTextUI.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/MenuConfig.hpp"
#include "game/progression/ModeSelection.hpp"
#include "game/progression/PopupLevelUp.hpp"
#include "game/progression/SagaMap.hpp"
#include "game/progression/TotalUpgradeUI.hpp"
#include "game/progression/UiEffect.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/progression/UpgradeItem.hpp"
#include "game/progression/UpgradeSoldierUI.hpp"
#include "game/progression/UserLevelDisplay.hpp"
#include "game/scenes/DragonChestBuilder.hpp"
#include "game/scenes/DragonHomeBuilder.hpp"
#include "game/scenes/MenuRain.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/scenes/ProgressionPopups.hpp"
#include "game/scenes/RewardEffectsBuilder.hpp"
#include "game/scenes/RewardScreens.hpp"
#include "game/scenes/SceneWidgets.hpp"
#include "game/scenes/ShopBuilder.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"
#include "game/screens/MenuDesktopKeys.hpp"
#include "game/scenes/TreasureBuilder.hpp"
#include "game/screens/MainContentUI.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/MainSceneCharacter.hpp"
#include "game/screens/Notify.hpp"
#include "game/services/Refusal.hpp"
#include "game/screens/TroopSelectionItem.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/zombie/FakeTopDisplay.hpp"
#include "game/zombie/ZombieMainManager.hpp"

namespace {

using namespace menu_style;

// The rig of each class's figure.
std::string RigOf(CharacterClass c) {
    // Sword has no case of its own and falls to the default, and so would a class added later: it
    // appears with the swordsman's rig until it gets a case here. The mega tab and the comparison
    // dialog spell most of these rig names again in their own asset lists, so a renamed rig has to
    // be changed there too.
    switch (c) {
        case CharacterClass::Archer:
            return "unit_archer";
        case CharacterClass::Archer_Tower:
            return "unit_archer_tower";
        case CharacterClass::Giant:
            return "unit_giant";
        case CharacterClass::Wizard:
            return "unit_wizard";
        case CharacterClass::Spear:
            return "unit_spear";
        case CharacterClass::Miner:
            return "unit_miner";
        default:
            return "unit_sword";
    }
}

// Gives the name shown on the blacksmith's tabs and over the large figure. The default agrees with
// the one in RigOf, so a class without a case gets a title that matches the figure drawn for it.
std::string ClassTitle(CharacterClass c) {
    switch (c) {
        case CharacterClass::Archer:
            return "Archer";
        case CharacterClass::Archer_Tower:
            return "Archer Tower";
        case CharacterClass::Giant:
            return "Giant";
        case CharacterClass::Wizard:
            return "Wizard";
        case CharacterClass::Spear:
            return "Spearman";
        case CharacterClass::Miner:
            return "Miner";
        default:
            return "Swordsman";
    }
}

// The giant's and the tower's rigs are larger than the others': draw them smaller.
float FigureScale(CharacterClass c, float scale) {
    // The factor works on whatever base the caller passes, so the proportions hold at each size.
    // At the tabs' base of 40 the giant is drawn at 32 and the tower at 24; at 180 in the large
    // frame they come to 144 and 108.
    if (c == CharacterClass::Archer_Tower) return scale * 0.6f;  // the archer stands on its tower
    return c == CharacterClass::Giant ? scale * 0.8f : scale;
}

// Works out the skin from the class level stored at the moment of the call. A figure built with it
// therefore shows the level the player had when the menu was built; after an upgrade the component
// that holds the figure has to change the skin itself.
std::string PlayerSkin(CharacterClass c) {
    return UpgradeItem::SkinName(c, PlayerPrefController::GetCharacterClassLevel(c, true));
}

// ---- home ----------------------------------------------------------------------------------------------------

void BuildHome(MenuWidgets& ui, GameObject& canvas, MainMenu& menu) {
    // Build looks this object up again on the canvas by the name "mainContent", and the settings
    // pop-up inside it by "popupSetting". Renaming either, or putting another node between them
    // and their parent, makes those lookups fail and skips the steps that depend on them.
    GameObject* home = ui.Stretch("mainContent", canvas);
    auto* content = home->AddComponent<MainContentUI>();
    menu.mainContent = home;

    // The field behind the troops: sky, far hills, the meadow.
    GameObject* sky = ui.Stretch("Sky", *home);
    ui.Fill(*sky, bf::UiSprite::Gradient(Color::Hex(0x5b8fd0), Color::Hex(0xcfe6f2)), Color::White());
    // The hills stand at -780, -260, 260 and 780. Each is 900 wide at a step of 520, so
    // neighbouring boxes overlap by 380 and the row has no gap of sky. Their lower part is hidden
    // by the ground, which is created after them.
    for (int i = 0; i < 4; ++i) {
        GameObject* hill =
            ui.Node("Hill_" + std::to_string(i), *home, kBottom, {-780.0f + 520.0f * i, 300.0f}, {900.0f, 420.0f});
        ui.Fill(*hill, bf::UiSprite::Circle(), i % 2 ? Color::Hex(0x7fa86a) : Color::Hex(0x6d9a5c));
    }
    GameObject* ground = ui.Node("Ground", *home, kBottom, {0.0f, 170.0f}, {1920.0f, 340.0f});
    ui.Fill(*ground, bf::UiSprite::Gradient(Color::Hex(0x6aa048), Color::Hex(0x3f6e2c)), Color::White());
    bf::Text* title = ui.Label("Title", *home, kTop, {0.0f, -200.0f}, {1000.0f, 140.0f}, "Bannerfall", 104.0f,
                               Color::Hex(0xf2d27a), true);
    title->outlineWidth = 5.0f;
    title->outlineColor = kInk;

    // The idle troops, tappable.
    struct Standing {
        CharacterClass c;
        float x;
        bool diff;
    };
    // The position in this table gives the number in the object's name, from OnTap_0 for the
    // spearman to OnTap_3 for the giant. The loop below runs to a fixed 4, so a troop added here
    // also needs the new bound there.
    const Standing troops[] = {{CharacterClass::Spear, -520.0f, false},
                               {CharacterClass::Sword, -200.0f, true},
                               {CharacterClass::Archer, 140.0f, false},
                               {CharacterClass::Giant, 480.0f, false}};
    for (int i = 0; i < 4; ++i) {
        const Standing& t = troops[i];
        bf::SkeletonGraphic* figure =
            ui.Figure("OnTap_" + std::to_string(i), *home, kBottom, {t.x, 360.0f}, {260.0f, 300.0f}, RigOf(t.c),
                      PlayerSkin(t.c), FigureScale(t.c, 130.0f));
        // The figure itself has to catch the pointer, as it is the one graphic on the button's
        // object. Figures that are just for show, such as the rank emblem below, switch this off
        // so that they don't take clicks from the button they stand on.
        figure->raycastTarget = true;
        figure->SetAnimation(0, "home_idle", true);
        auto* character = figure->gameObject().AddComponent<MainSceneCharacter>();
        character->figure = figure;
        character->diff = t.diff;
        auto* button = figure->gameObject().AddComponent<bf::Button>();
        // With no transition the button leaves the figure's look alone on hover and press; the
        // answer to a tap comes from MainSceneCharacter::OnTap.
        button->transition = bf::SelectableTransition::None;
        // The listener is stored in the button and runs long after this function has returned, so
        // it captures a handle by value and tests it. A click that comes when the component is
        // gone then does nothing. The other listeners of this menu follow the same pattern.
        bf::Ref<MainSceneCharacter> ref(character);
        button->onClick.AddListener([ref] {
            if (ref) ref->OnTap();
        });
    }

    // Home effects: a warm glow behind the battle button.
    GameObject* fx = ui.Node("fxHome", *home, kBottom, {0.0f, 120.0f}, {640.0f, 240.0f});
    ui.Fill(*fx, bf::UiSprite::Circle(), Color::Hex(0xfff0a0, 0.35f));
    content->fxHome = fx;

    // Rank badge, top left, and the small rank panel it opens.
    GameObject* rank = ui.Node("ShowRankOnClick", *home, kTopLeft, {130.0f, -110.0f}, {150.0f, 150.0f});
    auto* rankFrame = ui.Fill(*rank, bf::UiSprite::Circle("rank"), Color::White(), true);
    auto* badge = rank->AddComponent<UserLevelDisplay>();
    const Color tiers[] = {Color::Hex(0x8a5a32), Color::Hex(0xc0703a), Color::Hex(0xb8c2cc), Color::Hex(0xe8b830)};
    for (int i = 0; i < 4; ++i) {
        bf::UiSprite s = bf::UiSprite::Circle("rank_tier_" + std::to_string(i));
        s.fillColor = tiers[i];
        s.outlineWidth = 6.0f;
        // The rim is the tier's own colour at 55 percent with its alpha kept, so a new tier colour
        // brings a fitting rim along. For the second tier the red part 0xc0, which is 192, becomes
        // about 106.
        s.outlineColor = tiers[i] * Color(0.55f, 0.55f, 0.55f, 1.0f);
        badge->frameSprite.push_back(s);
    }
    badge->frame = rankFrame;
    // The player's avatar is the tier's emblem, its stars counting the steps within the tier.
    GameObject* emblem = ui.Node("emblem", *rank, kCenter, {0.0f, 4.0f}, {140.0f, 140.0f});
    auto* emblemFigure = emblem->AddComponent<bf::SkeletonGraphic>();
    emblemFigure->raycastTarget = false;
    emblemFigure->pixelsPerUnit = 66.0f;
    emblemFigure->Rebuild("rank_emblem", "wood");
    badge->emblem = emblemFigure;
    bf::Text* roman = ui.Label("levelText", *rank, kCenter, {0.0f, -18.0f}, {140.0f, 80.0f}, "", 40.0f, kText, true);
    roman->shadowOffset = {3.0f, 3.0f};
    badge->levelText = roman;
    GameObject* barBack = ui.Box("ProgressBack", *rank, kBottom, {0.0f, -14.0f}, {170.0f, 26.0f}, kInk, 13.0f);
    // The bar is 162 by 18 inside a box of 170 by 26, which leaves an even rim of 4 on all sides.
    // The corner radii differ by the same 4, 13 outside and 9 inside, so both curves run parallel;
    // a change to one size needs the others to follow.
    GameObject* bar = ui.Node("progressBar", *barBack, kCenter, {0, 0}, {162.0f, 18.0f});
    auto* fill = ui.Fill(*bar, bf::UiSprite::Rounded(9.0f), Color::Hex(0x6cd05a));
    // A filled image shows a share of itself, so progress is set through the fill amount while the
    // rectangle keeps its full width.
    fill->type = bf::ImageType::Filled;
    badge->progressBar = fill;
    auto* rankButton = rank->AddComponent<bf::Button>();
    bf::Ref<MainContentUI> contentRef(content);
    rankButton->onClick.AddListener([contentRef] {
        if (contentRef) contentRef->ShowRankOnClick();
    });
    GameObject* fakeTop = ui.Box("fakeTop", *home, kTopLeft, {250.0f, -150.0f}, {300.0f, 110.0f}, kPanel);
    content->fakeTopText = ui.Label("TopText", *fakeTop, kCenter, {0, 0}, {280, 100}, "", 34.0f);
    fakeTop->SetActive(false);
    content->fakeTop = fakeTop;

    // Currencies either side of the ad banner's place at the top centre, and the settings, top right.
    content->goldText = ui.CurrencyPill("goldText", *home, kTopRight, {-1460.0f, -70.0f}, true);
    // The gold counter, this button and the bonus burst are anchored to the right edge although
    // they stand in the left half. They keep their distance to each other and to the diamonds when
    // the canvas width changes, and all of them have to be moved together.
    bf::Button* goldVideo = ui.Button("OnBonusGoldClick", *home, kTopRight, {-1305.0f, -70.0f}, {60.0f, 60.0f}, "+",
                                      kGreen, [m = bf::Ref<MainMenu>(&menu)] {
                                          if (m) m->OnBonusGoldClick();
                                      });
    TagBonusGemBuilder::Build(ui, goldVideo->gameObject(), TagBonusGemBuilder::Place::Beside, 0.8f);
    content->diamondText = ui.CurrencyPill("diamondText", *home, kTopRight, {-620.0f, -70.0f}, false);
    // The "+N" burst of a booked bonus, under the gold counter and clear of the title.
    RewardEffectsBuilder::BuildCurrencyEffect(ui.scene(), *home, kTopRight, {-1600.0f, -150.0f});
    bf::Button* diamondVideo = ui.Button("OnBonusDiamondClick", *home, kTopRight, {-470.0f, -70.0f}, {60.0f, 60.0f},
                                         "+", kGreen, [m = bf::Ref<MainMenu>(&menu)] {
                                             if (m) m->OnBonusDiamondClick();
                                         });
    TagBonusGemBuilder::Build(ui, diamondVideo->gameObject(), TagBonusGemBuilder::Place::Beside, 0.8f);
    ui.Button("SettingOnClick", *home, kTopRight, {-110.0f, -70.0f}, {170.0f, 70.0f}, "Settings", kPanelLight,
              [contentRef] {
                  if (contentRef) contentRef->SettingOnClick();
              });

    bf::Ref<MainMenu> m(&menu);
    // Retention features of later updates: the buttons are here, their panels come with them.
    const char* left[] = {"Quests", "Daily", "Spin"};
    for (int i = 0; i < 3; ++i) {
        // The three buttons open panels 5, 6 and 7, and Build puts the quests, the calendar and
        // the lucky spin into exactly these slots. The badge index runs beside it from 2: for
        // "Daily", i is 1, so the button opens panel 6 and its badge is number 3.
        const int panel = 5 + i;
        bf::Button* b = ui.Button("ShowPanel_" + std::to_string(panel), *home, kLeft, {130.0f, 200.0f - 130.0f * i},
                                  {200.0f, 100.0f}, left[i], kPanelLight, [m, panel] {
                                      GameSound::Play("ui_click");
                                      if (m) m->ShowPanel(panel);
                                  });
        // The first pass gives the list its five places and the later passes change nothing. It
        // has to happen before the writes to places 1 and 0 further down, for the shop and the
        // blacksmith; 2 to 4 belong to the buttons of this loop.
        menu.iconsNotice.resize(5);
        menu.iconsNotice[static_cast<std::size_t>(2 + i)] = ui.Badge(b->gameObject(), 2 + i);
    }
    bf::Button* shop = ui.Button("OnShopButtonClick", *home, {1.0f, 0.5f}, {-130.0f, 260.0f}, {200.0f, 100.0f}, "Shop",
                                 Color::Hex(0x8a5ab8), [m] {
                                     if (m) m->OnShopButtonClick();
                                 });
    menu.iconsNotice[1] = ui.Badge(shop->gameObject(), 1);
    content->buttonShop = &shop->gameObject();
    bf::Button* bonus = ui.Button("OnBonus1000GoldClick", *home, {1.0f, 0.5f}, {-130.0f, 130.0f}, {200.0f, 100.0f},
                                  "+1000", Color::Hex(0xc08a20), [m] {
                                      if (m) m->OnBonus1000GoldClick();
                                  });
    ui.CurrencyIcon(bonus->gameObject(), kLeft, {34.0f, 0.0f}, true, 40.0f);
    TagBonusGemBuilder::Build(ui, bonus->gameObject(), TagBonusGemBuilder::Place::TopLeft);
    if (bf::Transform* label = bonus->gameObject().transform().Find("Label")) {
        // The label keeps to the right of the coin.
        bf::RectTransform::Of(label->gameObject()).anchoredPosition = {24.0f, 0.0f};
        // On the 200-pixel button the coin covers 14 to 54 from the left edge. The label, 128 wide
        // and centred 24 to the right of the middle, covers 60 to 188, so 6 pixels stay free
        // between them. A larger coin or a wider label uses up that gap.
        bf::RectTransform::Of(label->gameObject()).sizeDelta = {128.0f, 100.0f};
        MenuWidgets::SetLabelSize(*label->gameObject().GetComponent<bf::Text>(), 36.0f);
    }

    bf::Button* battle = ui.Button("OnBattleClick", *home, kBottom, {0.0f, 120.0f}, {440.0f, 150.0f}, "Battle",
                                   Color::Hex(0xd0602a), [m] {
                                       if (m) m->OnBattleClick();
                                   });
    // This relies on ui.Button giving its object a child named "Label" that carries a Text; the
    // builders below reach for the same child when they hide the stock caption in favour of their
    // own texts.
    MenuWidgets::SetLabelSize(*battle->gameObject().transform().Find("Label")->gameObject().GetComponent<bf::Text>(),
                              64.0f);
    menu.playButton = &battle->gameObject();
    bf::Button* upgrade = ui.Button("OnUpgradeButtonClicked", *home, kBottom, {-450.0f, 110.0f}, {320.0f, 120.0f},
                                    "Blacksmith", kBlue, [m] {
                                        if (m) m->OnUpgradeButtonClicked();
                                    });
    menu.iconsNotice[0] = ui.Badge(upgrade->gameObject(), 0);
    menu.upgradeButton = &upgrade->gameObject();

    // Settings popup.
    GameObject* popup = ui.Stretch("popupSetting", *home);
    ui.Fill(*popup, bf::UiSprite::Rect(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = ui.Box("settingWindow", *popup, kCenter, {0, 0}, {720.0f, 520.0f}, kPanel, 28.0f);
    ui.Label("Title", *window, kTop, {0.0f, -60.0f}, {600.0f, 80.0f}, "Settings", 56.0f, kText, true);
    // Builds one row of the settings window: the caption, the switch button and its two looks,
    // which go to the music or the sound fields of MainContentUI. The helper may use its
    // surroundings by reference because it runs only inside this function, but the click listener
    // outlives it and so captures the handle and the music flag by value.
    auto makeSwitch = [&](const std::string& caption, bool music, float y) {
        ui.Label(caption + "Label", *window, kCenter, {-150.0f, y}, {300.0f, 80.0f}, caption, 44.0f);
        bf::Button* b = ui.Button(std::string("OnControlSoundClick_") + (music ? "1" : "0"), *window, kCenter,
                                  {150.0f, y}, {200.0f, 84.0f}, "ON", kGreen, [contentRef, music] {
                                      if (contentRef) contentRef->OnControlSoundClick(music);
                                  });
        // The order is the meaning: place 0 is the off look and place 1 the on look, for music and
        // sound alike. The radius of 42 is half the button's height of 84, which gives fully round
        // ends.
        std::vector<bf::UiSprite> sprites = {bf::UiSprite::Rounded(42.0f, "switch_off"),
                                             bf::UiSprite::Rounded(42.0f, "switch_on")};
        sprites[0].fillColor = Color::Hex(0x6a707a);
        sprites[1].fillColor = kGreen;
        for (auto& sprite : sprites) {
            sprite.outlineWidth = 3.0f;
            sprite.outlineColor = Color(0, 0, 0, 0.35f);
        }
        auto* image = b->gameObject().GetComponent<bf::Image>();
        // The image's colour tints the sprite it shows. The button was created green, so without
        // white here the grey off look would come out green as well.
        image->color = Color::White();
        if (music) {
            content->musicButton = image;
            content->musicSprites = sprites;
        } else {
            content->soundButton = image;
            content->soundSprites = sprites;
        }
    };
    makeSwitch("Music", true, 60.0f);
    makeSwitch("Sound", false, -60.0f);
    ui.Button("OnCloseSettingClick", *window, kTopRight, {-90.0f, -60.0f}, {130.0f, 80.0f}, "Close", kRed,
              [contentRef] {
                  if (contentRef) contentRef->OnCloseSettingClick();
              });
    content->popupSetting = popup;
    content->settingWindow = window;

    // The dimming layer over home while another panel covers it.
    GameObject* mask = ui.Stretch("myMask", *home);
    // Created after everything else in this function, so it dims all of it. Build later adds more
    // to the home screen and then moves the settings pop-up to the end, so the pop-up comes to lie
    // over this layer.
    ui.Fill(*mask, bf::UiSprite::Rect(), Color(0, 0, 0, 0.5f));
    content->myMask = mask;
}

// ---- blacksmith ----------------------------------------------------------------------------------------------

bf::UiSprite FrameSprite(const std::string& name, Color fill, Color rim) {
    // Fill and rim are part of the sprite, so the images that show such a frame are given plain
    // white; another image colour would tint both.
    bf::UiSprite s = bf::UiSprite::Rounded(28.0f, name);
    s.fillColor = fill;
    s.outlineWidth = 10.0f;
    s.outlineColor = rim;
    return s;
}

// Frames of the selected troop by its class level: bronze, silver, gold.
std::vector<bf::UiSprite> TroopFrames() {
    // Callers pick frames by position, so the order must stay. The blacksmith and the mega tab
    // start with place 0, and the comparison dialog takes 0 as its base frame, 1 for the next look
    // and 2 as its gold frame. Each call builds a new list, so a caller may change its copy
    // freely.
    return {FrameSprite("frame_bronze", Color::Hex(0x4a3a30), Color::Hex(0xb07a48)),
            FrameSprite("frame_silver", Color::Hex(0x3e4652), Color::Hex(0xc8d2dc)),
            FrameSprite("frame_gold", Color::Hex(0x4e4020), Color::Hex(0xf0c840))};
}

// Builds one stat row of a troop and hands its widgets to an UpgradeComp, which runs the row from
// then on. The index sets nothing but the height: row 0 is centred 70 below the top of the list
// and each further one 128 lower, so row 4 sits at 582 and ends at 640. The list is 700 high, so a
// sixth row, centred at 710, would hang out of it.
void BuildRow(MenuWidgets& ui, GameObject& rows, CharacterClass c, const UpgradeRowConfig& config, int index) {
    const std::string statName(ToString(config.impactStat));
    GameObject* row = ui.Box(statName, rows, kTop, {0.0f, -70.0f - 128.0f * index}, {1000.0f, 116.0f}, kPanelLight);
    auto* comp = row->AddComponent<UpgradeComp>();
    // The values are copied into the component because the MenuConfig they come from is a local of
    // Build and is gone once the menu stands; the component must not keep a pointer to its row.
    comp->characterClass = c;
    comp->impactStat = config.impactStat;
    comp->impactAmount = config.impactAmount;
    comp->addWaitingTime = config.addWaitingTime;
    comp->isFree = config.isFree;

    bf::Text* stat = ui.Label("statText", *row, kLeft, {250.0f, 22.0f}, {460.0f, 50.0f}, "", 34.0f, kText, true);
    stat->align = bf::TextAlign::Left;
    comp->statText = stat;
    bf::Text* value = ui.Label("statValueText", *row, kLeft, {250.0f, -26.0f}, {460.0f, 44.0f}, "", 30.0f, kMuted);
    value->align = bf::TextAlign::Left;
    comp->statValueText = value;
    ui.Label("LevelCaption", *row, kCenter, {120.0f, 22.0f}, {140.0f, 40.0f}, "Level", 26.0f, kMuted);
    comp->levelText = ui.Label("levelText", *row, kCenter, {120.0f, -22.0f}, {140.0f, 50.0f}, "0", 40.0f, kText, true);

    bf::Ref<UpgradeComp> ref(comp);
    bf::Button* up =
        ui.Button("UpgradeOnClick", *row, {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 92.0f}, "", kGreen, [ref] {
            if (ref) ref->UpgradeOnClick();
        });
    // The price button shows a coin and a cost text of its own, so the empty stock label is
    // switched off here, and the skip button below is treated the same way.
    up->gameObject().transform().Find("Label")->gameObject().SetActive(false);
    ui.CurrencyIcon(up->gameObject(), kLeft, {44.0f, 0.0f}, true, 46.0f);
    bf::Text* cost =
        ui.Label("costText", up->gameObject(), kCenter, {30.0f, 0.0f}, {200.0f, 80.0f}, "", 40.0f, kText, true);
    cost->shadowOffset = {2.0f, 2.0f};
    comp->costText = cost;
    comp->priceColor = kText;
    comp->upgradeButton = up;

    // Has the same anchor, offset and size as the price button and lies over it, so just one of
    // the two should be switched on at a time. The row starts with the price, as the skip button
    // is switched off once its parts are built.
    bf::Button* skip =
        ui.Button("SkipUpgradeOnClick", *row, {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 92.0f}, "", kBlue, [ref] {
            if (ref) ref->SkipUpgradeOnClick();
        });
    skip->gameObject().transform().Find("Label")->gameObject().SetActive(false);
    ui.Icon("video", skip->gameObject(), {1.0f, 0.5f}, {-40.0f, 0.0f}, 50.0f);
    ui.Label("SkipCaption", skip->gameObject(), kCenter, {10.0f, 0.0f}, {140.0f, 80.0f}, "Skip", 36.0f, kText, true);
    GameObject* countdown = ui.Box("countdownContainer", skip->gameObject(), kLeft, {50.0f, 0.0f}, {96.0f, 70.0f},
                                   Color(0, 0, 0, 0.35f), 14.0f);
    comp->countdownText =
        ui.Label("countdownText", *countdown, kCenter, {0, 0}, {90, 70}, "", 34.0f, Color::Hex(0xffe08a), true);
    // Minutes and hours take more room than seconds: the count shrinks to stay in its box.
    comp->countdownText->bestFit = true;
    comp->countdownText->minSize = 18.0f;
    comp->countdownText->maxSize = 34.0f;
    comp->countdownContainer = countdown;
    TagBonusGemBuilder::Build(ui, skip->gameObject(), TagBonusGemBuilder::Place::TopRight, 0.8f);
    comp->skipButton = skip;
    skip->gameObject().SetActive(false);

    // The cover is created last and lies over the whole row. It is partly transparent, so the stat
    // can still be read dimly, while the opaque box on it stands exactly where the two buttons are
    // and hides the price behind the rank that opens the stat.
    GameObject* lock = ui.Stretch("lockImage", *row);
    ui.Fill(*lock, bf::UiSprite::Rounded(20.0f, "lock"), Color(0.05f, 0.06f, 0.08f, 0.72f));
    GameObject* lockBox =
        ui.Box("LockBox", *lock, {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 92.0f}, Color::Hex(0x181c24), 18.0f);
    ui.Icon("lock", *lockBox, kLeft, {50.0f, 0.0f}, 54.0f);
    ui.Label("LockText", *lockBox, kCenter, {30.0f, 0.0f}, {200.0f, 80.0f},
             "Rank " + std::to_string(UpgradeComp::UnlockRank(config.impactStat)), 36.0f, kMuted, true);
    lock->SetActive(false);
    comp->lockImage = lock;
}

// Builds the upgrade screen and fills the fields of UpgradeSoldierUI, which switches between its
// parts. The troop tabs on the left, the troop panels and the screen's own handlers are tied
// together by the troop number that UpgradeSoldierUI::PanelClass turns into a class, so loops and
// tables here must keep to that numbering. The troop panels share one area, and so do the stat
// rows and the mega box.
void BuildBlacksmith(MenuWidgets& ui, GameObject& canvas, MainMenu& menu, const MenuConfig& config) {
    GameObject* panel = ui.Stretch("upgradePanel", canvas);
    ui.Fill(*panel, bf::UiSprite::Gradient(Color::Hex(0x3a2e28), Color::Hex(0x1e1814)), Color::White(), true);
    menu.upgradePanel = panel;
    // Switched off before the screen component is added. The panel so stays closed when Build
    // switches the canvas on, and UpgradeSoldierUI wakes up no earlier than the first opening,
    // with its fields set.
    panel->SetActive(false);
    auto* screen = panel->AddComponent<UpgradeSoldierUI>();
    bf::Ref<UpgradeSoldierUI> s(screen);

    bf::Text* title = ui.Label("Title", *panel, kTopLeft, {230.0f, -70.0f}, {400.0f, 90.0f}, "Blacksmith", 58.0f,
                               Color::Hex(0xf2d27a), true);
    title->outlineWidth = 3.0f;
    title->outlineColor = kInk;
    screen->levelText = ui.Label("levelText", *panel, kTopLeft, {230.0f, -130.0f}, {400.0f, 50.0f}, "", 32.0f, kMuted);
    screen->goldText = ui.CurrencyPill("goldText", *panel, kTopRight, {-620.0f, -70.0f}, true);
    screen->diamondText = ui.CurrencyPill("diamondText", *panel, kTopRight, {-350.0f, -70.0f}, false);
    ui.Button("CloseOnClick", *panel, kTopRight, {-100.0f, -70.0f}, {130.0f, 80.0f}, "Close", kRed, [s] {
        if (s) s->CloseOnClick();
    });

    // Tabs over the stat rows, below the ad banner's place at the top centre.
    GameObject* tabs = ui.Node("Tabs", *panel, kTopRight, {-560.0f, -165.0f}, {560.0f, 90.0f});
    // The group makes the two tabs exclude each other: switching one on switches the other off,
    // and the listeners of both are told. That is why the handlers below take the new state and
    // are not plain clicks.
    auto* group = tabs->AddComponent<bf::ToggleGroup>();
    auto makeTab = [&](const std::string& name, const std::string& caption, float x, bool mega) {
        GameObject* tab = ui.Box(name, *tabs, kCenter, {x, 0.0f}, {260.0f, 84.0f}, kPanel, 18.0f);
        tab->GetComponent<bf::Image>()->raycastTarget = true;
        auto* toggle = tab->AddComponent<bf::Toggle>();
        toggle->group = group;
        // The gold layer is the toggle's graphic and so shows just while the tab is on. It has to
        // be created before the label, or it would cover the caption.
        GameObject* on = ui.Stretch("On", *tab);
        ui.Fill(*on, bf::UiSprite::Rounded(18.0f), Color::Hex(0xc08a20));
        toggle->graphic = on->GetComponent<bf::Image>();
        ui.Label("Label", *tab, kCenter, {0, 0}, {240, 80}, caption, 38.0f, kText, true);
        toggle->onValueChanged.AddListener([s, mega](bool isOn) {
            if (!s) return;
            // A change of tab raises two events, one for the tab that goes on and one for the tab
            // that goes off. Limiting the sound to the first gives a single click, while the state
            // goes to the screen in both cases.
            if (isOn) GameSound::Play("ui_click");
            if (mega) {
                s->TabMegaOnClick(isOn);
            } else {
                s->TabUpgradeOnClick(isOn);
            }
        });
        return tab;
    };
    GameObject* upgradeTab = makeTab("TabUpgradeOnClick", "Upgrades", -135.0f, false);
    GameObject* megaTab = makeTab("TabMegaOnClick", "Mega", 135.0f, true);
    screen->upgradeToggle = upgradeTab->GetComponent<bf::Toggle>();
    screen->megaToggle = megaTab->GetComponent<bf::Toggle>();
    // Sets the starting tab without calling the listener. A notifying call would play the click
    // sound and run TabUpgradeOnClick here, while the frame, the troop panels and the mega box
    // don't exist yet.
    screen->upgradeToggle->SetIsOnWithoutNotify(true);
    GameObject* megaLock = ui.Icon("lock", *megaTab, {1.0f, 0.5f}, {-32.0f, 0.0f}, 44.0f);
    megaLock->name = "lockMega";
    screen->lockMega = megaLock;

    // The selected troop's frame, behind the troop panels' figures.
    screen->frameSprites = TroopFrames();
    GameObject* frame = ui.Node("frame", *panel, kLeft, {570.0f, -40.0f}, {440.0f, 640.0f});
    screen->frame = ui.Fill(*frame, screen->frameSprites[0], Color::White());

    // Troop buttons on the left.
    using Op = void (UpgradeSoldierUI::*)();
    // Entry i must be the handler for the class that PanelClass(i) returns, and the names below
    // follow the same order. If they drift apart, a tab shows one troop's figure and name and
    // opens another one.
    const Op ops[UpgradeSoldierUI::TROOP_COUNT] = {
        &UpgradeSoldierUI::MinerOnClick, &UpgradeSoldierUI::SwordOnClick,  &UpgradeSoldierUI::ArcherOnClick,
        &UpgradeSoldierUI::SpearOnClick, &UpgradeSoldierUI::WizardOnClick, &UpgradeSoldierUI::ArcherTowerOnClick,
        &UpgradeSoldierUI::GiantOnClick};
    const char* opNames[UpgradeSoldierUI::TROOP_COUNT] = {"MinerOnClick", "SwordOnClick",  "ArcherOnClick",
                                                          "SpearOnClick", "WizardOnClick", "ArcherTowerOnClick",
                                                          "GiantOnClick"};
    for (int i = 0; i < UpgradeSoldierUI::TROOP_COUNT; ++i) {
        const CharacterClass c = UpgradeSoldierUI::PanelClass(i);
        const Op op = ops[i];
        // Tabs 106 high at a step of 118 leave 12 pixels between them. The first is centred 230
        // below the panel's top and the seventh at 938, ending at 991; one more would end at 1109.
        GameObject* b =
            ui.Box(opNames[i], *panel, kTopLeft, {175.0f, -230.0f - 118.0f * i}, {290.0f, 106.0f}, kPanel, 16.0f);
        b->GetComponent<bf::Image>()->raycastTarget = true;
        auto* button = b->AddComponent<bf::Button>();
        // The listener copies this tab's member pointer, so one piece of code serves all the tabs.
        // The handle is dereferenced first and the member pointer applied to the result, which is
        // why the brackets are needed.
        button->onClick.AddListener([s, op] {
            GameSound::Play("ui_click");
            if (s) ((*s).*op)();
        });
        // The figure's two selection effects stay empty here: the tab's own look tells the chosen troop.
        auto* effects = ui.Stretch("Effects", *b);
        // The container gets three children, and the two empty ones keep "Upgraded" at place 2.
        // Dropping them would move it to place 0 for code that goes by position.
        for (int e = 0; e < 3; ++e) {
            GameObject* fx = ui.Stretch(e < 2 ? "Selected_" + std::to_string(e) : "Upgraded", *effects);
            if (e < 2) continue;
            ui.Fill(*fx, bf::UiSprite::Rounded(16.0f), Color::Hex(0x6cd05a, 0.4f));
            fx->SetActive(false);
        }
        // Lifted and a little smaller than the tab's height, so feet and tower stay inside the tab's rim.
        bf::SkeletonGraphic* figure = ui.Figure("figure", *b, kLeft, {55.0f, 8.0f}, {90.0f, 84.0f}, RigOf(c),
                                                PlayerSkin(c), FigureScale(c, 40.0f));
        bf::Text* name =
            ui.Label("Name", *b, kLeft, {170.0f, 0.0f}, {160.0f, 60.0f}, ClassTitle(c), 30.0f, kText, true);
        name->bestFit = true;
        name->maxSize = 30.0f;
        // The tab's marker, under the lock's cover.
        GameObject* mark = ui.Icon("next", *b, {1.0f, 0.5f}, {-20.0f, 0.0f}, 28.0f);
        mark->name = "icon";
        GameObject* lock = ui.Stretch("lockImage", *b);
        ui.Fill(*lock, bf::UiSprite::Rounded(16.0f), Color(0.07f, 0.08f, 0.1f, 1.0f));  // hides the name under it
        // Levels are stored from zero and shown from one. If the condition is 4, the cover and the
        // refusal message say level 5 while CharacterUI gets the plain 4; the addition belongs to
        // the texts alone.
        const int unlockLevel = MainModel::troopUnlockManager.GetCondidtion(c);
        ui.Icon("lock", *lock, kLeft, {55.0f, 0.0f}, 54.0f);
        ui.Label("LockText", *lock, kLeft, {190.0f, 0.0f}, {190, 60}, "Level " + std::to_string(unlockLevel + 1), 30.0f,
                 kMuted, true);
        // The tab's looks: lit with a gold rim and a gold arrow while its troop is the one shown.
        auto* tab = b->AddComponent<TroopSelectionItem>();
        tab->characterClass = c;
        auto tabSprite = [](const char* spriteName, Color fill, float rim, Color rimColor) {
            bf::UiSprite sprite = bf::UiSprite::Rounded(16.0f, spriteName);
            sprite.fillColor = fill;
            sprite.outlineWidth = rim;
            sprite.outlineColor = rimColor;
            return sprite;
        };
        tab->tabOnSprite = tabSprite("tab_on", Color::Hex(0x4a5878), 5.0f, kGold);
        tab->tabOffSprite = tabSprite("tab_off", kPanel, 2.0f, Color(0, 0, 0, 0.35f));
        tab->tabLockSprite = tabSprite("tab_lock", kInk, 2.0f, Color(0, 0, 0, 0.35f));
        tab->iconOnSprite = {"next", kGold};
        tab->iconOffSprite = {"next", Color(1.0f, 1.0f, 1.0f, 0.25f)};
        tab->iconLockSprite = {"lock", kMuted};
        // ui.Box put the panel colour into the image. The three tab sprites bring their own fill
        // and rim, so the image goes back to white, or the lit tab would be drawn darkened.
        b->GetComponent<bf::Image>()->color = Color::White();
        tab->icon = mark->GetComponent<VectorIcon>();
        tab->bg = b->GetComponent<bf::Image>();
        tab->lockImage = lock;
        // Two components share this tab: TroopSelectionItem holds the looks of background and
        // marker, CharacterUI the figure, the button and the level that opens the troop. Both are
        // given the same lock cover, so a change to how one of them switches it has to be checked
        // against the other.
        auto* character = b->AddComponent<CharacterUI>();
        character->characterClass = c;
        character->figure = figure;
        character->lockImage = lock;
        character->button = button;
        character->levelToUnlock = unlockLevel;
        // A locked tab says when it opens.
        bf::Ref<GameObject> tabObject(b);
        button->onRefused.AddListener([tabObject, unlockLevel] {
            GameSound::Play("ui_click");
            Refusal::Tell(Refusal::UnlocksAtLevel(unlockLevel + 1), tabObject.Get());
        });
        character->effectContainer = effects;
        character->currentLevel = PlayerPrefController::GetCharacterClassLevel(c, true);
    }

    // The seven troop panels: the figure in the frame and the rows on the right.
    for (int i = 0; i < UpgradeSoldierUI::TROOP_COUNT; ++i) {
        const CharacterClass c = UpgradeSoldierUI::PanelClass(i);
        GameObject* troop = ui.Stretch("allTroop_" + std::to_string(i), *panel);
        auto* item = troop->AddComponent<UpgradeItem>();
        item->characterClass = c;
        bf::Text* name =
            ui.Label("TroopName", *troop, kLeft, {570.0f, 330.0f}, {420.0f, 60.0f}, ClassTitle(c), 44.0f, kText, true);
        name->outlineWidth = 3.0f;
        name->outlineColor = kInk;
        item->figure = ui.Figure("figure", *troop, kLeft, {570.0f, -80.0f}, {400.0f, 460.0f}, RigOf(c), PlayerSkin(c),
                                 FigureScale(c, 180.0f));
        // Both effects are created after the figure, so their glow lies over it, and both wait
        // switched off in the frame's area. The mega one is larger, 520 against 420, and gets its
        // own duration; the other keeps the default of UiEffect.
        GameObject* upFx = ui.Node("upgradeEff", *troop, kLeft, {570.0f, -40.0f}, {420.0f, 420.0f});
        ui.Fill(*upFx, bf::UiSprite::Circle(), Color::Hex(0xffe070, 0.6f));
        upFx->AddComponent<UiEffect>();
        upFx->SetActive(false);
        item->upgradeEff = upFx->GetComponent<UiEffect>();
        GameObject* megaFx = ui.Node("megaEff", *troop, kLeft, {570.0f, -40.0f}, {520.0f, 520.0f});
        ui.Fill(*megaFx, bf::UiSprite::Circle(), Color::Hex(0x80e0ff, 0.7f));
        auto* megaEffect = megaFx->AddComponent<UiEffect>();
        megaEffect->duration = 1.5f;
        megaFx->SetActive(false);
        item->megaEff = megaEffect;

        GameObject* rows = ui.Node("upgradeCompObject", *troop, kTopRight, {-560.0f, -225.0f}, {1020.0f, 700.0f});
        // With the pivot at the top, the offset of -225 is the list's upper edge and the rows hang
        // down from it. The mega box covers the same area with a centred pivot: its middle at -575
        // less half of 700 also gives -225. Moving one means moving the other.
        bf::RectTransform::Of(*rows).pivot = {0.5f, 1.0f};
        item->upgradeCompObject = rows;
        // A troop that has no entry in the table gets a panel with its figure and name but without
        // rows.
        if (const TroopUpgradeConfig* t = config.Find(c)) {
            for (std::size_t r = 0; r < t->rows.size(); ++r) BuildRow(ui, *rows, c, t->rows[r], static_cast<int>(r));
        }
        troop->SetActive(false);
        // Pushed in the order of the loop, so place i in this list is the troop of tab i. All the
        // panels start switched off because they lie on the same spot; two at once would draw
        // their figures and rows over each other.
        screen->allTroop.push_back(item);
    }

    // The mega tab over the rows.
    GameObject* mega = ui.Box("megaObject", *panel, kTopRight, {-560.0f, -575.0f}, {1020.0f, 700.0f}, kPanel, 24.0f);
    mega->GetComponent<bf::Image>()->raycastTarget = true;
    auto* megaUpgrade = mega->AddComponent<MegaUpgrade>();
    // The comparison dialog has a list of the same six rigs in another order, so neither can be
    // pasted over the other without checking how its component counts. The archer tower is in
    // neither list.
    megaUpgrade->assets = {"unit_miner", "unit_sword", "unit_archer", "unit_spear", "unit_wizard", "unit_giant"};
    megaUpgrade->frameSprites = TroopFrames();
    megaUpgrade->previewScale = 150.0f;
    // The scale takes the same reduction as elsewhere, 150 times 0.8, which is 120, and travels as
    // a value of its own because the preview figure is shared by all classes.
    megaUpgrade->giantPreviewScale = FigureScale(CharacterClass::Giant, 150.0f);
    GameObject* megaFrame = ui.Node("frame", *mega, kLeft, {200.0f, 0.0f}, {340.0f, 560.0f});
    megaUpgrade->frame = ui.Fill(*megaFrame, megaUpgrade->frameSprites[0], Color::White());
    ui.Label("NextLook", *megaFrame, kTop, {0.0f, -40.0f}, {320.0f, 50.0f}, "Next look", 34.0f, kText, true);
    GameObject* preview = ui.Node("newSkinGraphic", *megaFrame, kCenter, {0.0f, -60.0f}, {300.0f, 360.0f});
    auto* previewFigure = preview->AddComponent<bf::SkeletonGraphic>();
    previewFigure->raycastTarget = false;
    megaUpgrade->newSkinGraphic = previewFigure;
    const char* statNames[4] = {"HP", "Damage", "Attack Speed", "Move Speed"};
    for (int i = 0; i < 4; ++i) {
        // The rows are centred 70, 170, 270 and 370 below the top, and the last one ends at 413.
        // The Compare button that Build adds later covers 465 to 535 and the Upgrade button 555 to
        // 665, so a fifth row, from 427 to 513, would run into Compare.
        GameObject* row = ui.Box("MegaStat_" + std::to_string(i), *mega, kTop, {210.0f, -70.0f - 100.0f * i},
                                 {560.0f, 86.0f}, kPanelLight, 14.0f);
        // The stat at the left, its gain at the right; a long value shrinks rather than run into the other.
        bf::Text* l =
            ui.Label(MegaStatTextUI::LEFT_TEXT, *row, kLeft, {175.0f, 0.0f}, {320.0f, 70.0f}, "", 32.0f, kText, true);
        l->align = bf::TextAlign::Left;
        bf::Text* r = ui.Label(MegaStatTextUI::RIGHT_TEXT, *row, {1.0f, 0.5f}, {-115.0f, 0.0f}, {200.0f, 70.0f}, "",
                               32.0f, kMuted, true);
        r->align = bf::TextAlign::Right;
        for (bf::Text* t : {l, r}) {
            t->bestFit = true;
            t->maxSize = 32.0f;
            t->minSize = 22.0f;
        }
        // The component is handed the stat's name but no pointers to the two texts. They carry the
        // child names that MegaStatTextUI defines, so they should go on using its constants and
        // stay direct children of the row.
        auto* statRow = row->AddComponent<MegaStatTextUI>();
        statRow->statName = statNames[i];
        megaUpgrade->megaStatTextUIs.push_back(statRow);
    }
    bf::Ref<MegaUpgrade> mu(megaUpgrade);
    bf::Button* buy =
        ui.Button("OnMegaUpgradeClick", *mega, kBottom, {210.0f, 90.0f}, {420.0f, 110.0f}, "", kGreen, [mu] {
            if (mu) mu->OnMegaUpgradeClick();
        });
    buy->gameObject().transform().Find("Label")->gameObject().SetActive(false);
    ui.Label("Caption", buy->gameObject(), kLeft, {110.0f, 0.0f}, {200.0f, 80.0f}, "Upgrade", 38.0f, kText, true);
    ui.CurrencyIcon(buy->gameObject(), {1.0f, 0.5f}, {-150.0f, 0.0f}, false, 40.0f);
    megaUpgrade->costText =
        ui.Label("costText", buy->gameObject(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {110.0f, 80.0f}, "", 38.0f, kText, true);
    megaUpgrade->upgradeButton = buy;
    megaUpgrade->priceColor = kText;
    // Unaffordable, the button looks off but still answers with what is missing.
    buy->onRefused.AddListener([mu] {
        // An accepted click and a refused one end in the same method, so OnMegaUpgradeClick can't
        // take a call as proof that the player is able to pay and has to check for itself.
        if (mu) mu->OnMegaUpgradeClick();
    });

    // Starts switched off to agree with the Upgrades tab, which was set on above without an event;
    // the box would otherwise cover the stat rows.
    mega->SetActive(false);
    screen->megaObject = mega;

    ui.Button("PlayOnClick", *panel, kBottomRight, {-190.0f, 80.0f}, {320.0f, 110.0f}, "Play", Color::Hex(0xd0602a),
              [s] {
                  if (s) s->PlayOnClick();
              });
}

// ---- the other panels ----------------------------------------------------------------------------------------

GameObject* PlaceholderPanel(MenuWidgets& ui, GameObject& canvas, MainMenu& menu, const std::string& name,
                             const std::string& title, const std::string& line) {
    // Makes a closed panel: a dimmed background and a window with title, one wrapped line and a
    // Back button. BuildZombieMenu extends the result and finds "Window" and "OnBackButtonClick"
    // by name, so these names are part of what this function promises.
    GameObject* panel = ui.Stretch(name, canvas);
    ui.Fill(*panel, bf::UiSprite::Rect(), Color(0, 0, 0, 0.6f), true);
    GameObject* window = ui.Box("Window", *panel, kCenter, {0, 0}, {900.0f, 520.0f}, kPanel, 28.0f);
    ui.Label("Title", *window, kTop, {0.0f, -80.0f}, {800.0f, 90.0f}, title, 60.0f, Color::Hex(0xf2d27a), true);
    bf::Text* text = ui.Label("Text", *window, kCenter, {0.0f, 10.0f}, {760.0f, 160.0f}, line, 36.0f, kMuted);
    text->wrap = true;
    bf::Ref<MainMenu> m(&menu);
    ui.Button("OnBackButtonClick", *window, kBottom, {0.0f, 80.0f}, {280.0f, 96.0f}, "Back", kBlue, [m] {
        if (m) m->OnBackButtonClick();
    });
    panel->SetActive(false);
    return panel;
}

// Builds a card for each mode in the table. The zombie card goes to x 330 and any other to -330,
// which leaves 100 pixels between two cards 560 wide; a third mode would land on top of the
// campaign card and needs a new layout. The levels are read once, so the texts show the progress
// at the time of building.
GameObject* BuildModeSelection(MenuWidgets& ui, GameObject& canvas, MainMenu& menu, const MenuConfig& config) {
    GameObject* panel = ui.Stretch("modeSelection", canvas);
    ui.Fill(*panel, bf::UiSprite::Gradient(Color::Hex(0x1e2a40), Color::Hex(0x101622)), Color::White(), true);
    // Title and cards stand below the ad banner's place at the top centre.
    ui.Label("Title", *panel, kTop, {0.0f, -185.0f}, {1200.0f, 100.0f}, "Choose your war", 76.0f, Color::Hex(0xf2d27a),
             true);
    const int level = PlayerPrefController::GetLevel();
    for (const ModeCardConfig& card : config.modes) {
        const bool zombie = card.mode == PlayMode::Zombie;
        const int index = static_cast<int>(card.mode);
        GameObject* frame =
            ui.Box("SelectOnClick_" + std::to_string(index), *panel, kCenter, {zombie ? 330.0f : -330.0f, -75.0f},
                   {560.0f, 660.0f}, zombie ? Color::Hex(0x4a3a5e) : Color::Hex(0x2f5a8a), 30.0f);
        auto* image = frame->GetComponent<bf::Image>();
        image->raycastTarget = true;
        // The card's colour lives in its picture: the card itself is drawn opaque white when shown.
        image->sprite.fillColor = image->color;
        image->color = Color::White();
        image->sprite.outlineWidth = 6.0f;
        image->sprite.outlineColor = Color(0, 0, 0, 0.4f);
        auto* button = frame->AddComponent<bf::Button>();
        auto* mode = frame->AddComponent<ModeSelection>();
        mode->mode = card.mode;
        mode->levelUnlock = card.levelUnlock;
        mode->modeFrame = image;
        mode->selectButton = button;
        bf::Ref<ModeSelection> ref(mode);
        button->onClick.AddListener([ref] {
            GameSound::Play("ui_click");
            if (ref) ref->SelectOnClick();
        });
        GameObject* iconBack = ui.Node("modeIcon", *frame, kCenter, {0.0f, 70.0f}, {360.0f, 360.0f});
        bf::UiSprite iconSprite = bf::UiSprite::Circle(zombie ? "mode_zombie" : "mode_normal");
        iconSprite.fillColor = zombie ? Color::Hex(0x5a7a3a) : Color::Hex(0x6aa0d8);
        iconSprite.outlineWidth = 6.0f;
        iconSprite.outlineColor = Color(0, 0, 0, 0.35f);
        mode->modeIcon = ui.Fill(*iconBack, iconSprite, Color::White());
        bf::SkeletonGraphic* icon =
            ui.Figure("Figure", *iconBack, kCenter, {0.0f, 0.0f}, {300.0f, 320.0f}, zombie ? "zombie_normal" : "unit_sword",
                      zombie ? "1" : PlayerSkin(CharacterClass::Sword), 130.0f);
        bf::RectTransform::Of(icon->gameObject()).anchoredPosition = {0.0f, -20.0f};
        mode->modeNameText = ui.Label("modeNameText", *frame, kBottom, {0.0f, 170.0f}, {520.0f, 80.0f},
                                      zombie ? "Zombie Survival" : "Campaign", 52.0f, kText, true);
        ui.Label("Detail", *frame, kBottom, {0.0f, 95.0f}, {520.0f, 60.0f},
                 zombie ? "Day " + std::to_string(MainModel::zombieLevel + 1) : "Level " + std::to_string(level + 1),
                 38.0f, kMuted);
        // Created after the card's other parts, so it darkens all of them when shown. The unlock
        // level counts from zero like the stored one: a value of 9 is written as level 10, while
        // ModeSelection keeps the plain number.
        GameObject* lock = ui.Stretch("lockImage", *frame);
        ui.Fill(*lock, bf::UiSprite::Rounded(30.0f), Color(0.02f, 0.02f, 0.04f, 0.72f));
        ui.Icon("lock", *lock, kCenter, {0.0f, 60.0f}, 120.0f);
        ui.Label("LockText", *lock, kCenter, {0.0f, -50.0f}, {520, 80}, "Level " + std::to_string(card.levelUnlock + 1),
                 48.0f, kMuted, true);
        mode->lockImage = lock;
    }
    bf::Ref<MainMenu> m(&menu);
    ui.Button("ShowPanel_0", *panel, kTopLeft, {170.0f, -70.0f}, {240.0f, 90.0f}, "Back", kBlue, [m] {
        if (m) m->ShowPanel(MainMenu::PANEL_HOME);
    });
    panel->SetActive(false);
    return panel;
}

// Takes the placeholder panel and turns it into the zombie menu: it regroups the window, adds the
// statistics and the standing, and gives the Back button a new target. ZombieMainManager sits on
// the panel itself and not on the content, so hiding the content leaves the manager running.
GameObject* BuildZombieMenu(MenuWidgets& ui, GameObject& canvas, MainMenu& menu) {
    GameObject* panel = PlaceholderPanel(ui, canvas, menu, "zombiePanel", "Zombie Survival",
                                         "Hold the fence against the waves, one day at a time.");
    // Everything but the moon bar is the panel's content, hidden while the moon crosses its bar.
    GameObject* content = ui.Stretch("mainZombie", *panel);
    GameObject* window = &panel->transform().Find("Window")->gameObject();
    // The window moves below the content node, so hiding that one node hides the window as well.
    // Passing false keeps its local placement; as the content fills the same area as the panel,
    // the window stays where it was. From here on it is no longer a direct child of the panel.
    window->transform().SetParent(&content->transform(), false);
    ui.Label("Day", *window, kCenter, {0.0f, -70.0f}, {600.0f, 60.0f},
             "Day " + std::to_string(MainModel::zombieLevel + 1), 40.0f, kText, true);
    // The night's statistics and standing, filled each time the panel opens.
    auto* manager = panel->AddComponent<ZombieMainManager>();
    GameObject* stats = ui.Box("stats", *content, kCenter, {0.0f, -345.0f}, {900.0f, 120.0f}, kPanel, 28.0f);
    manager->mainZombie = content;
    manager->zombieKilledText = ui.Label("zombieKilledText", *stats, kTop, {0.0f, -25.0f}, {900.0f, 50.0f}, "", 34.0f);
    manager->zombieBestScoreText =
        ui.Label("zombieBestScoreText", *stats, kBottom, {0.0f, 25.0f}, {900.0f, 50.0f}, "", 34.0f, kGold, true);
    GameObject* moonBar = ui.Box("fakeLoading", *panel, kCenter, {0.0f, -445.0f}, {640.0f, 40.0f},
                                 Color(0.05f, 0.06f, 0.1f, 0.7f), 20.0f);
    // The bar is 640 wide and ends 320 left of its centre, so the moon begins 180 pixels outside
    // its left end.
    GameObject* moon = ui.Node("moonProcess", *moonBar, kCenter, {-500.0f, 0.0f}, {56.0f, 56.0f});
    ui.Fill(*moon, bf::UiSprite::Circle(), Color::Hex(0xe9ecd8));
    manager->fakeLoading = moonBar;
    // Rain over the night panel once it has loaded.
    GameObject* rain = ui.Stretch("rainEff", *panel);
    // A child of the panel and not of the content, so it stays when the content is hidden. It lies
    // over the buttons but lets the pointer through, as MenuRain::HitTest returns false. The drops
    // are scattered over the rectangle in Start, so the object waits switched off until the panel
    // is shown.
    rain->AddComponent<MenuRain>();
    rain->SetActive(false);
    manager->rainEff = rain;
    manager->moonProcess = moon;
    // The player's standing, under the title.
    GameObject* top = ui.Node("FakeTopDisplay", *window, kTop, {0.0f, -150.0f}, {600.0f, 70.0f});
    top->AddComponent<FakeTopDisplay>()->displayText =
        ui.Label("displayText", *top, kCenter, {0.0f, 0.0f}, {600.0f, 70.0f}, "", 28.0f, kMuted);
    // The back button goes to the mode cards; Play starts the day.
    if (bf::Transform* back = window->transform().Find("OnBackButtonClick")) {
        back->gameObject().name = "ShowPanel_8";
        bf::Ref<MainMenu> m(&menu);
        auto* button = back->gameObject().GetComponent<bf::Button>();
        // The placeholder's own listener has to go first, or a click would call OnBackButtonClick
        // as well as open the mode cards. The new object name carries the 8 of the slot in which
        // Build stores those cards.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([m] {
            GameSound::Play("ui_confirm");
            if (m) m->ShowPanel(MainMenu::PANEL_MODE_SELECTION);
        });
        // Back moves from the middle to make room for Play: at 280 wide the two cover -310 to -30
        // and 30 to 310, with 60 pixels between them.
        bf::RectTransform::Of(back->gameObject()).anchoredPosition = {-170.0f, 80.0f};
    }
    bf::Ref<ZombieMainManager> ref(manager);
    bf::Button* play = ui.Button("PlayOnClick", *window, kBottom, {170.0f, 80.0f}, {280.0f, 96.0f}, "Play",
                                 Color::Hex(0xd0602a), [ref] {
                                     if (ref) ref->PlayOnClick();
                                 });
    if (bf::Transform* label = play->transform().Find("Label")) {
        manager->playText = label->gameObject().GetComponent<bf::Text>();
    }
    return panel;
}

// Types without a case share the grassland's green, and RegionName gives them the matching name,
// so the two functions should gain a case together.
Color RegionColor(MapType type) {
    switch (type) {
        case MapType::Meadow:
            return Color::Hex(0xa8c85a);
        case MapType::Fog:
            return Color::Hex(0x8a929c);
        case MapType::Snow:
            return Color::Hex(0xdfeaf2);
        case MapType::Lava:
            return Color::Hex(0xc8502a);
        default:
            return Color::Hex(0x5a9a48);
    }
}

std::string RegionName(MapType type) {
    switch (type) {
        case MapType::Meadow:
            return "Meadow";
        case MapType::Fog:
            return "Fog";
        case MapType::Snow:
            return "Snow";
        case MapType::Lava:
            return "Lava";
        default:
            return "Grassland";
    }
}

// Derives the icon's name from the text shown to the player: "Snow" becomes "place_snow" and the
// default "place_grassland". Rewording or translating RegionName would therefore also change which
// icon is asked for.
std::string PlaceIcon(MapType type) {
    std::string name = RegionName(type);
    // tolower is defined for the values of unsigned char and for EOF; a plain char may be
    // negative, hence the cast before the call and the one back after it.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "place_" + name;
}

// Builds the campaign map. The title, the highlighted region and the cleared marks are worked out
// once from the stored level, while SagaMap gets what moves: the flag with a target point for each
// region, and the clouds.
GameObject* BuildLevelMap(MenuWidgets& ui, GameObject& canvas) {
    GameObject* panel = ui.Stretch("sagaMap", canvas);
    ui.Fill(*panel, bf::UiSprite::Gradient(Color::Hex(0x2a6aa0), Color::Hex(0x1a4070)), Color::White(), true);
    auto* map = panel->AddComponent<SagaMap>();
    const int level = PlayerPrefController::GetLevel();
    const int current = MainModel::mapConfigManager.GetMapIndexByLevel(level);
    // Below the ad banner's place at the top centre.
    bf::Text* title = ui.Label("Title", *panel, kTop, {0.0f, -180.0f}, {1400.0f, 100.0f},
                               "Level " + std::to_string(level + 1), 72.0f, Color::Hex(0xf2d27a), true);
    title->outlineWidth = 4.0f;
    title->outlineColor = kInk;
    // The regions along a winding road, left to right.
    const auto& maps = MainModel::mapConfigManager.configs;
    const float ys[] = {-120.0f, 80.0f, -100.0f, 100.0f, -80.0f};
    GameObject* road = ui.Node("Road", *panel, kCenter, {0.0f, -10.0f}, {1700.0f, 40.0f});
    ui.Fill(*road, bf::UiSprite::Rounded(20.0f), Color::Hex(0xd8c090, 0.8f));
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const MapConfig& cfg = maps[i];
        // Five regions stand at -720, -360, 0, 360 and 720, with 40 pixels between boxes 320 wide.
        // The heights repeat after five, but the x goes on growing, so a sixth region would stand
        // at 1080, beyond the road's end at 850.
        const Vec2 at{-720.0f + 360.0f * static_cast<float>(i), ys[i % 5]};
        GameObject* region =
            ui.Box("Region_" + std::to_string(i), *panel, kCenter, at, {320.0f, 300.0f}, RegionColor(cfg.type), 60.0f);
        auto* image = region->GetComponent<bf::Image>();
        image->sprite.outlineWidth = static_cast<int>(i) == current ? 8.0f : 4.0f;
        image->sprite.outlineColor = static_cast<int>(i) == current ? Color::Hex(0xf2d27a) : Color(0, 0, 0, 0.4f);
        const bool dark = cfg.type == MapType::Snow || cfg.type == MapType::Meadow;
        bf::Text* name = ui.Label("Name", *region, kTop, {0.0f, -50.0f}, {300.0f, 60.0f}, RegionName(cfg.type), 42.0f,
                                  dark ? kInk : kText, true);
        name->shadowOffset = dark ? Vec2{} : Vec2{2.0f, 2.0f};
        // The land itself: hills and trees, flowers in the wind, mist among bare trees, snowy peaks, a volcano.
        ui.Icon(PlaceIcon(cfg.type), *region, kCenter, {0.0f, 12.0f}, 110.0f);
        ui.Label("Levels", *region, kBottom, {0.0f, 80.0f}, {300.0f, 50.0f},
                 "Levels " + std::to_string(cfg.levelStart + 1) + "-" + std::to_string(cfg.levelEnd + 1), 30.0f,
                 dark ? kInk : kText);
        // The stored level is the one to be played next, so a region counts as cleared only when
        // the level has passed its last one. With levelEnd 9, labelled as level 10, a stored 9 is
        // still open and a stored 10 marks it cleared.
        const bool done = level > cfg.levelEnd;
        if (done)
            ui.Label("Done", *region, kBottom, {0.0f, 30.0f}, {300.0f, 50.0f}, "\xE2\x9C\x93 cleared", 30.0f,
                     dark ? kGreen : Color::Hex(0xd8ffb0), true);
        // One point per region in the same order, so the region's index also finds its target. It
        // lies 38 below the region's centre: the first region at (-720, -120) gives (-720, -158).
        map->destinations.push_back(at + Vec2{0.0f, -38.0f});
    }
    // The flag: a pole with a banner.
    GameObject* flag = ui.Node("flag", *panel, kCenter, {0, 0}, {110.0f, 104.0f});
    // The pivot is at the foot, so placing the flag on a target puts its lower edge there and the
    // flag rises from it. With the pivot in the middle it would stand half its height, 52 pixels,
    // too low.
    bf::RectTransform::Of(*flag).pivot = {0.5f, 0.0f};
    GameObject* pole = ui.Node("Pole", *flag, {0.3f, 0.0f}, {0.0f, 52.0f}, {10.0f, 104.0f});
    ui.Fill(*pole, bf::UiSprite::Rect(), kInk);
    // Anchored to the same 0.3 of the width as the pole. The offset of 40 is half the banner's
    // width, so its left edge starts at the middle of the pole, and -26 brings its top level with
    // the pole's top.
    GameObject* banner = ui.Node("Banner", *flag, {0.3f, 1.0f}, {40.0f, -26.0f}, {80.0f, 52.0f});
    map->flagImage = ui.Fill(*banner, bf::UiSprite::Rounded(6.0f), kBlue);
    map->flag = &bf::RectTransform::Of(*flag);
    // Clouds over both halves that part when the map opens.
    for (int side = 0; side < 2; ++side) {
        GameObject* cloud = ui.Node(side == 0 ? "leftCloud" : "rightCloud", *panel, kCenter,
                                    {side == 0 ? -480.0f : 480.0f, 0.0f}, {1100.0f, 1200.0f});
        // Each cloud is 1100 wide, so in the closed position the left one reaches to 70 and the
        // right one begins at -70. The overlap of 140 keeps the map covered along the middle.
        ui.Fill(*cloud, bf::UiSprite::Rounded(400.0f), Color::Hex(0xf4f6fa));
        if (side == 0) {
            map->leftCloud = &bf::RectTransform::Of(*cloud);
        } else {
            map->rightCloud = &bf::RectTransform::Of(*cloud);
        }
    }
    // The order is left closed, right closed, left open, right open. The first two repeat the
    // places given to the clouds above and must be changed with them, or the clouds would jump
    // when they begin to move. Open, the left one ends at -1010, clear of the outermost region,
    // which ends at -880.
    map->cloudPos = {{-480.0f, 0.0f}, {480.0f, 0.0f}, {-1560.0f, 0.0f}, {1560.0f, 0.0f}};
    // Created after the clouds, so the line can be read while they still cover the map.
    ui.Label("Hint", *panel, kBottom, {0.0f, 70.0f}, {1200.0f, 60.0f}, "The battle begins...", 38.0f, kText);
    panel->SetActive(false);
    return panel;
}

// Builds the dialog that sets the class's present look on the left beside its next one on the
// right. It has no class of its own yet: the Compare button in Build passes one to
// TotalUpgradeUI::SetClassToUpgrade and then switches the dialog on. The figures begin as
// swordsmen in two neighbouring skins so that they have a rig from the start.
GameObject* BuildTotalUpgrade(MenuWidgets& ui, GameObject& canvas) {
    GameObject* dialog = ui.Stretch("totalUpgrade", canvas);
    ui.Fill(*dialog, bf::UiSprite::Rect(), Color(0, 0, 0, 0.65f), true);
    auto* total = dialog->AddComponent<TotalUpgradeUI>();
    total->assets = {"unit_sword", "unit_wizard", "unit_spear", "unit_miner", "unit_archer", "unit_giant"};
    total->figureScale = 140.0f;
    total->giantFigureScale = FigureScale(CharacterClass::Giant, 140.0f);
    total->baseFrameSprite = TroopFrames()[0];
    total->goldFrameSprite = TroopFrames()[2];
    GameObject* frame =
        ui.Box("frame", *dialog, kCenter, {0.0f, TotalUpgradeUI::FRAME_IN_Y}, {1100.0f, 800.0f}, kPanel, 30.0f);
    total->frame = &bf::RectTransform::Of(*frame);
    ui.Label("Title", *frame, kTop, {0.0f, -60.0f}, {900.0f, 80.0f}, "Next class level", 52.0f, Color::Hex(0xf2d27a),
             true);
    // A small node that serves as a common origin: both frames and the arrow are placed relative
    // to its centre, so moving it moves the comparison as a whole. Its size of 10 by 10 draws
    // nothing.
    GameObject* figures = ui.Node("Figures", *frame, kCenter, {0.0f, 200.0f}, {10.0f, 10.0f});
    GameObject* oldFrame = ui.Node("oldFrame", *figures, kCenter, {-280.0f, -90.0f}, {300.0f, 360.0f});
    total->oldFrame = ui.Fill(*oldFrame, total->baseFrameSprite, Color::White());
    total->oldSkinGraphic = ui.Figure("oldSkinGraphic", *oldFrame, kCenter, {0.0f, -6.0f}, {280.0f, 300.0f},
                                      "unit_sword", "black_0", 140.0f);
    GameObject* newFrame = ui.Node("newFrame", *figures, kCenter, {280.0f, -90.0f}, {300.0f, 360.0f});
    ui.Fill(*newFrame, TroopFrames()[1], Color::White());
    total->newFrame = newFrame;
    total->newSkinGraphic = ui.Figure("newSkinGraphic", *newFrame, kCenter, {0.0f, -6.0f}, {280.0f, 300.0f},
                                      "unit_sword", "black_1", 140.0f);
    GameObject* arrow = ui.Icon("next", *figures, kCenter, {0.0f, -90.0f}, 120.0f);
    arrow->name = "arrow";
    total->arrow = arrow;
    bf::Text* now =
        ui.Label("inforText", *frame, kCenter, {-280.0f, -170.0f}, {420.0f, 160.0f}, "", 32.0f, kText, true);
    now->align = bf::TextAlign::Left;
    total->inforText = now;
    bf::Text* next =
        ui.Label("upgradedInforText", *frame, kCenter, {280.0f, -170.0f}, {420.0f, 160.0f}, "", 32.0f, kText, true);
    next->align = bf::TextAlign::Left;
    total->upgradedInforText = next;
    bf::Ref<TotalUpgradeUI> ref(total);
    bf::Button* buy =
        ui.Button("OnTotalUpgradeButtonClick", *frame, kBottom, {0.0f, 80.0f}, {380.0f, 100.0f}, "", kGreen, [ref] {
            if (ref) ref->OnTotalUpgradeButtonClick();
        });
    total->priceColor = kText;
    buy->gameObject().transform().Find("Label")->gameObject().SetActive(false);
    ui.Label("Caption", buy->gameObject(), kLeft, {110.0f, 0.0f}, {200.0f, 80.0f}, "Upgrade", 38.0f, kText, true);
    ui.CurrencyIcon(buy->gameObject(), {1.0f, 0.5f}, {-130.0f, 0.0f}, false, 40.0f);
    total->costText =
        ui.Label("costText", buy->gameObject(), {1.0f, 0.5f}, {-55.0f, 0.0f}, {100.0f, 80.0f}, "", 38.0f, kText, true);
    total->upgradeButton = buy;
    // Stands at the same height and centre as the Upgrade button, so the text is meant to take the
    // button's place when there is no further level; both are handed to TotalUpgradeUI, and both
    // switched on together would overlap.
    total->maxLevelText =
        &ui.Label("maxLevelText", *frame, kBottom, {0.0f, 80.0f}, {600.0f, 80.0f}, "Highest level", 44.0f, kGold, true)
             ->gameObject();
    ui.Button("OnCloseButtonClick", *frame, kTopRight, {-80.0f, -60.0f}, {120.0f, 76.0f}, "Close", kRed, [ref] {
        GameSound::Play("ui_confirm");
        if (ref) ref->OnCloseButtonClick();
    });
    dialog->SetActive(false);
    return dialog;
}

// Makes a message bar that rests at NOTICE_OFF_Y and stays switched on, so its position alone
// decides whether it is seen. The label is an optional result: a caller that will change the text
// passes a pointer to receive it, and one whose text is fixed passes null. Long texts shrink to
// fit the bar.
GameObject* Notice(MenuWidgets& ui, GameObject& canvas, const std::string& name, const std::string& text,
                   bf::Text** label) {
    GameObject* notice = ui.Box(name, canvas, kCenter, {0.0f, MainMenu::NOTICE_OFF_Y}, {1100.0f, 110.0f},
                                Color(0.1f, 0.1f, 0.14f, 0.92f), 24.0f);
    bf::Text* t = ui.Label("Text", *notice, kCenter, {0, 0}, {1060.0f, 100.0f}, text, 36.0f, kText, true);
    t->bestFit = true;
    t->maxSize = 36.0f;
    if (label) *label = t;
    return notice;
}

// Escape with nothing open asks before the program ends: a dialog over everything, Yes the default.
void BuildQuitDialog(MenuWidgets& ui, GameObject& canvas, GameObject& menuObject, MainMenu& menu,
                     const GameContext& context) {
    // Build calls this after the other panels and notices have been created, which is what puts
    // the dialog over all of them; a panel added to the canvas later would cover it.
    GameObject* dialog = ui.Stretch("quitDialog", canvas);
    ui.Fill(*dialog, bf::UiSprite::Rect(), Color(0, 0, 0, 0.6f), true);
    GameObject* window = ui.Box("Window", *dialog, kCenter, {0, 0}, {760.0f, 420.0f}, kPanel, 28.0f);
    ui.Label("Title", *window, kTop, {0.0f, -80.0f}, {640.0f, 90.0f}, "Quit?", 64.0f, Color::Hex(0xf2d27a), true);
    ui.Label("Text", *window, kCenter, {0.0f, 10.0f}, {680.0f, 70.0f}, "Leave Bannerfall for now?", 38.0f, kMuted);
    // The key handler sits on the menu's object and not on the dialog. The dialog is switched off
    // most of the time, and a component on it could not notice the key that is supposed to open
    // it.
    auto* keys = menuObject.AddComponent<MenuDesktopKeys>();
    keys->menu = &menu;
    keys->quitDialog = dialog;
    // The function is copied into the listener because the context is just a reference that may be
    // gone after Build returns. It may be empty, and calling an empty function would fail, hence
    // the test; the code 0 stands for a normal end, against the 1 used when the menu can't be
    // loaded.
    keys->quit = [quit = context.quit] {
        if (quit) quit(0);
    };
    bf::Ref<MenuDesktopKeys> ref(keys);
    bf::Button* yes = ui.Button("OnQuitYesClick", *window, kBottom, {-160.0f, 80.0f}, {260.0f, 96.0f}, "Yes", kRed,
                                [ref] {
                                    if (ref) ref->OnQuitYesClick();
                                });
    bf::Button* no = ui.Button("OnQuitNoClick", *window, kBottom, {160.0f, 80.0f}, {260.0f, 96.0f}, "No", kGreen,
                               [ref] {
                                   if (ref) ref->OnQuitNoClick();
                               });
    DialogButton::Mark(yes, true, false);
    DialogButton::Mark(no, false, true);
    dialog->SetActive(false);
}

}  // namespace

// Runs in stages: the content table, the switched-off canvas and menu object, the panels, the
// table of panels, the pop-ups, and finally switching both objects on. Without a content folder it
// goes on with a default MenuConfig. With a folder whose table can't be loaded, it shows the fault
// and builds no menu at all.
void MenuScene::Build(bf::Scene& scene, const GameContext& context) {
    SceneWidgets::Camera(scene, Color::Hex(0x24324a));
    MenuConfig config;
    if (context.content) {
        bf::ContentError error;
        auto loaded = MenuConfig::Load(*context.content, error);
        // The fault goes to the error stream and to a bare canvas of its own, made before any part
        // of the menu exists. If the context has no quit function, the message simply stays on the
        // screen.
        if (!loaded) {
            const std::string message = error.What();
            std::fprintf(stderr, "bannerfall: %s\n", message.c_str());
            GameObject* canvas = SceneWidgets::Canvas(scene, CANVAS);
            bf::Text* fault = SceneWidgets::Label(scene, "Fault", *canvas, kCenter, {0.0f, 0.0f}, {1600.0f, 300.0f},
                                                  "The menu cannot open:\n" + message, 40.0f, Color::Hex(0xff8080));
            fault->wrap = true;
            if (context.quit) context.quit(1);
            return;
        }
        config = std::move(*loaded);
    }

    MenuWidgets ui(scene);
    GameObject* canvas = SceneWidgets::Canvas(scene, CANVAS);
    // Built inactive, so that every component first wakes up with its fields set.
    canvas->SetActive(false);
    // The menu logic lives beside the canvas, not on it, so it doesn't depend on which panels are
    // switched on. It is switched off before MainMenu is added, which keeps that component asleep
    // until the panels and notices below are in its fields.
    GameObject* menuObject = scene.CreateGameObject("MainMenu");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MainMenu>();

    // The calls also set the drawing order, with the home screen at the bottom. BuildHome and
    // BuildBlacksmith must come before the panel table, as they fill the mainContent and
    // upgradePanel fields that are copied into it.
    BuildHome(ui, *canvas, *menu);
    BuildBlacksmith(ui, *canvas, *menu, config);
    GameObject* shop = ShopBuilder::Build(ui, *canvas, "shopPanel", nullptr);
    menu->shopPanel = shop;
    GameObject* modes = BuildModeSelection(ui, *canvas, *menu, config);
    GameObject* zombie = BuildZombieMenu(ui, *canvas, *menu);
    GameObject* map = BuildLevelMap(ui, *canvas);

    // The index is the number that MainMenu::ShowPanel takes, so these places must agree with the
    // numbers the buttons pass: 0 for home, 5 to 7 for the row on the left, 8 for the mode cards.
    // Eleven places allow 0 to 10; the treasure panel chooses its own through PANEL_INDEX, which
    // has to be one the others leave free. A place that isn't filled here stays empty.
    menu->panels.resize(11);
    menu->panels[0] = menu->mainContent;
    menu->panels[1] = menu->upgradePanel;
    menu->panels[3] = shop;
    if (MainContentUI* home = menu->mainContent ? menu->mainContent->GetComponent<MainContentUI>() : nullptr) {
        // Both fields get the same dialog, so opening or closing it through one of them does the
        // same for the other.
        home->popupDragonChest = home->popupDragonUpgrade = DragonChestBuilder::Build(ui, *canvas);
    }
    if (bf::Transform* home = canvas->transform().Find("mainContent")) {
        menu->panels[TreasureBuilder::PANEL_INDEX] = TreasureBuilder::Build(ui, *canvas, home->gameObject(), *menu);
        DragonHomeBuilder::Build(ui, home->gameObject(), context.content);
        // The settings pop-up covers everything on the home screen, the buttons added after it too.
        if (bf::Transform* settings = home->Find("popupSetting")) {
            // The last index is one less than the child count. The move has to come after the
            // treasure and dragon builders, which were handed the home object to add to; done
            // earlier, their buttons would end up over the open settings.
            settings->SetSiblingIndex(home->childCount() - 1);
        }
    }
    menu->panels[5] = RewardScreens::BuildQuestPanel(ui, *canvas);
    menu->panels[6] = RewardScreens::BuildCalendar(ui, *canvas, context.content);
    menu->panels[7] = RewardScreens::BuildLuckySpin(ui, *canvas, context.content);
    menu->panels[8] = modes;
    menu->panels[9] = zombie;
    menu->panels[10] = map;

    GameObject* total = BuildTotalUpgrade(ui, *canvas);
    // The path follows the names given in BuildBlacksmith and must change with them; if it isn't
    // found, the menu simply has no Compare button. The button is added here and not there because
    // the dialog it opens has just been built.
    if (bf::Transform* mega = canvas->transform().Find("upgradePanel/megaObject")) {
        // The mega tab's comparison: the selected troop's next class level side by side with this one.
        bf::Ref<GameObject> dialog(total);
        ui.Button("SetClassToUpgrade", mega->gameObject(), kBottom, {210.0f, 200.0f}, {300.0f, 70.0f}, "Compare", kBlue,
                  [dialog] {
                      GameSound::Play("ui_click");
                      GameObject* d = dialog.Get();
                      if (!d) return;
                      auto* ui = d->GetComponent<TotalUpgradeUI>();
                      const int value = TotalUpgradeUI::ValueOfClass(MainModel::currentUpgradeClass);
                      // The class is read at the click, so it is the troop selected then. A
                      // negative value means the dialog has no entry for that class, and the click
                      // ends without opening anything.
                      if (value < 0) return;
                      // The class is set before the dialog is switched on, so it doesn't open for
                      // a moment with the previous troop.
                      ui->SetClassToUpgrade(value);
                      d->SetActive(true);
                  });
    }
    menu->popupLevelUp = ProgressionPopups::BuildRankUp(ui, *canvas);
    bf::Text* lockText = nullptr;
    menu->noAdsNotice =
        Notice(ui, *canvas, "noAdsNotice", "No video is available at this moment. Please try again later!", nullptr);
    GameObject* banner = Notice(ui, *canvas, "Notify", "", &lockText);
    auto* notify = banner->AddComponent<Notify>();
    notify->contentText = lockText;
    // The same resting place that Notice gave the bar, so the first message starts from where the
    // bar already is; the end position is where it stands while it can be read. A change of the
    // resting place belongs in NOTICE_OFF_Y, which serves both.
    notify->startPos = {0.0f, MainMenu::NOTICE_OFF_Y};
    notify->endPos = {0.0f, 380.0f};
    BuildQuitDialog(ui, *canvas, *menuObject, *menu, context);
    // The canvas goes first, so the components on the open panels are switched on before MainMenu
    // is. Nothing may be wired after this point, since the components would already have woken up
    // without it.
    canvas->SetActive(true);
    menuObject->SetActive(true);
}
