#include "game/scenes/RewardScreens.hpp"

#include "game/core/MainModel.hpp"
#include "game/rewards/AchievementUI.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/QuestManager.hpp"
#include "game/scenes/MenuWidgets.hpp"

using namespace menu_style;

namespace {

const Vec2 kRight{1.0f, 0.5f};
const Color kDim(0.0f, 0.0f, 0.0f, 0.7f);
const Color kBarBack(0.05f, 0.07f, 0.1f, 0.7f);
const Color kBarFill = Color::Hex(0x4fc060);

// A row's parts, shared by the daily and the achievement rows.
template <class Row>
Row* BuildRow(MenuWidgets& ui, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float barWidth,
              int index) {
    GameObject* box = ui.Box(name, parent, kTopLeft, position, size, kPanelLight, 16.0f);
    auto* row = box->AddComponent<Row>();
    row->background = box->GetComponent<bf::Image>();
    const float left = 24.0f;
    const float width = size.x - 180.0f;  // the claim button takes the right end
    auto line = [&](const char* field, float y, float height, float font, Color color, bool bold) {
        bf::Text* t = ui.Label(field, *box, kTopLeft, {left + width / 2.0f, y}, {width, height}, "", font, color, bold);
        t->align = bf::TextAlign::Left;
        t->bestFit = true;
        t->minSize = font * 0.7f;
        t->maxSize = font;
        return t;
    };
    row->titleText = line("titleText", -22.0f, 32.0f, 26.0f, Color::Hex(0xf2d27a), true);
    row->descriptionText = line("descriptionText", -52.0f, 30.0f, 23.0f, kText, false);
    row->rewardText = line("rewardText", -80.0f, 26.0f, 20.0f, kGold, true);
    barWidth = std::min(barWidth, width);
    GameObject* back = ui.Node("barBack", *box, Vec2{0.0f, 0.0f}, {left + barWidth / 2.0f, 20.0f}, {barWidth, 20.0f});
    ui.Fill(*back, bf::UiSprite::Rounded(11.0f, "bar"), kBarBack);
    GameObject* fill = ui.Node("processImage", *back, kLeft, {0.0f, 0.0f}, {0.0f, 22.0f});
    bf::RectTransform::Of(*fill).pivot = {0.0f, 0.5f};
    row->processImage = ui.Fill(*fill, bf::UiSprite::Rounded(11.0f, "bar-fill"), kBarFill);
    bf::Text* progress =
        ui.Label("progressText", *back, kCenter, {0.0f, 0.0f}, {barWidth, 22.0f}, "", 20.0f, kText, true);
    row->progressText = progress;
    bf::Ref<Row> self(row);
    bf::Button* claim = ui.Button("ClaimOnClick_" + std::to_string(index), *box, kRight, {-75.0f, 0.0f},
                                  {130.0f, 70.0f}, "Claim", kGreen, [self] {
                                      if (self) self->OnClaimButtonClick();
                                  });
    row->claimButton = claim;
    row->claimText = claim->gameObject().transform().Find("Label")->gameObject().GetComponent<bf::Text>();
    return row;
}

}  // namespace

