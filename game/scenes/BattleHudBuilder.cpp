/*
 * Builds the battle's HUD, its panels and the camera rig in code, and connects them to the battle.
 * Build makes the rig and the input first, then the canvas, then calls one function per part;
 * these create nodes through Ui and store them in fields of the HUD, the battle or the player. The
 * order of the calls matters twice: later siblings draw over earlier ones, and later parts use
 * what earlier ones stored, as the tutorial does with the troop and order buttons. Button actions
 * hold Refs and test them when pressed.
 */
#include "game/scenes/BattleHudBuilder.hpp"
#include "game/core/GameSound.hpp"

#include <memory>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DragSurface.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CameraManager.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/ObjectKey.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/MainModel.hpp"
#include "game/rewards/IngameQuestHint.hpp"
#include "game/screens/DragHint.hpp"
#include "game/screens/Notify.hpp"
#include "game/scenes/DragonChestBuilder.hpp"
#include "game/scenes/ItemHudBuilder.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/scenes/ProgressionPopups.hpp"
#include "game/scenes/RewardEffectsBuilder.hpp"
#include "game/scenes/ShopBuilder.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"
#include "game/screens/BattleDesktopControls.hpp"
#include "game/screens/ButtonBuyUI.hpp"
#include "game/screens/BuyTroopUI.hpp"
#include "game/screens/DialogButton.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/LosePanel.hpp"
#include "game/screens/PopupImmortal.hpp"
#include "game/screens/SupportAdsButton.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/screens/WinPanelUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {

using bf::Color;
using bf::Vec2;

// The HUD in the menu's palette: dark slate plates with a light rim, gold for money, blue for the player,
// green to go on and red to leave.
const Color kPlate = Color(0.08f, 0.1f, 0.16f, 0.82f);
const Color kRim = Color(1.0f, 1.0f, 1.0f, 0.18f);
const Color kButton = menu_style::kBlue;
const Color kGreen = menu_style::kGreen;
const Color kRed = menu_style::kRed;
const Color kGoldText = menu_style::kGold;
const Color kText = menu_style::kText;
const Color kDiamondText = menu_style::kDiamond;
// The quest strip: its centre's offset from the top centre, and its top edge's distance from the top.
constexpr float QUEST_STRIP_X = -90.0f;  // right of the player's statue's sword
// BuildQuestHint uses this both to place the strip and to work out how far it must slide to be out
// of sight, so a change here moves both together.
constexpr float QUEST_STRIP_TOP = 124.0f;  // under the ad banner at the top centre

// Small factory for HUD nodes. It holds a reference to the scene, so it must not outlive it. New
// nodes become the parent's last child, which makes the order of calls the order of drawing.
struct Ui {
    bf::Scene& scene;

    // The anchor is a fraction of the parent, (0, 0) at the bottom left and (1, 1) at the top
    // right, and pos is the offset from there with +y up. The pause button's anchor (0, 1) and pos
    // (80, -70) put it 80 right of and 70 below the top left corner.
    bf::GameObject* Node(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
        bf::RectTransform::Of(*go).SetPoint(anchor, pos, size);
        return go;
    }
    // Follows the parent's rectangle instead of having a size of its own, for masks, backdrops,
    // glows and fills.
    bf::GameObject* Stretch(const std::string& name, bf::GameObject& parent) {
        bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
        bf::RectTransform::Of(*go).SetStretch();
        return go;
    }
    // The image takes the pointer unless the caller turns raycastTarget off on the returned image,
    // as the purely decorative strips and tracks do.
    bf::Image* Plate(bf::GameObject& go, Color color, float radius = 22.0f) {
        auto* image = go.AddComponent<bf::Image>();
        image->sprite = bf::UiSprite::Rounded(radius, "plate");
        image->sprite.outlineWidth = 3.0f;
        image->sprite.outlineColor = kRim;
        image->color = color;
        return image;
    }
    // A gold rim: a rounded outline over a faint gold fill, taking no pointer.
    bf::Image* GoldRim(bf::GameObject& go, float radius, const char* name, float width, float fillAlpha) {
        auto* rim = go.AddComponent<bf::Image>();
        rim->sprite = bf::UiSprite::Rounded(radius, name);
        rim->sprite.outlineWidth = width;
        rim->sprite.outlineColor = kGoldText;
        rim->color = Color(1.0f, 0.84f, 0.3f, fillAlpha);
        rim->raycastTarget = false;
        return rim;
    }
    VectorIcon* Icon(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, float size,
                     const std::string& icon) {
        bf::GameObject* go = Node(name, parent, anchor, pos, {size, size});
        auto* i = go->AddComponent<VectorIcon>();
        i->icon = icon;
        return i;
    }
    // The bold face and the dark 2 wide outline are starting values; callers change the returned
    // Text where they need more, such as the outline of 4 on panel titles or wrapping on long
    // texts.
    bf::Text* Label(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize, Color color = kText, bool bold = true) {
        bf::GameObject* go = Node(name, parent, anchor, pos, size);
        auto* t = go->AddComponent<bf::Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = color;
        t->bold = bold;
        t->outlineWidth = 2.0f;
        t->outlineColor = Color(0.0f, 0.0f, 0.0f, 0.55f);
        return t;
    }
    // A plate that clicks: named after its operation.
    bf::Button* Button(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                       std::function<void()> action) {
        bf::GameObject* go = Node(name, parent, anchor, pos, size);
        // The corner radius follows the shorter side, so buttons of equal height look alike: 110
        // high gives 24.2 whether the button is 110 or 460 wide.
        Plate(*go, color, std::min(size.x, size.y) * 0.22f);
        auto* b = go->AddComponent<bf::Button>();
        // The listener stays with the button, which may be pressed long after building, so an
        // action should capture Refs and test them, not bare pointers.
        b->onClick.AddListener(std::move(action));
        return b;
    }
    bf::Button* IconButton(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, float size,
                           const std::string& icon, Color color, std::function<void()> action) {
        bf::Button* b = Button(name, parent, anchor, pos, {size, size}, color, std::move(action));
        // The picture fills 62% of the plate, about 68 on a 110 button. Its name "icon" matters:
        // BuildTop looks up the speed button's picture by it.
        Icon("icon", b->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.62f, icon);
        return b;
    }
    bf::Button* TextButton(const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           const std::string& icon, const std::string& text, Color color,
                           std::function<void()> action) {
        bf::Button* b = Button(name, parent, anchor, pos, size, color, std::move(action));
        // Sizes follow the height. A 460 by 110 button gets a 61.6 icon centred 61 from the left
        // edge, and a label 398.4 wide moved 30.8 right, so that the label ends at the plate's
        // right edge. The font size is 44.
        const float iconSize = size.y * 0.56f;
        Label("Label", b->gameObject(), {0.5f, 0.5f}, {iconSize * 0.5f, 0.0f}, {size.x - iconSize, size.y}, text,
              size.y * 0.4f);
        Icon("icon", b->gameObject(), {0.0f, 0.5f}, {size.y * 0.5f + 6.0f, 0.0f}, iconSize, icon);
        return b;
    }
    // A full-screen dim backdrop that swallows the pointer (a panel sits on it).
    // Made inactive at once: a panel's components wake when it is first shown, not while it is built.
    bf::GameObject* Backdrop(const std::string& name, bf::GameObject& parent, float alpha) {
        bf::GameObject* go = Stretch(name, parent);
        go->SetActive(false);
        go->AddComponent<bf::Image>()->color = Color(0.02f, 0.03f, 0.06f, alpha);
        return go;
    }
};

