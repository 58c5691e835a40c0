/*
 * Builds three full-screen reward panels under a canvas: the quests with their two tabs, the daily
 * calendar and the lucky spin. Each builder adds the screen's component to a stretched root,
 * creates the widgets, stores them in that component's fields, and returns the root switched off.
 * Clicks travel the other way: a button's handler holds a Ref to the component and calls one of
 * its methods. The calendar and the wheel read their entries from content files; a faulty file
 * gives a message on the window and an empty list in the component. Creation order matters
 * throughout, because later siblings are drawn over earlier ones.
 */
#include "game/scenes/RewardScreens.hpp"

#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/MainModel.hpp"
#include "game/rewards/AchievementUI.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/MiniRewardEff.hpp"
#include "game/rewards/PopupDailyReward.hpp"
#include "game/rewards/PopupLuckySpin.hpp"
#include "game/rewards/QuestManager.hpp"
#include "game/rewards/SpinProcess.hpp"
#include "game/rewards/SpinReward.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/scenes/TagBonusGemBuilder.hpp"

using namespace menu_style;

namespace {

// The shared palette has anchors for the left middle and the corners but none for the right
// middle, so this one is local.
const Vec2 kRight{1.0f, 0.5f};
const Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
const Color kBarBack(0.05f, 0.07f, 0.1f, 0.7f);
const Color kBarFill = Color::Hex(0x4fc060);

// A row's parts, shared by the daily and the achievement rows.
template <class Row>
Row* BuildRow(MenuWidgets& ui, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float barWidth,
              int index, MiniRewardEff* rewardEff) {
    // Works for any Row type that has the fields and the two claim methods used below. Positions
    // are centres measured from the parent's top left corner, so y values go down as negatives.
    GameObject* box = ui.Box(name, parent, kTopLeft, position, size, kPanelLight, 16.0f);
    auto* row = box->AddComponent<Row>();
    row->rewardEff = rewardEff;
    row->background = box->GetComponent<bf::Image>();
    const float left = 24.0f;
    // On a 584 wide daily card the text is 404 wide and ends at 428, while the 130 wide button,
    // centred 75 from the right edge, starts at 444. A wider button needs a larger deduction here.
    const float width = size.x - 180.0f;  // the claim button takes the right end
    // Labels are placed by their centre, so the common left edge is turned into left + width / 2.
    // The text starts empty and is filled in through the row's fields.
    auto line = [&](const char* field, float y, float height, float font, Color color, bool bold) {
        bf::Text* t = ui.Label(field, *box, kTopLeft, {left + width / 2.0f, y}, {width, height}, "", font, color, bold);
        t->align = bf::TextAlign::Left;
        t->bestFit = true;
        // At the three font sizes used here, 26, 23 and 22, seven tenths is below 20, so the floor
        // of 20 is what counts. The factor matters only for fonts above about 28.
        t->minSize = std::max(font * 0.7f, 20.0f);  // still easy to read in a 1280x720 window
        t->maxSize = font;
        return t;
    };
    row->titleText = line("titleText", -22.0f, 32.0f, 26.0f, Color::Hex(0xf2d27a), true);
    row->descriptionText = line("descriptionText", -52.0f, 30.0f, 23.0f, kText, false);
    row->rewardText = line("rewardText", -80.0f, 28.0f, 22.0f, kGold, true);
    // The bar may not run under the claim button. Daily rows ask for 400 of 404 and achievement
    // rows for 640 of 702, so both keep the width they ask for; a narrower card would shorten the
    // bar.
    barWidth = std::min(barWidth, width);
    GameObject* back = ui.Node("barBack", *box, Vec2{0.0f, 0.0f}, {left + barWidth / 2.0f, 16.0f}, {barWidth, 22.0f});
    ui.Fill(*back, bf::UiSprite::Rounded(11.0f, "bar"), kBarBack);
    GameObject* fill = ui.Node("processImage", *back, kLeft, {0.0f, 0.0f}, {0.0f, 22.0f});
    // The fill starts with no width. With its pivot on the left edge, setting the width makes it
    // grow to the right only; with a centred pivot it would spread both ways and leave the bar.
    bf::RectTransform::Of(*fill).pivot = {0.0f, 0.5f};
    row->processImage = ui.Fill(*fill, bf::UiSprite::Rounded(11.0f, "bar-fill"), kBarFill);
    bf::Text* progress =
        ui.Label("progressText", *back, kCenter, {0.0f, 0.0f}, {barWidth, 24.0f}, "", 22.0f, kText, true);
    row->progressText = progress;
    // The button's handlers outlive this function, so they keep a Ref and test it before the call
    // instead of holding the bare pointer.
    bf::Ref<Row> self(row);
    bf::Button* claim = ui.Button("ClaimOnClick_" + std::to_string(index), *box, kRight, {-75.0f, 0.0f},
                                  {130.0f, 70.0f}, "Claim", kGreen, [self] {
                                      if (self) self->OnClaimButtonClick();
                                  });
    row->claimButton = claim;
    // "Go" and "Done" look pressable: a press says what is left or that it is claimed.
    claim->onRefused.AddListener([self] {
        if (self) self->OnRefusedClaim();
    });
    // The row keeps the button's own label so that its wording can change with the state of the
    // claim. The lookup depends on the child being named "Label", as it is in MenuWidgets::Button.
    row->claimText = claim->gameObject().transform().Find("Label")->gameObject().GetComponent<bf::Text>();
    return row;
}

// The list under member of a content file, or none (reported as the one line naming the file and the field)
// when the file or the member is missing, or an entry's field is not a number of the kind it needs: those
// listed in integers must be whole numbers, those in numbers any number, wherever an entry has them.
std::optional<nlohmann::json> ContentList(const bf::Content* content, const char* path, const char* member,
                                          std::size_t count, std::initializer_list<const char*> integers,
                                          std::initializer_list<const char*> numbers, std::string& fault) {
    // With no content at all the result is empty but fault stays untouched. Callers show their
    // message only when fault has text, so this case gives a screen with default entries and no
    // error.
    if (!content) return std::nullopt;
    bf::ContentError error;
    auto json = content->Load(path, &error);
    if (json) {
        // From here an empty message means that no fault has been found. The file and member are
        // filled in beforehand, so the checks below only have to add the message.
        error = {std::string(path) + ".json", member, ""};
        // The order of the tests matters: the member is looked up only in an object that contains
        // it, and its size is read only when it is an array. A list that is too long is refused
        // just like one that is too short.
        if (!json->is_object() || !json->contains(member) || !(*json)[member].is_array() ||
            (*json)[member].size() != count) {
            error.message = "expected a list of " + std::to_string(count) + " entries";
        }
        // The loop runs only while there is no fault, so a list of the wrong length is never
        // indexed and the first fault found is the one reported.
        for (std::size_t i = 0; error.message.empty() && i < count; ++i) {
            const nlohmann::json& entry = (*json)[member][i];
            const std::string at = std::string(member) + "[" + std::to_string(i) + "]";
            // Setting the message here also switches off the field checks below, which need an
            // object to search.
            if (!entry.is_object()) error = {error.file, at, "expected an object"};
            for (const char* field : integers) {
                // A missing field is accepted and left to the caller's default; only a present
                // field of the wrong kind is a fault. For example, a value of 2.5 in the fourth
                // slot is reported at "slots[3].value" as "expected an integer".
                if (error.message.empty() && entry.contains(field) && !entry[field].is_number_integer())
                    error = {error.file, at + "." + field, "expected an integer"};
            }
            for (const char* field : numbers) {
                if (error.message.empty() && entry.contains(field) && !entry[field].is_number())
                    error = {error.file, at + "." + field, "expected a number"};
            }
        }
        if (error.message.empty()) return (*json)[member];
    }
    // Reached both when loading failed, with the error that Load filled in, and when a check above
    // failed. The text goes to the log and to the caller, which puts it on the screen.
    fault = error.What();
    GameLog::Warning(fault);
    return std::nullopt;
}

// A missing field and one that is not a whole number both give the fallback. JSON's 2.0 counts as
// a decimal number, so it gives the fallback too.
int IntOf(const nlohmann::json& entry, const char* field, int fallback = 0) {
    const auto it = entry.find(field);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// A window over a dimmed menu, with its title and the player's currencies.
GameObject* Window(MenuWidgets& ui, GameObject& panel, const char* title, Vec2 size, bf::Ref<bf::Text>& gold,
                   bf::Ref<bf::Text>& diamonds) {
    // The dimming fill is a raycast target, so a press beside the window lands on it and not on
    // the menu behind.
    ui.Fill(panel, bf::UiSprite::Rect(), kDim, true);
    GameObject* window = ui.Box("Window", panel, kCenter, {0.0f, 0.0f}, size, kPanel, 30.0f);
    ui.Label("Title", *window, kTopLeft, {260.0f, -60.0f}, {480.0f, 80.0f}, title, 58.0f, Color::Hex(0xf2d27a), true);
    // The two references are the popup's own fields, filled here so that the caller has nothing
    // left to assign.
    gold = ui.CurrencyPill("goldText", *window, kTopRight, {-560.0f, -60.0f}, true);
    diamonds = ui.CurrencyPill("diamondText", *window, kTopRight, {-300.0f, -60.0f}, false);
    return window;
}

// The shower of gains over a screen whose window (of that size, centred) has the currency pills at its top
// right, where the pieces fly.
bf::Ref<BonusCurrencyEff> Shower(MenuWidgets& ui, GameObject& panel, Vec2 windowSize) {
    GameObject* go = ui.Stretch("bonusCurrencyObject", panel);
    auto* eff = go->AddComponent<BonusCurrencyEff>();
    // These are offsets from the centre of the screen and follow the pills, which sit 560 and 300
    // from the window's right edge and 60 below its top. For the 1820 x 1010 quest window gold
    // ends at (310, 445) and diamonds at (570, 445), each 40 left of its pill's centre. Moving the
    // pills means changing these numbers, and the size passed in must be that of the window.
    eff->goldEndPos = {windowSize.x / 2.0f - 600.0f, windowSize.y / 2.0f - 60.0f};
    eff->diamondEndPos = {windowSize.x / 2.0f - 340.0f, windowSize.y / 2.0f - 60.0f};
    GameObject* glow = ui.Node("lightImage", *go, kCenter, {0.0f, 0.0f}, {420.0f, 420.0f});
    auto* rays = glow->AddComponent<RotatingGlow>();
    rays->raycastTarget = false;
    eff->lightImage = rays;
    bf::Text* label = ui.Label("valueText", *go, kCenter, {0.0f, 0.0f}, {400.0f, 90.0f}, "", 80.0f, kGold, true);
    label->outlineWidth = 4.0f;
    label->outlineColor = kInk;
    eff->valueText = label;
    label->gameObject().SetActive(false);
    // The label was switched off by itself as well, so activating the shower alone does not show
    // an amount; the label has to be activated too.
    go->SetActive(false);
    return eff;
}

// The burst of diamonds a paid video sets off at its button: placed beside the button, not on it, because
// the button may hide as soon as the video pays.
GameObject* BurstBeside(MenuWidgets& ui, GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject* burst = ui.Node("diamondEff", parent, anchor, position, {220.0f, 220.0f});
    ui.Fill(*burst, bf::UiSprite::Circle("burst"), Color(0.61f, 0.9f, 1.0f, 0.7f));
    burst->SetActive(false);
    return burst;
}

}  // namespace

// The manager owns the window and the tab switching, while each tab has its own component.
// showableObjects and tabButtons are parallel lists: daily quests are index 0 and achievements
// index 1, and ShowObject(i) relies on that order.
GameObject* RewardScreens::BuildQuestPanel(MenuWidgets& ui, GameObject& canvas) {
    GameObject* panel = ui.Stretch("questPanel", canvas);
    ui.Fill(*panel, bf::UiSprite::Rect(), kDim, true);
    auto* manager = panel->AddComponent<QuestManager>();
    GameObject* window = ui.Box("panel", *panel, kCenter, {0.0f, 0.0f}, {1820.0f, 1010.0f}, kPanel, 30.0f);
    manager->panel = window;
    // The title and both tabs left of the ad banner's place at the top centre.
    ui.Label("Title", *window, kTopLeft, {150.0f, -60.0f}, {240.0f, 80.0f}, "Quests", 56.0f, Color::Hex(0xf2d27a),
             true);
    manager->goldText = ui.CurrencyPill("goldText", *window, kTopRight, {-560.0f, -60.0f}, true);
    manager->diamondText = ui.CurrencyPill("diamondText", *window, kTopRight, {-300.0f, -60.0f}, false);
    bf::Ref<QuestManager> m(manager);
    bf::Button* close =
        ui.Button("OnCloseButtonClick", *window, kTopRight, {-90.0f, -60.0f}, {130.0f, 80.0f}, "Close", kRed, [m] {
            if (m) m->OnCloseButtonClick();
        });
    const char* tabNames[] = {"Daily quests", "Achievements"};
    for (int i = 0; i < 2; ++i) {
        // The tabs are 210 wide and 218 apart, which leaves a gap of 8. They cover 277 to 487 and
        // 495 to 705, to the right of the title, which ends at 270, and clear of the window's
        // middle at 910.
        bf::Button* tab = ui.Button("ShowObject_" + std::to_string(i), *window, kTopLeft, {382.0f + 218.0f * i, -60.0f},
                                    {210.0f, 80.0f}, tabNames[i], kBlue, [m, i] {
                                        if (!m) return;
                                        m->PlaySoundClick();
                                        m->ShowObject(i);
                                    });
        manager->tabButtons.push_back(tab->gameObject().GetComponent<bf::Image>());
    }

    // The icons of a claim's rewards, over both tabs.
    GameObject* icons = ui.Stretch("miniRewardEff", *panel);
    // Created before the tabs because every row stores this pointer as it is built. That would
    // leave it drawn under them, so its sibling index is raised at the end of the method.
    auto* mini = icons->AddComponent<MiniRewardEff>();
    mini->coinSprite.fillColor = kGold;
    mini->diamondSprite.fillColor = kDiamond;
    mini->expSprite.fillColor = Color::Hex(0xb07ae0);
    {
        bf::Scene& templates = ui.scene().engine().TemplateScene();
        // The icon is a template kept outside the panel, from which the reward icons are made. Its
        // amount text must be created in the same template scene, as a child, so that the two stay
        // together.
        GameObject* templ = ui.scene().engine().CreateTemplate("rewardIcon");
        bf::RectTransform::Of(*templ).SetPoint(kCenter, {0.0f, 0.0f}, {44.0f, 44.0f});
        auto* picture = templ->AddComponent<bf::Image>();
        picture->raycastTarget = false;
        GameObject* amount = templates.CreateGameObject("amountText", &templ->transform());
        bf::RectTransform::Of(*amount).SetPoint(kLeft, {110.0f, 0.0f}, {170.0f, 50.0f});
        auto* text = amount->AddComponent<bf::Text>();
        text->fontSize = 34.0f;
        text->bold = true;
        text->color = kText;
        text->outlineWidth = 3.0f;
        text->outlineColor = kInk;
        text->align = bf::TextAlign::Left;
        text->raycastTarget = false;
        mini->icon = templ;
    }
    manager->miniRewardEff = mini;

    // ---- the daily tab ----
    GameObject* daily = ui.Stretch("dailyQuest", *window);
    auto* tab = daily->AddComponent<DailyQuestUI>();
    manager->dailyQuest = tab;
    manager->showableObjects.push_back(daily);
    bf::Ref<DailyQuestUI> d(tab);
    constexpr int kColumns = 3, kRows = 5;
    const Vec2 card{584.0f, 124.0f};
    // The rows sit in a scroll view hung from its top edge, so a renewed list unrolls downwards.
    const Vec2 listSize{22.0f + kColumns * (card.x + 12.0f), kRows * (card.y + 8.0f)};
    GameObject* listView = ui.Node("scrollRect", *daily, kTopLeft, {0.0f, 0.0f}, listSize);
    bf::RectTransform::Of(*listView).SetPoint(kTopLeft, {0.0f, -140.0f}, listSize, {0.0f, 1.0f});
    listView->AddComponent<bf::Mask>()->showMaskGraphic = false;
    auto* listScroll = listView->AddComponent<bf::ScrollRect>();
    listScroll->horizontal = false;
    GameObject* listRows = ui.Node("content", *listView, kTopLeft, {0.0f, 0.0f}, listSize);
    // The content hangs from the same top left corner as the view and keeps its full height. When
    // the view gets shorter, the mask cuts off the lower rows and the upper ones stay where they
    // are.
    bf::RectTransform::Of(*listRows).SetPoint(kTopLeft, {0.0f, 0.0f}, listSize, {0.0f, 1.0f});
    listScroll->content = &bf::RectTransform::Of(*listRows);
    tab->scrollRect = listScroll;
    tab->scrollRT = &bf::RectTransform::Of(*listView);
    tab->scrollSize = listSize;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // Rows fill from left to right, then downwards. Item 4 is column 1 of row 1, with its
        // centre at x = 22 + 292 + 596 = 910 and y = -62 - 132 = -194.
        const Vec2 at{22.0f + card.x / 2.0f + col * (card.x + 12.0f), -card.y / 2.0f - row * (card.y + 8.0f)};
        tab->questItems.push_back(
            BuildRow<Quest>(ui, *listRows, "Quest_" + std::to_string(i), at, card, 400.0f, i, mini));
    }
    // The day's bar of claimed quests, the three chests and the renewal.
    GameObject* strip = ui.Box("chestStrip", *daily, kBottom, {0.0f, 106.0f}, {1776.0f, 180.0f}, kInk, 20.0f);
    ui.Label("megaTitle", *strip, kLeft, {340.0f, 50.0f}, {600.0f, 44.0f}, "Quests claimed today", 32.0f, kMuted, true);
    GameObject* megaBack = ui.Node("megaBar", *strip, kLeft, {340.0f, -10.0f}, {600.0f, 36.0f});
    ui.Fill(*megaBack, bf::UiSprite::Rounded(18.0f, "mega"), kBarBack);
    GameObject* megaFill = ui.Node("megaProcessImage", *megaBack, kLeft, {0.0f, 0.0f}, {0.0f, 36.0f});
    bf::RectTransform::Of(*megaFill).pivot = {0.0f, 0.5f};
    tab->megaProcessImage = ui.Fill(*megaFill, bf::UiSprite::Rounded(18.0f, "mega-fill"), kGold);
    tab->megaText = ui.Label("megaText", *megaBack, kCenter, {0.0f, 0.0f}, {600.0f, 36.0f}, "0/15", 28.0f, kText, true);
    // The three chests: a wooden, a silver and a golden one, each an animated figure on its button.
    const char* chestSkins[] = {"wood", "silver", "gold"};
    // chestSkins needs an entry for every chest. The lists filled in this loop (chestAnims,
    // chests, chestTexts and chestFrameX) run in parallel, so index c means the same chest in each
    // of them.
    for (int c = 0; c < DailyQuestUI::CHESTS; ++c) {
        const float x = 820.0f + 250.0f * c;
        bf::Button* chest = ui.Button("OnChestClick_" + std::to_string(c), *strip, kLeft, {x, 0.0f}, {220.0f, 164.0f},
                                      "", Color(0.0f, 0.0f, 0.0f, 0.25f), [d, c] {
                                          if (d) d->OnChestClick(c);
                                      });
        bf::SkeletonGraphic* figure = ui.Figure("chestAnim", chest->gameObject(), kBottom, {0.0f, 92.0f},
                                                {210.0f, 130.0f}, "daily_chest", chestSkins[c], 104.0f);
        figure->unscaledTime = true;  // the quest panel also opens over a paused battle
        tab->chestAnims.push_back(figure);
        tab->chests.push_back(chest);
        bf::Text* status =
            ui.Label("chestText", chest->gameObject(), kBottom, {0.0f, 18.0f}, {210.0f, 34.0f}, "", 26.0f, kText, true);
        status->outlineWidth = 2.0f;
        status->outlineColor = kInk;
        tab->chestTexts.push_back(status);
        // The reward frame grows out of the chest: the chest's x from the tab's centre.
        tab->chestFrameX.push_back(std::clamp(-1776.0f / 2.0f + x, -500.0f, 500.0f));
    }
    bf::Button* renew =
        ui.Button("OnRenewClick", *strip, kRight, {-170.0f, 0.0f}, {290.0f, 100.0f}, "Renew (video)", kBlue, [d] {
            if (d) d->OnRenewClick();
        });
    if (bf::Transform* label = renew->gameObject().transform().Find("Label"))
        label->gameObject().GetComponent<bf::Text>()->fontSize = 32.0f;  // the whole line inside the button
    TagBonusGemBuilder::Build(ui, renew->gameObject());
    tab->renewButton = renew;
    // Both tabs are given the same Close button of the window, so a change one of them makes to it
    // also holds for the other.
    tab->closeButton = close;
    renew->gameObject().SetActive(false);
    tab->gemEff = BurstBeside(ui, *strip, kRight, {-170.0f, 0.0f});