GameObject* RewardScreens::BuildQuestPanel(MenuWidgets& ui, GameObject& canvas) {
    GameObject* panel = ui.Stretch("questPanel", canvas);
    ui.Fill(*panel, bf::UiSprite::Rect(), kDim, true);
    auto* manager = panel->AddComponent<QuestManager>();
    GameObject* window = ui.Box("panel", *panel, kCenter, {0.0f, 0.0f}, {1820.0f, 1010.0f}, kPanel, 30.0f);
    manager->panel = window;
    ui.Label("Title", *window, kTopLeft, {190.0f, -60.0f}, {340.0f, 80.0f}, "Quests", 60.0f, Color::Hex(0xf2d27a),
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
        bf::Button* tab = ui.Button("ShowObject_" + std::to_string(i), *window, kTop, {-300.0f + 320.0f * i, -60.0f},
                                    {300.0f, 80.0f}, tabNames[i], kBlue, [m, i] {
                                        if (!m) return;
                                        m->PlaySoundClick();
                                        m->ShowObject(i);
                                    });
        manager->tabButtons.push_back(tab->gameObject().GetComponent<bf::Image>());
    }

    // ---- the daily tab ----
    GameObject* daily = ui.Stretch("dailyQuest", *window);
    auto* tab = daily->AddComponent<DailyQuestUI>();
    manager->dailyQuest = tab;
    manager->showableObjects.push_back(daily);
    bf::Ref<DailyQuestUI> d(tab);
    constexpr int kColumns = 3, kRows = 5;
    const Vec2 card{584.0f, 124.0f};
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        const Vec2 at{22.0f + card.x / 2.0f + col * (card.x + 12.0f), -140.0f - card.y / 2.0f - row * (card.y + 8.0f)};
        tab->questItems.push_back(BuildRow<Quest>(ui, *daily, "Quest_" + std::to_string(i), at, card, 400.0f, i));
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
    const char* chestNames[] = {"Wooden", "Silver", "Golden"};
    for (int c = 0; c < DailyQuestUI::CHESTS; ++c) {
        bf::Button* chest = ui.Button("OnChestClick_" + std::to_string(c), *strip, kLeft, {820.0f + 250.0f * c, 0.0f},
                                      {220.0f, 150.0f}, chestNames[c], Color::Hex(0x8a5a2e), [d, c] {
                                          if (d) d->OnChestClick(c);
                                      });
        if (bf::Transform* label = chest->gameObject().transform().Find("Label"))
            bf::RectTransform::Of(label->gameObject()).anchoredPosition = {0.0f, 40.0f};
        GameObject* lid = ui.Node("lid", chest->gameObject(), kCenter, {0.0f, -8.0f}, {150.0f, 10.0f});
        ui.Fill(*lid, bf::UiSprite::Rect(), Color(0.0f, 0.0f, 0.0f, 0.35f));
        tab->chests.push_back(chest);
        tab->chestTexts.push_back(ui.Label("chestText", chest->gameObject(), kCenter, {0.0f, -45.0f}, {210.0f, 40.0f},
                                           "", 28.0f, kText, true));
    }
    bf::Button* renew =
        ui.Button("OnRenewClick", *strip, kRight, {-170.0f, 0.0f}, {290.0f, 100.0f}, "Renew (video)", kBlue, [d] {
            if (d) d->OnRenewClick();
        });
    tab->renewButton = renew;
    tab->closeButton = close;
    renew->gameObject().SetActive(false);

    // The chest's reward, over a dimmed tab.
    GameObject* dim = ui.Stretch("secondBg", *daily);
    ui.Fill(*dim, bf::UiSprite::Rect(), kDim, true);
    tab->secondBg = dim;
    GameObject* frame = ui.Box("chestRewardFrame", *daily, kCenter, {0.0f, 0.0f}, {760.0f, 470.0f}, kPanelLight, 28.0f);
    tab->chestRewardFrame = frame;
    ui.Label("Title", *frame, kTop, {0.0f, -60.0f}, {700.0f, 70.0f}, "Chest opened!", 54.0f, Color::Hex(0xf2d27a),
             true);
    ui.CurrencyIcon(*frame, kCenter, {-230.0f, 70.0f}, true, 60.0f);
    tab->goldChestText =
        ui.Label("goldChestText", *frame, kCenter, {-110.0f, 70.0f}, {180.0f, 60.0f}, "", 48.0f, kGold, true);
    ui.CurrencyIcon(*frame, kCenter, {60.0f, 70.0f}, false, 60.0f);
    tab->diamondChestText =
        ui.Label("diamondChestText", *frame, kCenter, {170.0f, 70.0f}, {160.0f, 60.0f}, "", 48.0f, kDiamond, true);
    tab->itemChestText =
        ui.Label("itemChestText", *frame, kCenter, {0.0f, -20.0f}, {700.0f, 50.0f}, "", 34.0f, kText, true);
    ui.Button("OnClaimChestClick_1", *frame, kBottom, {-170.0f, 80.0f}, {300.0f, 96.0f}, "Claim", kGreen, [d] {
        if (d) d->OnClaimChestClick(1);
    });
    ui.Button("OnClaimChestClick_2", *frame, kBottom, {170.0f, 80.0f}, {300.0f, 96.0f}, "x2 (video)", kBlue, [d] {
        if (d) d->OnClaimChestClick(2);
    });
    dim->SetActive(false);
    frame->SetActive(false);

    // ---- the achievement tab ----
    GameObject* achievements = ui.Stretch("achievementTab", *window);
    auto* list = achievements->AddComponent<AchievementUI>();
    list->closeButton = close;
    manager->showableObjects.push_back(achievements);
    const Vec2 big{882.0f, 170.0f};
    for (int i = 0; i < 8; ++i) {
        const int col = i % 2, row = i / 2;
        const Vec2 at{22.0f + big.x / 2.0f + col * (big.x + 12.0f), -150.0f - big.y / 2.0f - row * (big.y + 16.0f)};
        list->achievementItems.push_back(
            BuildRow<Achievement>(ui, *achievements, "Achievement_" + std::to_string(i), at, big, 640.0f, i));
    }
    daily->SetActive(false);
    achievements->SetActive(false);
    panel->SetActive(false);
    return panel;
}