// The battle buttons also tell the tutorial what was pressed (after their own action).
void TellTutorial(const bf::Ref<GameController>& gc, int id) {
    // The tutorial is looked up at the moment of the press because the troop and order buttons are
    // built before it exists. With no battle, no tutorial object or no Tutorial component the
    // press is simply not reported.
    bf::GameObject* t = gc ? gc->tutorial.Get() : nullptr;
    if (auto* lesson = t ? t->GetComponent<Tutorial>() : nullptr) lesson->OnTutorialButtonClick(id);
}

// A counter: a plate with an icon at the left and a text.
bf::Text* Counter(Ui& ui, const std::string& name, bf::GameObject& parent, Vec2 anchor, Vec2 pos, float width,
                  const std::string& icon, Color textColor, bf::Ref<bf::Graphic>* iconOut = nullptr,
                  bf::GameObject** objectOut = nullptr) {
    // The plate is the node that gets placed and, if wanted, returned through objectOut, so that
    // its owner can handle the whole counter and not just its text.
    bf::GameObject* plate = ui.Node(name, parent, anchor, pos, {width, 84.0f});
    ui.Plate(*plate, kPlate, 30.0f);
    VectorIcon* i = ui.Icon("icon", *plate, {0.0f, 0.5f}, {44.0f, 0.0f}, 62.0f, icon);
    if (iconOut) *iconOut = i;
    if (objectOut) *objectOut = plate;
    // For a width of 240 the text is 152 wide and centred 142 from the left edge, so it runs from
    // 66 to 218 and leaves 22 free at the right.
    bf::Text* t = ui.Label("Text", *plate, {0.0f, 0.5f}, {44.0f + (width - 44.0f) * 0.5f, 0.0f}, {width - 88.0f, 70.0f},
                           "0", 46.0f, textColor);
    return t;
}

// Places a hero figure with a light behind it, for the win and lose panels. The light is created
// first so that it draws under the figure; it is a circle as wide as the figure and raised by 5%
// of its height, 19 for a height of 380.
bf::SkeletonGraphic* PanelFigure(Ui& ui, bf::GameObject& parent, Vec2 pos, Vec2 size, const std::string& skin,
                                 Color light) {
    // A soft light behind the figure, so the dark armour of the player's side stands out on the panel.
    bf::GameObject* glow = ui.Node("Light", parent, {0.5f, 0.5f}, {pos.x, pos.y + size.y * 0.05f}, {size.x, size.x});
    auto* disc = glow->AddComponent<bf::Image>();
    disc->sprite = bf::UiSprite::Circle("light");
    disc->color = light;
    disc->raycastTarget = false;
    bf::GameObject* go = ui.Node("Character", parent, {0.5f, 0.5f}, pos, size);
    // The hero stands 2.1 rig units tall in the rectangle's height; the panels run while the game is frozen.
    auto* figure = go->AddComponent<bf::SkeletonGraphic>();
    figure->raycastTarget = false;
    figure->unscaledTime = true;
    // For a height of 380 this gives about 181 pixels per rig unit.
    figure->pixelsPerUnit = size.y / 2.1f;
    figure->Rebuild("hero", skin);
    return figure;
}

// Builds the six buy buttons with price, queue badge and refund button, then the training dial
// over them, and stores the finished bar in the player. Build and BuildTutorial read it from
// there, so this has to run before both use it.
void BuildTroopBar(Ui& ui, bf::GameObject& canvas, GameController& gc, PlayerController& player) {
    constexpr float kSize = 150.0f, kGap = 14.0f;
    bf::GameObject* bar = ui.Node("BuyTroopUI", canvas, {0.5f, 0.0f}, {-60.0f, 96.0f}, {6 * kSize + 5 * kGap, kSize});
    auto* troopBar = bar->AddComponent<BuyTroopUI>();
    // The position in this list is the troop's number: it is passed to BuyTroop, stored as
    // troopType and picks the icon. BuildTutorial walks the same order, so changing one list alone
    // would make lessons point at the wrong button.
    bf::Ref<ButtonBuyUI>* slots[] = {&troopBar->sword, &troopBar->wizard, &troopBar->spear,
                                     &troopBar->miner, &troopBar->archer, &troopBar->giant};
    for (int i = 0; i < 6; ++i) {
        // Centres are 164 apart and symmetric around the middle: the bar is 970 wide, so they run
        // from -410 for slot 0 to 410 for slot 5.
        const float x = -((6 * kSize + 5 * kGap) * 0.5f) + kSize * 0.5f + static_cast<float>(i) * (kSize + kGap);
        bf::Ref<PlayerController> army = &player;
        bf::Ref<GameController> battle = &gc;
        // The click action needs the ButtonBuyUI, which can be added only after the button exists.
        // The action therefore shares this holder, which is filled once the component is made.
        auto lockOf = std::make_shared<bf::Ref<ButtonBuyUI>>();
        bf::Button* b = ui.Button("BuyTroop_" + std::to_string(i), *bar, {0.5f, 0.5f}, {x, 0.0f}, {kSize, kSize},
                                  Color::Hex(0x3a4d72), [army, battle, i, lockOf] {
                                      // A locked troop is not for sale, however the press arrives.
                                      if (const ButtonBuyUI* self = lockOf->Get(); self && self->IsLocked()) return;
                                      if (army) army->BuyTroop(i);
                                      // The tutorial is told about the sword and miner buttons
                                      // alone; presses on the other four troops are not reported.
                                      if (i == Tutorial::ID_SWORD || i == Tutorial::ID_MINER) TellTutorial(battle, i);
                                  });
        bf::GameObject& go = b->gameObject();
        auto* buy = go.AddComponent<ButtonBuyUI>();
        *lockOf = buy;
        buy->troopType = i;
        buy->playerController = &player;
        buy->lockSprite = bf::UiSprite::Rounded(kSize * 0.22f, "locked");
        buy->normalColor = Color::Hex(0x3a4d72);
        // The lock sits on the button's own object and starts switched off; the slot's component
        // receives it through lockIcon.
        auto* lock = go.AddComponent<VectorIcon>();
        lock->icon = "lock";
        lock->SetEnabled(false);
        buy->lockIcon = lock;
        buy->icon = ui.Icon("icon", go, {0.5f, 0.5f}, {0.0f, 16.0f}, 92.0f, VectorIcon::TroopIcon(i));
        // The price: a coin and the cost at the foot of the button.
        bf::GameObject* price = ui.Node("Cost", go, {0.5f, 0.0f}, {0.0f, 22.0f}, {kSize - 16.0f, 34.0f});
        ui.Icon("coin", *price, {0.0f, 0.5f}, {20.0f, 0.0f}, 28.0f, "coin");
        buy->costText =
            ui.Label("Text", *price, {0.5f, 0.5f}, {12.0f, 0.0f}, {kSize - 50.0f, 34.0f}, "", 28.0f, kGoldText);
        // The queued count on a red badge at the top right corner.
        bf::GameObject* badge = ui.Node("Badge", go, {1.0f, 1.0f}, {-12.0f, -12.0f}, {52.0f, 52.0f});
        auto* dot = badge->AddComponent<bf::Image>();
        dot->sprite = bf::UiSprite::Circle("badge");
        dot->color = kRed;
        // The badge overlaps the button, so its dot lets the pointer through to the buy button.
        dot->raycastTarget = false;
        buy->unitText = ui.Label("Count", *badge, {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}, "0", 32.0f);
        // Hidden at first, since nothing is queued when the battle is built.
        badge->SetActive(false);
        bf::Ref<ButtonBuyUI> buyRef = buy;
        // The refund X inside the slot's top left corner: the slot before's badge, which sticks out into the
        // gap, stays in sight.
        bf::Button* refund = ui.IconButton("RefundOnClick_" + std::to_string(i), go, {0.0f, 1.0f}, {28.0f, -28.0f}, 50.0f,
                                           "refund", kRed, [buyRef] {
                                               // This button is a child of the buy button but has
                                               // its own action, which goes to the slot and not to
                                               // BuyTroop.
                                               if (buyRef) buyRef->RefundOnClick();
                                           });
        refund->gameObject().SetActive(false);
        buy->refundButton = &refund->gameObject();
        *slots[i] = buy;
    }
    // The outline of the troop in training: a dark dial over the button that empties as it gets ready.
    bf::GameObject* outline = ui.Stretch("Outline", *bar);
    auto* dial = outline->AddComponent<bf::Image>();
    dial->sprite = bf::UiSprite::Rounded(kSize * 0.22f, "training");
    dial->sprite.outlineWidth = 9.0f;
    dial->sprite.outlineColor = kGoldText;
    dial->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    dial->type = bf::ImageType::Filled;
    dial->fillMethod = bf::FillMethod::Radial360;
    dial->fillOrigin = 2;
    // The dial covers a button, which must still accept presses while a troop is in training.
    dial->raycastTarget = false;
    troopBar->outlineImage = dial;
    // The bar is handed over complete, with its slots and dial already set.
    player.buyTroopUI = troopBar;
}