    // The chest's reward, over a dimmed tab. The frame is drawn large and shown at 0.7 of its size.
    GameObject* dim = ui.Stretch("secondBg", *daily);
    // Made after the list and the strip, so it covers them and takes their presses while a reward
    // is open. The frame is a later sibling and not a child, so scaling the frame leaves the
    // dimming at full size.
    ui.Fill(*dim, bf::UiSprite::Rect(), kDim, true);
    tab->secondBg = dim;
    GameObject* frame =
        ui.Box("chestRewardFrame", *daily, kCenter, {0.0f, 0.0f}, {1040.0f, 640.0f}, kPanelLight, 36.0f);
    tab->chestRewardFrame = frame;
    ui.Label("Title", *frame, kTop, {0.0f, -80.0f}, {960.0f, 96.0f}, "Chest opened!", 76.0f, Color::Hex(0xf2d27a),
             true);
    ui.CurrencyIcon(*frame, kCenter, {-330.0f, 90.0f}, true, 86.0f);
    tab->goldChestText =
        ui.Label("goldChestText", *frame, kCenter, {-160.0f, 90.0f}, {240.0f, 84.0f}, "", 68.0f, kGold, true);
    ui.CurrencyIcon(*frame, kCenter, {80.0f, 90.0f}, false, 86.0f);
    tab->diamondChestText =
        ui.Label("diamondChestText", *frame, kCenter, {240.0f, 90.0f}, {220.0f, 84.0f}, "", 68.0f, kDiamond, true);
    for (std::size_t i = 0; i < tab->bonusItems.size(); ++i) {
        GameObject* icon = ui.Icon(SpinReward::ItemIcon(tab->bonusItems[i]), *frame, kCenter, {-300.0f, -30.0f}, 80.0f);
        // Icon names an object after its picture. The new name counts from 1, so itemIcon_1 is
        // index 0 of chestItemIcons, in the order of bonusItems. All of them sit on one spot, so
        // they are meant to be shown one at a time.
        icon->name = "itemIcon_" + std::to_string(i + 1);
        tab->chestItemIcons.push_back(icon);
    }
    tab->itemChestText =
        ui.Label("itemChestText", *frame, kCenter, {40.0f, -30.0f}, {600.0f, 70.0f}, "", 48.0f, kText, true);
    // The number at the end of the button's name is the multiplier its click passes on: 1 for the
    // plain claim, 2 for the doubled one.
    ui.Button("OnClaimChestClick_1", *frame, kBottom, {-230.0f, 110.0f}, {400.0f, 130.0f}, "Claim", kGreen, [d] {
        if (d) d->OnClaimChestClick(1);
    });
    bf::Button* chestX2 =
        ui.Button("OnClaimChestClick_2", *frame, kBottom, {230.0f, 110.0f}, {400.0f, 130.0f}, "x2 (video)", kBlue, [d] {
            if (d) d->OnClaimChestClick(2);
        });
    TagBonusGemBuilder::Build(ui, chestX2->gameObject());
    dim->SetActive(false);
    frame->SetActive(false);
    // The item a silver or golden chest pays rises into view in its light, with "+1" (or "+2").
    GameObject* light = ui.Node("bonusIconLight", *daily, kCenter, {0.0f, -700.0f}, {360.0f, 360.0f});
    bf::UiSprite disc = bf::UiSprite::Circle("item-light");
    disc.outlineWidth = 8.0f;
    disc.outlineColor = kGold;
    ui.Fill(*light, disc, kInk);
    for (std::size_t i = 0; i < tab->bonusItems.size(); ++i) {
        GameObject* icon = ui.Icon(SpinReward::ItemIcon(tab->bonusItems[i]), *light, kCenter, {0.0f, 20.0f}, 170.0f);
        icon->name = "bonusIcon_" + std::to_string(i + 1);
        tab->bonusIcons.push_back(icon);
    }
    bf::Text* amount =
        ui.Label("bonusItemAmount", *light, kCenter, {0.0f, -120.0f}, {300.0f, 80.0f}, "+1", 64.0f, kText, true);
    amount->outlineWidth = 3.0f;
    amount->outlineColor = kInk;
    tab->bonusItemAmount = amount;
    tab->bonusIconLight = light;
    light->SetActive(false);

    // ---- the achievement tab ----
    GameObject* achievements = ui.Stretch("achievementTab", *window);
    auto* list = achievements->AddComponent<AchievementUI>();
    list->closeButton = close;
    manager->showableObjects.push_back(achievements);
    // Two columns of rows, one for every achievement of the content; four lines show and more scroll up.
    const Vec2 big{882.0f, 170.0f};
    constexpr float kLine = 186.0f, kShownLines = 4.0f;
    // The number of rows is fixed at this point, so the quest configuration must be loaded before
    // the panel is built. Eight is the least because it fills the four visible lines of two; with
    // fewer achievements some rows have no entry.
    const int count = std::max(8, static_cast<int>(MainModel::dailyQuestConfig.GetAllAchievement().size()));
    // Adding one before halving gives a last odd item its own line: 9 achievements make 5 lines,
    // 930 high in a view of 744.
    const float contentHeight = kLine * static_cast<float>((count + 1) / 2);
    GameObject* view = ui.Node("scrollRect", *achievements, kTopLeft, {910.0f, -150.0f - kLine * kShownLines / 2.0f},
                               {1820.0f, kLine * kShownLines});
    view->AddComponent<bf::Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<bf::ScrollRect>();
    scroll->horizontal = false;
    // Anchored to the top and moved down by half its height, the content has its top edge on the
    // view's top whatever the number of lines.
    GameObject* rows = ui.Node("content", *view, kTop, {0.0f, -contentHeight / 2.0f}, {1820.0f, contentHeight});
    scroll->content = &bf::RectTransform::Of(*rows);
    for (int i = 0; i < count; ++i) {
        const int col = i % 2, row = i / 2;
        // Even items go left and odd ones right, with centres at x = 463 and 1357. The right
        // column ends at 1798, which leaves the same margin of 22 as on the left.
        const Vec2 at{22.0f + big.x / 2.0f + col * (big.x + 12.0f), -big.y / 2.0f - row * kLine};
        list->achievementItems.push_back(
            BuildRow<Achievement>(ui, *rows, "Achievement_" + std::to_string(i), at, big, 640.0f, i, mini));
    }
    manager->bonusCurrencyObject = Shower(ui, *panel, {1820.0f, 1010.0f});
    icons->transform().SetSiblingIndex(panel->transform().childCount() - 1);  // over the shower
    // Both tabs start hidden, so activating the panel alone shows an empty window; one of the tabs
    // has to be activated as well.
    daily->SetActive(false);
    achievements->SetActive(false);
    panel->SetActive(false);
    return panel;
}