// Builds the defend, attack and retreat buttons and shares them: the player gets the Button
// components, while the battle gets the objects of two of them. Each action gives the order first
// and then reports it to the tutorial.
void BuildOrders(Ui& ui, bf::GameObject& canvas, GameController& gc, PlayerController& player) {
    bf::GameObject* orders = ui.Node("Orders", canvas, {1.0f, 0.0f}, {-250.0f, 96.0f}, {450.0f, 150.0f});
    bf::Ref<PlayerController> army = &player;
    bf::Ref<GameController> battle = &gc;
    bf::Button* defend = ui.IconButton("OnDefenceButtonClicked", *orders, {0.5f, 0.5f}, {-150.0f, 0.0f}, 136.0f,
                                       "shield", kButton, [army, battle] {
                                           if (army) army->OnDefenceButtonClicked();
                                           TellTutorial(battle, Tutorial::ID_DEFEND);
                                       });
    bf::Button* attack = ui.IconButton("OnAttackButtonClicked", *orders, {0.5f, 0.5f}, {0.0f, 0.0f}, 136.0f, "attack",
                                       kRed, [army, battle] {
                                           if (army) army->OnAttackButtonClicked();
                                           TellTutorial(battle, Tutorial::ID_ATTACK);
                                       });
    bf::Button* back = ui.IconButton("OnBackButtonClicked", *orders, {0.5f, 0.5f}, {150.0f, 0.0f}, 136.0f, "back",
                                     Color::Hex(0x8a6a2a), [army, battle] {
                                         if (army) army->OnBackButtonClicked();
                                         TellTutorial(battle, Tutorial::ID_RETREAT);
                                     });
    // ShowOrderButtons and the tutorial work with these fields, so they are filled before either
    // is reached.
    player.defendButton = defend;
    player.attackButton = attack;
    player.goHomeButton = back;
    // The order in force is the lit button: a gold ring round it, shown by the army as its order changes.
    for (bf::Button* b : {defend, attack, back}) {
        // The ring gets the name the player class defines for it, so use the constant here and not
        // a copy of its text. At 160 it stands out 12 on each side of the 136 button.
        bf::GameObject* ring =
            ui.Node(PlayerController::CHOSEN_RING, b->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f});
        ui.GoldRim(*ring, 40.0f, "chosen", 9.0f, 0.18f);
        // The icon was created along with the button, so the ring, added later, would otherwise
        // draw over it.
        ring->transform().SetSiblingIndex(0);  // under the icon
        ring->SetActive(false);
    }
    // The rings have just been built hidden, so the order in force has to be shown once here,
    // after the buttons are stored and their rings exist.
    player.ShowOrderButtons();
    // The battle knows the retreat button as goHomeButton and the defend button as idleButton.
    gc.goHomeButton = &back->gameObject();
    gc.idleButton = &defend->gameObject();
}

// Builds the offer of free troops for a video. The click goes to the HUD, while the
// SupportAdsButton on the same object holds the icon and amount that are shown.
void BuildSupportOffer(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud) {
    bf::Ref<InGameCanvas> ref = &hud;
    bf::Button* b = ui.Button("OnSupportAdsClick", canvas, {0.0f, 0.0f}, {120.0f, 96.0f}, {200.0f, 150.0f},
                              Color::Hex(0x6b3fa0), [ref] {
                                  if (ref) ref->OnSupportAdsClick();
                              });
    auto* offer = b->gameObject().AddComponent<SupportAdsButton>();
    // Filled from type 0 to 10 without gaps, so a troop's type is also its index in iconSprites.
    for (int t = 0; t <= 10; ++t) offer->iconSprites.push_back(VectorIcon::TroopIcon(t));
    offer->icon = ui.Icon("icon", b->gameObject(), {0.5f, 0.5f}, {-30.0f, 14.0f}, 84.0f, "sword");
    offer->amountText = ui.Label("Amount", b->gameObject(), {0.5f, 0.5f}, {48.0f, 14.0f}, {90.0f, 60.0f}, "+3", 44.0f);
    ui.Icon("video", b->gameObject(), {0.5f, 0.0f}, {-42.0f, 26.0f}, 38.0f, "video");
    ui.Label("Free", b->gameObject(), {0.5f, 0.0f}, {22.0f, 26.0f}, {90.0f, 34.0f}, "FREE", 28.0f, kGoldText);
    hud.supportAdsButton = offer;
    MenuWidgets widgets{ui.scene};
    // Added last, so the tag draws over the button's own pictures.
    TagBonusGemBuilder::Build(widgets, b->gameObject());
}