// A null content gives tiles with DailyItem's default values. The gifts are read once, while
// building, and stored in the tiles.
GameObject* RewardScreens::BuildCalendar(MenuWidgets& ui, GameObject& canvas, const bf::Content* content) {
    GameObject* panel = ui.Stretch("dailyRewardPanel", canvas);
    auto* popup = panel->AddComponent<PopupDailyReward>();
    GameObject* window = Window(ui, *panel, "Daily reward", {1700.0f, 860.0f}, popup->goldText, popup->diamondText);
    popup->screen = window;
    bf::Ref<PopupDailyReward> p(popup);
    ui.Button("OnCloseButtonClick", *window, kTopRight, {-90.0f, -60.0f}, {130.0f, 80.0f}, "Close", kRed, [p] {
        if (p) p->OnCloseButtonClick();
    });
    std::string fault;
    const auto days = ContentList(content, DAILY_GIFTS, "days", DailyRewardCalendar::DAYS,
                                  {"rewardType", "coinReward", "diamondReward", "item"}, {}, fault);
    // The highlight frame goes under the tiles.
    GameObject* frame = ui.Node("highlight", *window, kCenter, {0.0f, 0.0f}, {238.0f, 378.0f});
    // The frame is 28 larger than a tile in both directions, so a rim of 14 shows all round the
    // tile that lies over it.
    popup->highlight = ui.Fill(*frame, bf::UiSprite::Rounded(28.0f, "highlight"), kDiamond);
    for (int i = 0; i < DailyRewardCalendar::DAYS; ++i) {
        const bool last = i == DailyRewardCalendar::DAYS - 1;
        // Tiles are 210 wide and 230 apart. The start at -690 centres a row of seven, whose last
        // tile stands at -690 + 6 * 230 = 690; another number of days needs a new start.
        const Vec2 at{-690.0f + 230.0f * i, 40.0f};
        GameObject* tile =
            ui.Box("DailyItem_" + std::to_string(i), *window, kCenter, at, {210.0f, 350.0f}, kPanelLight, 22.0f);
        auto* day = tile->AddComponent<DailyItem>();
        day->background = tile->GetComponent<bf::Image>();
        if (days) {
            const nlohmann::json& entry = (*days)[static_cast<std::size_t>(i)];
            // The number is brought into 0 to 2 before the cast, so a 7 in the file becomes 2 and
            // a -1 becomes 0, and the enum never gets a value outside that range.
            day->rewardType = static_cast<DailyItem::DailyRewardType>(std::clamp(IntOf(entry, "rewardType"), 0, 2));
            const DailyGift gift = GiftOf(entry);
            day->coinReward = gift.coinReward;
            day->diamondReward = gift.diamondReward;
            if (gift.item) day->item = *gift.item;
        }
        ui.Label("dayText", *tile, kTop, {0.0f, -40.0f}, {200.0f, 50.0f}, "Day " + std::to_string(i + 1), 36.0f,
                 last ? kGold : kText, true);
        GameObject* icons = ui.Node("rewardIcon", *tile, kCenter, {0.0f, 30.0f}, {200.0f, 120.0f});
        // The diamonds, with the gold or the battle item beside them.
        const bool gold = day->coinReward > 0;
        const bool withItem = day->rewardType == DailyItem::DailyRewardType::Diamond_Item;
        const float iconSize = last ? 92.0f : 76.0f;
        // The diamonds stand in the middle when they are alone and move 42 to the left when gold
        // or an item takes the place on the right.
        ui.CurrencyIcon(*icons, kCenter, {gold || withItem ? -42.0f : 0.0f, 0.0f}, false, iconSize);
        if (gold) ui.CurrencyIcon(*icons, kCenter, {42.0f, 0.0f}, true, iconSize);
        if (withItem) {
            ui.Icon(SpinReward::ItemIcon(day->item), *icons, kCenter, {42.0f, 0.0f}, iconSize);
            bf::Text* count =
                ui.Label("itemText", *icons, kCenter, {80.0f, -36.0f}, {70.0f, 40.0f}, "x1", 30.0f, kText, true);
            count->outlineWidth = 2.0f;
            count->outlineColor = kInk;
        }
        day->rewardIcon = icons;
        day->diamondText =
            ui.Label("diamondText", *tile, kBottom, {0.0f, 100.0f}, {200.0f, 44.0f}, "", 34.0f, kDiamond, true);
        day->coinText = ui.Label("coinText", *tile, kBottom, {0.0f, 54.0f}, {200.0f, 44.0f}, "", 34.0f, kGold, true);
        GameObject* tick = ui.Node("tickImage", *tile, kCenter, {0.0f, -10.0f}, {150.0f, 150.0f});
        ui.Fill(*tick, bf::UiSprite::Circle(), kGreen);
        ui.Label("Mark", *tick, kCenter, {0.0f, 0.0f}, {150.0f, 150.0f}, "OK", 56.0f, kText, true);
        day->tickImage = tick;
        // Must come after the amounts and both texts are set, since the labels were created empty.
        // The list below keeps the tiles in day order.
        day->UpdateValueText();
        popup->items.push_back(day);
    }
    popup->highlightText =
        ui.Label("highlightText", *window, kBottom, {0.0f, 190.0f}, {1200.0f, 50.0f}, "", 36.0f, kMuted, true);
    bf::Button* claim =
        ui.Button("ClaimOnClick_1", *window, kBottom, {-200.0f, 90.0f}, {340.0f, 100.0f}, "Claim", kGreen, [p] {
            if (p) p->ClaimOnClick(1);
        });
    bf::Button* x2 =
        ui.Button("ClaimOnClick_2", *window, kBottom, {200.0f, 90.0f}, {340.0f, 100.0f}, "x2 (video)", kBlue, [p] {
            if (p) p->ClaimOnClick(2);
        });
    popup->buttonClaim = &claim->gameObject();
    popup->buttonX2 = &x2->gameObject();
    TagBonusGemBuilder::Build(ui, x2->gameObject());
    popup->diamondEff = BurstBeside(ui, *window, kBottom, {200.0f, 90.0f});
    // The tiles stay visible under the message, but the popup's list is emptied, which leaves it
    // no day to highlight or pay.
    if (!fault.empty()) {
        bf::Text* text = ui.Label("Fault", *window, kCenter, {0.0f, 0.0f}, {1500.0f, 200.0f},
                                  "The calendar cannot open:\n" + fault, 36.0f, Color::Hex(0xff8080));
        text->wrap = true;
        popup->items.clear();
    }
    // Takes the same size as the Window call above, and is built last so that the pieces fly over
    // the tiles and the buttons.
    popup->bonusCurrencyObject = Shower(ui, *panel, {1700.0f, 860.0f});
    panel->SetActive(false);
    return panel;
}

// Turns one calendar entry into its gift. Negative diamonds become 0, while coins are taken as
// they are written.
DailyGift RewardScreens::GiftOf(const nlohmann::json& entry) {
    DailyGift gift{IntOf(entry, "coinReward"), std::max(0, IntOf(entry, "diamondReward")), std::nullopt};
    if (IntOf(entry, "rewardType") == static_cast<int>(DailyItem::DailyRewardType::Diamond_Item))
        gift.item = BonusTypeFromInt(IntOf(entry, "item")).value_or(BonusType::IncreaseAttackSpeed);
    return gift;
}

// Turns one wheel entry into a slot and replaces what is missing or out of range. An entry with
// myType 5 and value -3 and nothing else gives type 2, value 0, chance 20 and item 0.
SpinSlot RewardScreens::SlotOf(const nlohmann::json& entry) {
    SpinSlot slot;
    slot.myType = static_cast<SpinSlot::SpinRewardType>(std::clamp(IntOf(entry, "myType"), 0, 2));
    const auto chance = entry.find("chancePercentage");
    // Unlike the other fields the chance may be a decimal number, which is why it is not read
    // through IntOf.
    slot.chancePercentage = chance != entry.end() && chance->is_number() ? chance->get<float>() : 20.0f;
    slot.value = std::max(0, IntOf(entry, "value"));
    slot.item = static_cast<BonusType>(std::clamp(IntOf(entry, "item"), 0, 5));
    return slot;
}