// Builds the top row: pause, the battle's coins and population at the left; the total gold and
// diamonds, the speed button and the treasure keys at the right; and the diamond offer. References
// go to the HUD, and to the battle or the player where they use the same objects.
void BuildTop(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud, GameController& gc, PlayerController& player) {
    bf::Ref<InGameCanvas> ref = &hud;
    bf::Button* pause =
        ui.IconButton("OnPauseButtonClicked", canvas, {0.0f, 1.0f}, {80.0f, -70.0f}, 110.0f, "pause", kButton, [ref] {
            if (ref) ref->OnPauseButtonClicked();
        });
    hud.pauseButton = &pause->gameObject();
    // The HUD and the battle keep the same object, so a change made through one is seen by the
    // other.
    gc.pauseButton = &pause->gameObject();
    // Two short columns at the corners keep the middle of the top free for the ad banner.
    bf::Ref<bf::Graphic> coinIcon, troopIcon;
    hud.coinsText =
        Counter(ui, "coinsText", canvas, {0.0f, 1.0f}, {280.0f, -62.0f}, 240.0f, "coin", kGoldText, &coinIcon);
    hud.numberOfTroopText = Counter(ui, "numberOfTroopText", canvas, {0.0f, 1.0f}, {280.0f, -154.0f}, 240.0f,
                                    "population", kText, &troopIcon);
    // The player receives the icons of the two left counters, while their texts belong to the HUD.
    player.coinIcon = coinIcon;
    player.troopCounterIcon = troopIcon;
    // The win streak under the population, shown while there is one: what it does to the enemy.
    bf::GameObject* streak = ui.Node("winStreak", canvas, {0.0f, 1.0f}, {262.0f, -232.0f}, {440.0f, 54.0f});
    ui.Plate(*streak, kPlate, 20.0f);
    hud.winStreakText = ui.Label("Text", *streak, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 48.0f}, "", 28.0f, kGoldText);
    // The text is still empty, so the plate waits hidden.
    streak->SetActive(false);

    // Counter returns the text; these receive the plates, so the HUD holds both the number and the
    // whole counter for each total.
    bf::GameObject* goldObject = nullptr;
    bf::GameObject* diamondObject = nullptr;
    hud.goldText =
        Counter(ui, "gold", canvas, {1.0f, 1.0f}, {-280.0f, -62.0f}, 240.0f, "coin", kGoldText, nullptr, &goldObject);
    hud.diamondText = Counter(ui, "diamond", canvas, {1.0f, 1.0f}, {-280.0f, -154.0f}, 240.0f, "diamond", kDiamondText,
                              nullptr, &diamondObject);
    hud.gold = goldObject;
    hud.diamond = diamondObject;
    bf::Button* speed =
        ui.IconButton("OnSpeedUp", canvas, {1.0f, 1.0f}, {-80.0f, -70.0f}, 110.0f, "speed_off", kButton, [ref] {
            if (ref) ref->OnSpeedUp();
        });
    // The HUD keeps the picture and not the button. The lookup relies on the child name that
    // IconButton gives.
    hud.x2Button = speed->transform().Find("icon")->gameObject().GetComponent<VectorIcon>();
    // The treasure keys under the total counters, shown for a few seconds when their number changes.
    bf::GameObject* keys = ui.Node("keyContainer", canvas, {1.0f, 1.0f}, {-280.0f, -246.0f}, {240.0f, 76.0f});
    ui.Plate(*keys, kPlate, 26.0f);
    for (int i = 0; i < 3; ++i) {
        // The keys stand at -72, 0 and 72, 10 apart, and go into the list from left to right, so
        // the index counts from the left.
        hud.treasureKeys.emplace_back(ui.Icon("treasureKeys_" + std::to_string(i), *keys, {0.5f, 0.5f},
                                              {-72.0f + 72.0f * i, 0.0f}, 62.0f, "key_empty"));
    }
    // Bonus diamonds for a video slide down beside the counters when offered; the slot's corner is where
    // the button's own position counts from.
    // The slot keeps the button clear of the ad banner at the top centre.
    bf::GameObject* slot = ui.Node("BonusDiamondSlot", canvas, {1.0f, 1.0f}, {-390.0f, 0.0f}, {0.0f, 0.0f});
    // The slot has no size, so its pivot and anchors all fall on one point at the top edge, 390 in
    // from the right.
    bf::RectTransform::Of(*slot).pivot = {1.0f, 1.0f};
    // It waits out of sight: its centre is 200 above the slot and it is 90 high, so its lower edge
    // is 155 above the top of the canvas.
    bf::Button* bonus = ui.TextButton("OnBonusDiamondClick", *slot, {1.0f, 1.0f}, {-250.0f, 200.0f}, {220.0f, 90.0f},
                                      "diamond", "+0", Color::Hex(0x6b3fa0), [ref] {
                                          if (ref) ref->OnBonusDiamondClick(true);
                                      });
    // The model's flag decides whether the offer starts active; it is read here once, while
    // building.
    bonus->gameObject().SetActive(MainModel::showAdsDiamond);
    MenuWidgets widgets{ui.scene};
    TagBonusGemBuilder::Build(widgets, bonus->gameObject(), TagBonusGemBuilder::Place::TopRight, 0.8f);
    hud.bonusDiamondButton = bonus;
}

// Builds the ribbon with the level's name. Its centre is 900 above the middle, so its lower edge
// at 770 lies outside a 1080 high view, whose top is at 540. It is built inactive.
void BuildBanner(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud) {
    bf::GameObject* banner = ui.Node("levelBanner", canvas, {0.5f, 0.5f}, {0.0f, 900.0f}, {640.0f, 260.0f});
    auto* ribbon = banner->AddComponent<bf::Image>();
    ribbon->sprite = bf::UiSprite::Gradient(Color::Hex(0x3a6fd0), Color::Hex(0x1d3c7a));
    ribbon->sprite.shape = bf::SpriteShape::Gradient;
    // The ribbon must not catch presses meant for the field under it.
    ribbon->raycastTarget = false;
    bf::Text* text = ui.Label("levelText", *banner, {0.5f, 0.5f}, {0.0f, 22.0f}, {620.0f, 200.0f}, "Level 1", 76.0f);
    // A line spacing below 1 draws the lines closer together, for a text of more than one line.
    text->lineSpacing = 0.9f;
    hud.levelBanner = banner;
    hud.levelText = text;
    // Under the level, before the battle opens: the win streak and what it does to the enemy.
    hud.bannerStreakText =
        ui.Label("winStreakText", *banner, {0.5f, 0.0f}, {0.0f, 36.0f}, {620.0f, 48.0f}, "", 34.0f, kGoldText);
    banner->SetActive(false);
}

// The daily quest hint: a slim strip in the sky under the ad banner, between the left and the right
// counters, so it never covers the fight's middle band or either statue: the quest's text, its progress,
// its rewards and a claim button; it slides up out of sight when there is nothing to follow.
void BuildQuestHint(Ui& ui, bf::GameObject& canvas) {
    // The holder's centre lies 124 + 55 = 179 below the top edge, and the height is used again for
    // the hidden position, so changing it keeps the two in step.
    constexpr float kW = 580.0f, kH = 110.0f;
    bf::GameObject* holder =
        ui.Node("IngameQuestHint", canvas, {0.5f, 1.0f}, {QUEST_STRIP_X, -QUEST_STRIP_TOP - kH / 2.0f}, {kW, kH});
    auto* hint = holder->AddComponent<IngameQuestHint>();
    // With the vertical slide, hiddenX is used as a distance upwards in spite of its name.
    hint->slideVertical = true;
    // 124 + 110 + 40 = 274. The strip's lower edge is 234 below the top when shown, so this lifts
    // it 40 past the edge.
    hint->hiddenX = QUEST_STRIP_TOP + kH + 40.0f;  // up past the top edge
    bf::GameObject* banner = ui.Node("rt", *holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {kW, kH});
    ui.Plate(*banner, kPlate, 22.0f);
    // The moving part is the inner banner; the holder stays where it is, so positions of the slide
    // count from the holder's centre.
    hint->rt = &bf::RectTransform::Of(*banner);
    bf::GameObject* glow = ui.Stretch("blinkAnimator", *banner);
    // The rim is added before the texts and the bar, so it glows behind them.
    hint->blinkAnimator = ui.GoldRim(*glow, 22.0f, "glow", 6.0f, 0.5f);
    bf::Text* description =
        ui.Label("descriptionText", *banner, {0.0f, 1.0f}, {215.0f, -35.0f}, {410.0f, 64.0f}, "", 24.0f);
    description->wrap = true;
    // Long quest texts wrap first and may shrink from 24 to no less than 20 to fit the 410 by 64
    // box.
    description->bestFit = true;
    description->maxSize = 24.0f;
    description->minSize = 20.0f;
    description->lineSpacing = 0.85f;
    hint->descriptionText = description;
    // The progress bar: a dark track and the green fill over it.
    bf::GameObject* track = ui.Node("processBar", *banner, {0.0f, 0.0f}, {75.0f, 24.0f}, {130.0f, 18.0f});
    ui.Plate(*track, Color(0.0f, 0.0f, 0.0f, 0.45f), 10.0f)->raycastTarget = false;
    bf::GameObject* fillObject = ui.Stretch("completeImage", *track);
    auto* fill = fillObject->AddComponent<bf::Image>();
    fill->sprite = bf::UiSprite::Rounded(10.0f, "fill");
    fill->color = kGreen;
    fill->type = bf::ImageType::Filled;
    // The fill keeps the track's full size and is cut from the side by fillAmount, where 0 is
    // empty and 1 is full.
    fill->fillMethod = bf::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    hint->completeImage = fill;
    // The rewards in a row beside the bar; each icon carries its amount in "value-text" and a burst ring.
    const struct {
        // Each row describes one reward and says where in the hint its two objects go. The last
        // two members are addresses of the hint's own fields, so the hint must exist before this
        // table.
        const char* name;
        const char* icon;
        Color color;
        bf::GameObject** object;
        bf::GameObject** eff;
    } rewards[] = {
        {"goldReward", "coin", kGoldText, &hint->goldReward, &hint->goldEff},
        {"diamondReward", "diamond", kDiamondText, &hint->diamondReward, &hint->diamondEff},
        {"expReward", "", Color::Hex(0xc59bff), &hint->expReward, &hint->expEff},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& r = rewards[i];
        // Centres at 190, 272 and 354 with a width of 80 leave 2 between rewards; the last ends at
        // 394, before the claim button, which starts at 424.
        bf::GameObject* go = ui.Node(r.name, *banner, {0.0f, 0.0f}, {190.0f + 82.0f * i, 24.0f}, {80.0f, 36.0f});
        // Created before the icon, so the burst shows behind it.
        bf::GameObject* ring = ui.Node(std::string(r.name) + "Eff", *go, {0.0f, 0.5f}, {16.0f, 0.0f}, {46.0f, 46.0f});
        auto* ringImage = ring->AddComponent<bf::Image>();
        ringImage->sprite = bf::UiSprite::Circle("burst");
        ringImage->color = Color(r.color.r, r.color.g, r.color.b, 0.8f);
        ringImage->raycastTarget = false;
        *r.eff = ring;
        if (*r.icon) {
            ui.Icon("icon", *go, {0.0f, 0.5f}, {16.0f, 0.0f}, 30.0f, r.icon);
        } else {
            ui.Label("icon", *go, {0.0f, 0.5f}, {16.0f, 0.0f}, {34.0f, 32.0f}, "XP", 20.0f, r.color);
        }
        bf::Text* value = ui.Label("value-text", *go, {0.0f, 0.5f}, {56.0f, 0.0f}, {48.0f, 32.0f}, "0", 22.0f, r.color);
        // Left alignment keeps the amount next to its icon however many digits it has.
        value->align = bf::TextAlign::Left;
        *r.object = go;
    }
    bf::Ref<IngameQuestHint> ref = hint;
    // The action goes through the Ref made above, so a press after the hint is gone does nothing.
    hint->claimButton = ui.TextButton("OnClick", *banner, {1.0f, 0.5f}, {-82.0f, 0.0f}, {148.0f, 70.0f}, "coin",
                                      "Claim", kGreen, [ref] {
                                          if (ref) ref->OnClick();
                                      });
}

// The lessons of the first two battles: a mask over the HUD, the spotlight and the hand, the instruction
// strip, the welcome panel of the first battle and the swipe hint. Built hidden; the battle shows it on
// its tutorial levels.
void BuildTutorial(Ui& ui, bf::GameObject& canvas, GameController& gc, PlayerController& player, InputController& input,
                   bf::Transform& cameraTarget) {
    // The root spans the canvas and parts placed in it count from the canvas's anchors.
    bf::GameObject* root = ui.Stretch("Tutorial", canvas);
    // Switched off before the component is added, so the lesson does not wake while its fields are
    // still empty.
    root->SetActive(false);
    auto* lesson = root->AddComponent<Tutorial>();
    // The mask has to stay the first child and the circle the second; a node created before either
    // would shift the places the lessons count on.
    bf::GameObject* mask = ui.Stretch("mask", *root);
    mask->AddComponent<bf::Image>()->color = Color(0.01f, 0.02f, 0.05f, 0.62f);
    mask->SetActive(false);
    lesson->mask = mask;
    // Child 1 is where a highlighted button is lifted to; everything below draws over it.
    bf::GameObject* circle = ui.Node("circle", *root, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    circle->AddComponent<VectorIcon>()->icon = "spotlight";
    lesson->circle = &bf::RectTransform::Of(*circle);
    VectorIcon* hand = ui.Icon("hand", *root, {0.5f, 0.5f}, {0.0f, 0.0f}, 140.0f, "hand");
    // The hands, the strip, the welcome panel and the swipe pictures are hidden one by one, so
    // activating the root shows none of them by itself.
    hand->gameObject().SetActive(false);
    lesson->hand = &hand->gameObject();
    VectorIcon* handLeft = ui.Icon("handLeft", *root, {0.5f, 0.5f}, {0.0f, 0.0f}, 140.0f, "hand_left");
    handLeft->gameObject().SetActive(false);
    lesson->handLeft = &handLeft->gameObject();

    bf::GameObject* strip = ui.Node("instructionPanel", *root, {0.5f, 0.5f}, {0.0f, 500.0f}, {1440.0f, 130.0f});
    // The strip and its text let the pointer through, so an instruction does not block what lies
    // under it.
    ui.Plate(*strip, Color(0.08f, 0.1f, 0.16f, 0.94f), 34.0f)->raycastTarget = false;
    bf::Text* text = ui.Label("Text", *strip, {0.5f, 0.5f}, {0.0f, 0.0f}, {1380.0f, 110.0f}, "", 50.0f);
    text->raycastTarget = false;
    strip->SetActive(false);
    lesson->instructionPanel = strip;
    lesson->instructionText = text;

    // Waits above the view: 600 high and centred at 1000, its lower edge is at 700, while the top
    // of a 1080 high view is at 540.
    bf::GameObject* welcome = ui.Node("welcomePanel", *root, {0.5f, 0.5f}, {0.0f, 1000.0f}, {1100.0f, 600.0f});
    ui.Plate(*welcome, Color(0.1f, 0.13f, 0.22f, 0.97f), 40.0f);
    bf::Text* title = ui.Label("Title", *welcome, {0.5f, 1.0f}, {0.0f, -85.0f}, {1000.0f, 110.0f},
                               "Welcome, Commander!", 70.0f, kGoldText);
    title->outlineWidth = 4.0f;
    bf::Text* story = ui.Label("Text", *welcome, {0.5f, 0.5f}, {0.0f, 20.0f}, {940.0f, 220.0f},
                               "Your statue stands on the left, the enemy's on the right. Dig gold, train "
                               "troops and break the enemy statue to win!",
                               44.0f, kText, false);
    // The story is longer than one line of the 940 wide box.
    story->wrap = true;
    bf::Ref<Tutorial> ref = lesson;
    // The welcome's one button is what Return, Space and Escape press.
    lesson->welcomeButton = ui.TextButton("OnCloseButtonClick", *welcome, {0.5f, 0.0f}, {0.0f, 100.0f},
                                          {420.0f, 120.0f}, "play", "Let's go!", kGreen, [ref] {
                                              if (ref) ref->OnCloseButtonClick();
                                          });
    DialogButton::Mark(lesson->welcomeButton.Get(), true, true);
    welcome->SetActive(false);
    lesson->welcomePanel = welcome;

    VectorIcon* swipe = ui.Icon("swipeDirection", *root, {0.5f, 0.5f}, {-120.0f, 80.0f}, 300.0f, "swipe");
    swipe->gameObject().SetActive(false);
    lesson->swipeDirection = &swipe->gameObject();
    VectorIcon* swipeHand = ui.Icon("handAnim", *root, {0.5f, 0.5f}, {180.0f, -40.0f}, 150.0f, "hand");
    swipeHand->gameObject().SetActive(false);
    lesson->handAnim = &swipeHand->gameObject();
    // The swipe starts where handAnim was placed, at 180, and runs 600 to the left, ending at
    // -420.
    lesson->swipeFromX = 180.0f;
    lesson->swipeToX = -420.0f;

    // Indexed as the lessons count them: the six troops, then attack, defend and retreat.
    if (auto* bar = dynamic_cast<BuyTroopUI*>(player.buyTroopUI.Get())) {
        lesson->buyTroopComp = bar;
        for (const bf::Ref<ButtonBuyUI>* b :
             {&bar->sword, &bar->wizard, &bar->spear, &bar->miner, &bar->archer, &bar->giant}) {
            // A slot without a button still adds an empty entry, so the troops after it keep their
            // numbers.
            lesson->buttonsToShow.emplace_back(b->Get() ? b->Get()->GetComponent<bf::Button>() : nullptr);
        }
    }
    // Guarantees that troops fill exactly indexes 0 to 5, with or without a bar, so attack, defend
    // and retreat land on 6, 7 and 8.
    lesson->buttonsToShow.resize(6);
    lesson->buttonsToShow.push_back(player.attackButton);
    lesson->buttonsToShow.push_back(player.defendButton);
    lesson->buttonsToShow.push_back(player.goHomeButton);
    lesson->playerController = &player;
    lesson->enemyController = gc.enemy;
    lesson->inputController = &input;
    // Lessons receive the same transform that the drag moves and the camera follows.
    lesson->cameraTarget = &cameraTarget;
    lesson->easeMode = bf::Ease::OutBack;
    // From here on TellTutorial finds the lesson; until this is set, presses go unreported.
    gc.tutorial = root;
}

// Builds the pause window with resume, restart, home and the two mute toggles. All actions go to
// the HUD; the panel has no component of its own here.
void BuildPausePanel(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud, GameController& gc) {
    bf::GameObject* panel = ui.Backdrop("pausePanel", canvas, 0.6f);
    // The frame starts above the view while the backdrop covers it in place: at 900 with a height
    // of 640, its lower edge is at 580, past the 540 of a 1080 high view.
    bf::GameObject* frame = ui.Node("Frame", *panel, {0.5f, 0.5f}, {0.0f, 900.0f}, {720.0f, 640.0f});
    ui.Plate(*frame, Color(0.1f, 0.13f, 0.22f, 0.97f), 36.0f);
    ui.Label("Title", *frame, {0.5f, 1.0f}, {0.0f, -80.0f}, {600.0f, 100.0f}, "Paused", 72.0f);
    bf::Ref<InGameCanvas> ref = &hud;
    bf::Button* resume = ui.TextButton("OnResumeButtonClicked", *frame, {0.5f, 0.5f}, {0.0f, 90.0f}, {460.0f, 110.0f},
                                       "play", "Resume", kGreen, [ref] {
                                           if (ref) ref->OnResumeButtonClicked();
                                       });
    // Resume is the button marked for the dialog; Again and Home, which leave the running battle,
    // are not.
    DialogButton::Mark(resume, true, false);
    ui.TextButton("RestartLevel", *frame, {0.5f, 0.5f}, {-140.0f, -50.0f}, {260.0f, 100.0f}, "restart", "Again",
                  kButton, [ref] {
                      if (ref) ref->RestartLevel();
                  });
    ui.TextButton("OnQuitButtonClick", *frame, {0.5f, 0.5f}, {140.0f, -50.0f}, {260.0f, 100.0f}, "home", "Home", kRed,
                  [ref] {
                      if (ref) ref->OnQuitButtonClick(false);
                  });
    // The mute toggles: child 0 shows while muted, child 1 while playing.
    for (int music = 1; music >= 0; --music) {
        const bool isMusic = music == 1;
        bf::Button* b = ui.Button("OnControlSoundClick_" + std::to_string(music), *frame, {0.5f, 0.0f},
                                  {isMusic ? -80.0f : 80.0f, 100.0f}, {120.0f, 120.0f}, kButton, [ref, isMusic] {
                                      if (ref) ref->OnControlSoundClick(isMusic);
                                  });
        const std::string icon = isMusic ? "music" : "sound";
        // Created before the "playing" picture to be child 0. Swapping the two lines would show
        // the wrong picture after a toggle.
        VectorIcon* off = ui.Icon("muted", b->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, 76.0f, icon + "_muted");
        VectorIcon* on = ui.Icon("playing", b->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, 76.0f, icon);
        // Both pictures exist from the start and exactly one is active, chosen here by the saved
        // setting in SoundManager.
        const bool playing = isMusic ? SoundManager::IsMusicOn() : SoundManager::IsSoundOn();
        off->gameObject().SetActive(!playing);
        on->gameObject().SetActive(playing);
        (isMusic ? hud.musicControlButton : hud.soundControlButton) = b;
    }
    panel->SetActive(false);
    hud.pausePanel = panel;
    // The battle shares the panel object with the HUD.
    gc.pausePanel = panel;
}

// Builds the victory window: the hero, the gold won, the next button and the double reward for a
// video. The WinPanelUI on the panel holds the parts it shows, while the HUD handles the video and
// the way to the next level.
void BuildWinPanel(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud, GameController& gc) {
    bf::GameObject* panel = ui.Backdrop("winPanel", canvas, 0.55f);
    bf::GameObject* body = ui.Node("Body", *panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 720.0f});
    ui.Plate(*body, Color(0.1f, 0.13f, 0.22f, 0.97f), 40.0f);
    bf::Text* title =
        ui.Label("Title", *body, {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 110.0f}, "Victory!", 92.0f, kGoldText);
    title->outlineWidth = 4.0f;
    // Added while the panel is inactive, so its references are in place before it first wakes.
    auto* win = panel->AddComponent<WinPanelUI>();
    win->gameController = &gc;
    win->inGameCanvas = &hud;
    win->skeleton =
        PanelFigure(ui, *body, {-270.0f, 30.0f}, {320.0f, 380.0f}, "black_0", Color(1.0f, 0.86f, 0.45f, 0.35f));
    ui.Label("RewardLabel", *body, {0.5f, 0.5f}, {150.0f, 120.0f}, {460.0f, 60.0f}, "Reward", 44.0f);
    ui.Icon("coin", *body, {0.5f, 0.5f}, {20.0f, 30.0f}, 90.0f, "coin");
    // The "0" is a starting text; the panel's component gets the label to write the amount.
    win->bonusGoldText =
        ui.Label("bonusGoldText", *body, {0.5f, 0.5f}, {200.0f, 30.0f}, {280.0f, 100.0f}, "0", 84.0f, kGoldText);
    bf::Ref<InGameCanvas> ref = &hud;
    bf::Ref<WinPanelUI> winRef = win;
    bf::Button* next = ui.TextButton("OnNextLevelButtonClicked", *body, {0.5f, 0.0f}, {-220.0f, 110.0f},
                                     {360.0f, 120.0f}, "next", "Next", kGreen, [ref, winRef] {
                                         // The panel handles the press before the HUD goes on to
                                         // the next level. The two Refs are tested separately, so
                                         // one missing receiver does not stop the other.
                                         if (winRef) winRef->OnNextButtonClick();
                                         if (ref) ref->OnNextLevelButtonClicked();
                                     });
    // The double-reward button: child 0 the label, children 1 to 3 its pictures (dimmed once used).
    bf::Button* x2 = ui.Button("OnX2GoldClick", *body, {0.5f, 0.0f}, {220.0f, 110.0f}, {400.0f, 120.0f},
                               Color::Hex(0x6b3fa0), [ref] {
                                   if (ref) ref->OnX2GoldClick();
                               });
    // The label has to be created before the pictures to become child 0; the video, coin and "x2"
    // that follow become children 1 to 3.
    win->x2RewardText =
        ui.Label("Label", x2->gameObject(), {0.5f, 0.5f}, {40.0f, 0.0f}, {220.0f, 100.0f}, "0", 52.0f, kGoldText);
    ui.Icon("video", x2->gameObject(), {0.0f, 0.5f}, {60.0f, 0.0f}, 70.0f, "video");
    ui.Icon("coin", x2->gameObject(), {1.0f, 0.5f}, {-50.0f, 0.0f}, 60.0f, "coin");
    ui.Label("x2", x2->gameObject(), {0.0f, 1.0f}, {60.0f, -18.0f}, {80.0f, 40.0f}, "x2", 34.0f);
    MenuWidgets widgets{ui.scene};
    TagBonusGemBuilder::Build(widgets, x2->gameObject());  // after the pictures that dim once the video is used
    DialogButton::Mark(next, true, false);
    win->nextButton = &next->gameObject();
    // The panel keeps the object, the HUD below keeps the Button component of the same button.
    win->x2Button = &x2->gameObject();
    hud.x2RewardButton = x2;
    panel->SetActive(false);
    hud.winPanel = panel;
    gc.winPanel = panel;
}