// The window stops short of the ad banner at the top centre, so its counters stand clear of it.
GameObject* RewardScreens::BuildLuckySpin(MenuWidgets& ui, GameObject& canvas, const bf::Content* content) {
    GameObject* panel = ui.Stretch("luckySpinPanel", canvas);
    auto* popup = panel->AddComponent<PopupLuckySpin>();
    GameObject* window = Window(ui, *panel, "Lucky spin", {1700.0f, 900.0f}, popup->goldText, popup->diamondText);
    bf::Ref<PopupLuckySpin> p(popup);
    bf::Button* back =
        ui.Button("OnBackButtonClick", *window, kTopRight, {-90.0f, -60.0f}, {130.0f, 80.0f}, "Close", kRed, [p] {
            if (p) p->OnBackButtonClick();
        });
    popup->buttonBack = &back->gameObject();
    std::string fault;
    // Every slot must be present in the file. The chance is listed separately because it may have
    // decimals, while the other three must be whole numbers.
    const auto slots = ContentList(content, LUCKY_SPIN, "slots", LuckySpinRules::SLOTS, {"myType", "value", "item"},
                                   {"chancePercentage"}, fault);

    // The wheel on the left, the needle over its top.
    GameObject* wheel = ui.Node("wheelRT", *window, kCenter, {popup->wheelX, 0.0f}, {700.0f, 800.0f});
    popup->wheelRT = wheel;
    // The slots are children of the disk, and the needle further down is a child of the wheel, so
    // the disk's turning does not carry the needle along.
    GameObject* disk = ui.Node("disk", *wheel, kCenter, {0.0f, -50.0f}, {640.0f, 640.0f});
    ui.Fill(*disk, bf::UiSprite::Circle(), Color::Hex(0x7a3a2a));
    GameObject* inner = ui.Node("inner", *disk, kCenter, {0.0f, 0.0f}, {600.0f, 600.0f});
    ui.Fill(*inner, bf::UiSprite::Circle(), Color::Hex(0xf0e0c0));
    GameObject* hub = ui.Node("hub", *disk, kCenter, {0.0f, 0.0f}, {150.0f, 150.0f});
    ui.Fill(*hub, bf::UiSprite::Circle(), Color::Hex(0xd0602a));
    ui.Label("Label", *hub, kCenter, {0.0f, 0.0f}, {150.0f, 60.0f}, "SPIN", 38.0f, kText, true);
    const Color slotColors[] = {Color::Hex(0x2f6fb8), Color::Hex(0x3f9a4a)};
    for (int i = 0; i < LuckySpinRules::SLOTS; ++i) {
        GameObject* slotObject =
            ui.Node("SpinReward_" + std::to_string(i), *disk, kCenter, {0.0f, 0.0f}, {150.0f, 150.0f});
        ui.Fill(*slotObject, bf::UiSprite::Circle(), slotColors[i % 2]);
        auto* reward = slotObject->AddComponent<SpinReward>();
        if (slots) {
            const nlohmann::json& entry = (*slots)[static_cast<std::size_t>(i)];
            reward->slot = SlotOf(entry);
        }
        const bool coin = reward->slot.myType == SpinSlot::SpinRewardType::Coin;
        if (reward->slot.myType == SpinSlot::SpinRewardType::Item) {
            reward->icon = ui.Icon(SpinReward::ItemIcon(reward->slot.item), *slotObject, kCenter, {0.0f, 22.0f}, 62.0f);
        } else {
            reward->icon = ui.CurrencyIcon(*slotObject, kCenter, {0.0f, 22.0f}, coin, 62.0f);
        }
        reward->valueText = ui.Label(
            "text", *slotObject, kCenter, {0.0f, -36.0f}, {140.0f, 40.0f},
            (reward->slot.myType == SpinSlot::SpinRewardType::Item ? "x" : "+") + std::to_string(reward->slot.value),
            30.0f, kText, true);
        popup->rewardColliders.push_back(reward);
    }
    // The disk's top is at -50 + 320 = 270 and the needle spans 265 to 335, so its lower end just
    // overlaps the rim.
    GameObject* needle = ui.Node("needle", *wheel, kCenter, {0.0f, 300.0f}, {60.0f, 70.0f});
    ui.Fill(*needle, bf::UiSprite::Rounded(12.0f, "needle"), kRed);

    // The buttons and the progress on the right.
    GameObject* side = ui.Node("spinRT", *window, kCenter, {popup->sideX, -20.0f}, {700.0f, 700.0f});
    popup->sideRT = side;
    popup->buttonSpin =
        &ui.Button("SpinOnClick", *side, kCenter, {0.0f, 120.0f}, {420.0f, 130.0f}, "Free spin!", kGreen, [p] {
               if (p) p->SpinOnClick();
           })->gameObject();
    // Stands on the same spot as the free spin button and is drawn over it, so only one of the two
    // is meant to be active at a time.
    popup->buttonSpinAds =
        &ui.Button("SpinAdsOnClick", *side, kCenter, {0.0f, 120.0f}, {420.0f, 130.0f}, "Spin (video)", kBlue, [p] {
               if (p) p->SpinAdsOnClick();
           })->gameObject();
    TagBonusGemBuilder::Build(ui, *popup->buttonSpinAds.Get());
    popup->diamondEff = BurstBeside(ui, *side, kCenter, {0.0f, 120.0f});
    popup->freeSpinCoundownText =
        ui.Label("freeSpinCoundownText", *side, kCenter, {0.0f, 10.0f}, {600.0f, 50.0f}, "", 34.0f, kMuted, true);
    ui.Label("processTitle", *side, kCenter, {0.0f, -120.0f}, {600.0f, 50.0f}, "Spins", 34.0f, kMuted, true);
    GameObject* bar = ui.Node("processRT", *side, kCenter, {0.0f, -180.0f}, {500.0f, 40.0f});
    auto* process = bar->AddComponent<SpinProcess>();
    ui.Fill(*bar, bf::UiSprite::Rounded(20.0f, "spin-bar"), kBarBack);
    GameObject* fill = ui.Node("processImage", *bar, kLeft, {0.0f, 0.0f}, {0.0f, 40.0f});
    bf::RectTransform::Of(*fill).pivot = {0.0f, 0.5f};
    process->processImage = ui.Fill(*fill, bf::UiSprite::Rounded(20.0f, "spin-fill"), kGold);
    // The label takes its width from the component, while the bar was given 500 above, so a new
    // bar length has to be set in both places.
    process->processText =
        ui.Label("processText", *bar, kCenter, {0.0f, 0.0f}, {process->processWidth, 40.0f}, "", 30.0f, kText, true);

    // The reward popup over the wheel.
    GameObject* reward = ui.Stretch("popupReward", *window);
    // This layer covers the whole window and takes the presses, so the spin and close buttons
    // underneath cannot be reached while a reward waits to be claimed.
    ui.Fill(*reward, bf::UiSprite::Rounded(30.0f, "spin-dim"), kDim, true);
    GameObject* rewardFrame = ui.Box("frame", *reward, kCenter, {0.0f, 0.0f}, {760.0f, 420.0f}, kPanelLight, 28.0f);
    ui.Label("Title", *rewardFrame, kTop, {0.0f, -60.0f}, {700.0f, 70.0f}, "You won", 54.0f, Color::Hex(0xf2d27a),
             true);
    // A bare node without a picture, because what was won is known only after a spin.
    popup->rewardIcon = ui.Node("reward-icon", *rewardFrame, kCenter, {-250.0f, 20.0f}, {110.0f, 110.0f});
    popup->rewardText =
        ui.Label("reward-text", *rewardFrame, kCenter, {50.0f, 20.0f}, {560.0f, 80.0f}, "", 60.0f, kText, true);
    ui.Button("ClaimOnClick_1", *rewardFrame, kBottom, {-170.0f, 80.0f}, {300.0f, 96.0f}, "Claim", kGreen, [p] {
        if (p) p->ClaimOnClick(1);
    });
    bf::Button* spinX2 =
        ui.Button("ClaimOnClick_2", *rewardFrame, kBottom, {170.0f, 80.0f}, {300.0f, 96.0f}, "x2 (video)", kBlue, [p] {
            if (p) p->ClaimOnClick(2);
        });
    TagBonusGemBuilder::Build(ui, spinX2->gameObject());
    popup->popupReward = reward;
    popup->rewardFrame = rewardFrame;
    reward->SetActive(false);
    if (!fault.empty()) {
        bf::Text* text = ui.Label("Fault", *window, kCenter, {0.0f, 0.0f}, {1500.0f, 200.0f},
                                  "The wheel cannot open:\n" + fault, 36.0f, Color::Hex(0xff8080));
        text->wrap = true;
        // With the list empty the popup has no slot to land on, though the wheel is still drawn
        // behind the message.
        popup->rewardColliders.clear();
    }
    popup->bonusCurrencyObject = Shower(ui, *panel, {1700.0f, 900.0f});
    // Comes after rewardColliders has reached its final state, so the starting angle is applied to
    // the complete wheel, or to an empty list after a fault.
    popup->SetDiskAngle(0.0f);
    panel->SetActive(false);
    return panel;
}