// Builds the defeat window: the hero, a tip and a row of four ways on. The first three buttons go
// to the LosePanel, retry goes to the HUD.
void BuildLosePanel(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud, GameController& gc) {
    bf::GameObject* panel = ui.Backdrop("losePanel", canvas, 0.6f);
    bf::GameObject* content = ui.Node("Content", *panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {1160.0f, 720.0f});
    ui.Plate(*content, Color(0.16f, 0.09f, 0.1f, 0.97f), 40.0f);
    bf::Text* title = ui.Label("Title", *content, {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 110.0f}, "Defeat", 92.0f,
                               Color::Hex(0xff7a6a));
    title->outlineWidth = 4.0f;
    // The component sits on the backdrop, which is still inactive, and gets the window inside it
    // as content.
    auto* lose = panel->AddComponent<LosePanel>();
    lose->content = content;
    lose->skeleton =
        PanelFigure(ui, *content, {-280.0f, 40.0f}, {320.0f, 380.0f}, "black_0", Color(0.75f, 0.8f, 0.95f, 0.28f));
    ui.Label("TipLabel", *content, {0.5f, 0.5f}, {150.0f, 110.0f}, {520.0f, 50.0f}, "Tip", 40.0f, kGoldText);
    bf::Text* tip =
        ui.Label("tipText", *content, {0.5f, 0.5f}, {150.0f, 20.0f}, {540.0f, 130.0f}, "", 38.0f, kText, false);
    // Tips vary in length, so the text wraps within its 540 by 130 box; it stays empty until a tip
    // is set.
    tip->wrap = true;
    lose->tipText = tip;
    bf::Ref<InGameCanvas> ref = &hud;
    bf::Ref<LosePanel> loseRef = lose;
    // One row: home, the shop, the blacksmith, and retry (which goes to the blacksmith by the HUD's way).
    const Vec2 size{265.0f, 84.0f};
    // The four buttons are 280 apart and 265 wide, which leaves gaps of 15. The outer edges at
    // 552.5 from the centre stay inside the 1160 wide window.
    ui.TextButton("HomeOnClick", *content, {0.5f, 0.0f}, {-420.0f, 100.0f}, size, "home", "Home", kButton, [loseRef] {
        if (loseRef) loseRef->HomeOnClick();
    });
    // Shop and Upgrade share one handler and differ in its argument: true for the shop, false for
    // the blacksmith. The names end in 1 and 0 to match.
    ui.TextButton("OnBackHomeClick_1", *content, {0.5f, 0.0f}, {-140.0f, 100.0f}, size, "diamond", "Shop", kButton,
                  [loseRef] {
                      if (loseRef) loseRef->OnBackHomeClick(true);
                  });
    ui.TextButton("OnBackHomeClick_0", *content, {0.5f, 0.0f}, {140.0f, 100.0f}, size, "sword", "Upgrade", kButton,
                  [loseRef] {
                      if (loseRef) loseRef->OnBackHomeClick(false);
                  });
    bf::Button* retry =
        ui.TextButton("RetryLevel", *content, {0.5f, 0.0f}, {420.0f, 100.0f}, size, "restart", "Retry", kGreen, [ref] {
            if (ref) ref->RetryLevel();
        });
    DialogButton::Mark(retry, true, false);
    // The panel's component also receives the retry object, although the press itself is handled
    // by the HUD.
    lose->retryButton = &retry->gameObject();
    panel->SetActive(false);
    hud.losePanel = panel;
    gc.losePanel = panel;
}

// Builds the offer to protect the failing statue for a video. It has no backdrop of its own; Build
// creates the shared popupBackground before it, so the offer draws over that.
void BuildImmortalOffer(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud) {
    bf::GameObject* popup = ui.Node("popupStatueImmortal", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 560.0f});
    // Inactive before PopupImmortal is added, so the component does not wake during building.
    popup->SetActive(false);
    ui.Plate(*popup, Color(0.1f, 0.13f, 0.22f, 0.97f), 40.0f);
    auto* offer = popup->AddComponent<PopupImmortal>();
    ui.Label("Title", *popup, {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 90.0f}, "Your statue is falling!", 60.0f,
             Color::Hex(0xff7a6a));
    ui.Icon("shield", *popup, {0.5f, 0.5f}, {-300.0f, 20.0f}, 170.0f, "shield");
    bf::Text* text =
        ui.Label("Text", *popup, {0.5f, 0.5f}, {90.0f, 20.0f}, {560.0f, 150.0f},
                 "Watch a video: your statue takes no damage for 15 s, and help arrives.", 38.0f, kText, false);
    text->wrap = true;
    bf::Ref<PopupImmortal> ref = offer;
    bf::Button* protect = ui.TextButton("GetOnClick", *popup, {0.5f, 0.0f}, {140.0f, 90.0f}, {420.0f, 110.0f}, "video",
                                        "Protect", kGreen, [ref] {
                                            if (ref) ref->GetOnClick();
                                        });
    MenuWidgets widgets{ui.scene};
    // Put on after the button's label and icon, so the tag draws over both.
    TagBonusGemBuilder::Build(widgets, protect->gameObject());
    ui.TextButton("ClosePopup", *popup, {0.5f, 0.0f}, {-230.0f, 90.0f}, {260.0f, 110.0f}, "refund", "No", kRed, [ref] {
        // The sound is played by the button itself, before the popup is told to close and outside
        // the Ref check.
        GameSound::Play("ui_confirm");
        if (ref) ref->ClosePopup();
    });
    popup->SetActive(false);
    hud.popupStatueImmortal = popup;
}

// The one-time note that the field scrolls, low over the field above the troop bar.
void BuildDragHint(Ui& ui, bf::GameObject& canvas) {
    bf::GameObject* holder = ui.Node("DragHint", canvas, {0.5f, 0.0f}, {0.0f, 250.0f}, {1000.0f, 70.0f});
    bf::GameObject* note = ui.Node("note", *holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 70.0f});
    // The note lies over the field, so it lets drags through to it.
    ui.Plate(*note, Color(0.05f, 0.06f, 0.1f, 0.8f), 30.0f)->raycastTarget = false;
    bf::Text* text = ui.Label("Text", *note, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 60.0f}, DragHint::TEXT, 32.0f);
    // The text shrinks from 32 if the hint does not fit its 960 wide box.
    text->bestFit = true;
    text->maxSize = 32.0f;
    // The component sits on the holder, which stays active, and not on the note: hiding the note
    // would otherwise switch off the component that has to show it.
    holder->AddComponent<DragHint>()->note = note;
    note->SetActive(false);
}

// Builds two messages: the fixed one that no video is available, and a general one whose text is
// set when a press is refused.
void BuildNotice(Ui& ui, bf::GameObject& canvas, InGameCanvas& hud) {
    // Rests above the view: 120 high and centred at 1000, its lower edge is at 940.
    bf::GameObject* notice = ui.Node("noAdsNotice", canvas, {0.5f, 0.5f}, {0.0f, 1000.0f}, {1420.0f, 120.0f});
    ui.Plate(*notice, Color(0.05f, 0.06f, 0.1f, 0.92f), 30.0f);
    ui.Label("Text", *notice, {0.5f, 0.5f}, {0.0f, 0.0f}, {1380.0f, 100.0f}, AdsManager::NO_VIDEO_NOTICE, 40.0f);
    hud.noAdsNotice = notice;
    // The battle's notice for a refused press (the menu has the same): it says what is missing.
    bf::GameObject* banner = ui.Node("Notify", canvas, {0.5f, 0.5f}, {0.0f, InGameCanvas::NOTICE_OFF_Y}, {1100.0f, 110.0f});
    ui.Plate(*banner, Color(0.05f, 0.06f, 0.1f, 0.92f), 30.0f);
    bf::Text* text = ui.Label("Text", *banner, {0.5f, 0.5f}, {0.0f, 0.0f}, {1060.0f, 100.0f}, "", 38.0f);
    // The messages differ in length, so the text shrinks from 38 to fit the 1060 wide box.
    text->bestFit = true;
    text->maxSize = 38.0f;
    auto* notify = banner->AddComponent<Notify>();
    notify->contentText = text;
    // The same place the banner was created at, so the first move starts where the banner already
    // stands.
    notify->startPos = {0.0f, InGameCanvas::NOTICE_OFF_Y};
    // Shown high, in the strip between the top counters, above a lesson's panels and the fight.
    notify->endPos = {0.0f, 400.0f};
    notify->showTime = 1.5f;
}

}  // namespace

InGameCanvas* BattleHudBuilder::Build(bf::Scene& scene, GameController& gc, bf::GameObject& cameraObject) {
    PlayerController* player = gc.player.Get();
    bf::Transform* levelRoot = gc.transform().root();
    bf::GameObject* root = levelRoot ? &levelRoot->gameObject() : nullptr;
    // Checked before the first object is created, so a null return leaves nothing behind in the
    // scene. Callers have to expect null when the battle has no player or no level root.
    if (!player || !root) return nullptr;
    Ui ui{scene};

    // The camera rig: the drag moves "CameraTarget" inside "CameraRig", whose origin puts the drag rule's
    // field centre on the field's.
    bf::GameObject* rig = scene.CreateGameObject("CameraRig", &root->transform());
    // Since the target is a child of the rig, its local x is the drag's own coordinate and its
    // world x is that value less OFFSET_X.
    rig->transform().localPosition = {-InputController::OFFSET_X, 0.0f};
    bf::GameObject* target = scene.CreateGameObject("CameraTarget", &rig->transform());
    bf::GameObject* drag = scene.CreateGameObject("InputController", &root->transform());
    // The surface and the controller share one object under the level root, outside the canvas.
    drag->AddComponent<bf::DragSurface>();
    auto* input = drag->AddComponent<InputController>();
    input->cameraTarget = &target->transform();
    auto* camera = cameraObject.GetComponent<bf::Camera>();
    // The view size is set before PixelsPerUnit is read below, because the scale depends on it. At
    // 100 pixels per unit the ratio would be 0.01, so a 50 pixel drag moves the target 0.5.
    camera->orthographicSize = VIEW_SIZE;
    // The field moves under the finger: one drag pixel is one pixel of the world.
    input->ratio = 1.0f / camera->PixelsPerUnit();
    // The battle opens at the left end of the field, where the player's statue stands, using the
    // bound for a 1920 by 1080 view.
    target->transform().localPosition = {InputController::LeftBound(1920, 1080), 0.0f};
    // Takes the target's world x, which includes the rig's offset, so the camera starts on its
    // target instead of travelling there.
    cameraObject.transform().SetPosition({target->transform().position().x, VIEW_Y});
    auto* manager = cameraObject.AddComponent<CameraManager>();
    manager->followCamera = camera;
    manager->playerStatue = gc.playerStatue;
    manager->camTarget = &target->transform();
    // The manager gets the same input and target that the drag uses, so both work on one position.
    manager->input = input;
    manager->player = player;

    bf::GameObject* canvasObject = scene.CreateGameObject("InGameCanvas", &root->transform());
    canvasObject->AddComponent<bf::RectTransform>();
    canvasObject->AddComponent<bf::Canvas>()->sortOrder = 10;
    // The component is added before the parts are built, because their actions take Refs to it and
    // their objects are stored in it.
    auto* hud = canvasObject->AddComponent<InGameCanvas>();
    hud->gameController = &gc;
    hud->playerController = player;
    hud->enemyController = gc.enemy;
    // The link goes both ways: the HUD has the battle and the battle has the HUD.
    gc.inGameCanvas = hud;

    BuildTop(ui, *canvasObject, *hud, gc, *player);
    BuildTroopBar(ui, *canvasObject, gc, *player);
    // Copied only now, because BuildTroopBar has just stored the bar in the player.
    gc.buyTroopUI = player->buyTroopUI;
    BuildOrders(ui, *canvasObject, gc, *player);
    BuildSupportOffer(ui, *canvasObject, *hud);
    BuildBanner(ui, *canvasObject, *hud);
    BuildQuestHint(ui, *canvasObject);
    MenuWidgets progression(scene);
    // The item drawer belongs to the HUD: under the lesson's mask and the pop-ups' backdrop.
    ItemHudBuilder::Build(progression, *canvasObject, *hud, *player);
    BuildDragHint(ui, *canvasObject);
    // Follows the troop bar and the orders, whose buttons it collects, and draws over the parts
    // made so far, so its mask covers them.
    BuildTutorial(ui, *canvasObject, gc, *player, *input, target->transform());
    // Made after the lesson and before the pop-ups, so it dims the HUD and the lesson but stays
    // behind the windows.
    hud->popupBackground = ui.Backdrop("popupBackground", *canvasObject, 0.55f);
    hud->popupBackground->SetActive(false);
    BuildImmortalOffer(ui, *canvasObject, *hud);
    // The rank-up popup and the map description, as the menu builds them.
    hud->popupUserLevelUp = ProgressionPopups::BuildRankUp(progression, *canvasObject);
    hud->popupMapDescription = ProgressionPopups::BuildMapDescription(progression, *canvasObject);
    // The shop receives the HUD as its last argument, unlike the pop-ups built around it.
    hud->shopIngame = ShopBuilder::Build(progression, *canvasObject, "shopIngame", hud);
    hud->popupDragonChest = DragonChestBuilder::Build(progression, *canvasObject);
    // The pause, win and lose panels follow the pop-ups, so they draw over one that is still open.
    BuildPausePanel(ui, *canvasObject, *hud, gc);
    BuildWinPanel(ui, *canvasObject, *hud, gc);
    BuildLosePanel(ui, *canvasObject, *hud, gc);
    // Built after the panels, so a refusal can be read while one of them is showing.
    BuildNotice(ui, *canvasObject, *hud);
    // The "+N" burst under the total counters when a bonus is booked during the battle, over the panels (the
    // level's reward is booked while the win panel shows).
    RewardEffectsBuilder::BuildCurrencyEffect(scene, *canvasObject, {1.0f, 1.0f}, {-280.0f, -340.0f});

    // The key an enemy drops flies over the HUD to its slot.
    if (EnemyController* enemy = gc.enemy.Get()) {
        // This is a template and not a key in the scene. It is made only when there is an enemy
        // controller to hold it.
        bf::GameObject* key = scene.engine().CreateTemplate("keyTreasure");
        bf::RectTransform::Of(*key).sizeDelta = {96.0f, 96.0f};
        key->AddComponent<VectorIcon>()->icon = "key";
        key->AddComponent<ObjectKey>();
        enemy->keyTreasure = key;
        // The enemy gets the canvas object along with the template, since the flight takes place
        // in the canvas and not in the field.
        enemy->inGameCanvas = canvasObject;
    }

    auto* keys =
        scene.CreateGameObject("BattleDesktopControls", &root->transform())->AddComponent<BattleDesktopControls>();
    // Comes last because it needs the finished HUD, the input and the player; it lives on its own
    // object beside the canvas.
    keys->hud = hud;
    keys->inputController = input;
    keys->player = player;
    keys->gameController = &gc;
    return hud;
}
