/*
 * Runs the daily reward popup from opening through claiming to closing. Opening subscribes to the
 * currency and claim events and reads the number of claimed days from DailyRewardCalendar, which
 * decides the tile backgrounds, the highlight and the buttons. Both claim buttons end in Claim,
 * which books the gift through the calendar and then redraws from the calendar's new state.
 * Subscriptions last from OnEnable to OnDisable.
 */
#include "game/rewards/PopupDailyReward.hpp"

#include "game/rewards/RewardBurst.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/rewards/QuestManager.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

void PopupDailyReward::OnEnable() {
    AdsManager::ShowBanner();
    if (auto* eff = bonusCurrencyObject.Get()) eff->Reset(MainModel::totalGold, MainModel::totalDiamond);
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] {
        UpdateGoldAndDiamondText();
        if (auto* eff = bonusCurrencyObject.Get())
            eff->Watch(MainModel::totalGold, MainModel::totalDiamond, showerFrom_);
    }));
    subs_.Add(MainController::claimDailyGiftCompleteEvent.Subscribe([this] { Init(); }));
    UpdateGoldAndDiamondText();
    ActivateClaimButtons();
    // Has to come before UpdateHighlight, because it refreshes the rewardGot passed there.
    Init();
    UpdateHighlight(rewardGot);
    closing_ = false;
    if (screen) PanelTween::PopIn(*screen, POP_SECONDS);
}

void PopupDailyReward::OnDisable() { subs_.Clear(); }

void PopupDailyReward::UpdateGoldAndDiamondText() {
    if (auto* t = goldText.Get()) t->text = QuestManager::CurrencyText(MainModel::totalGold);
    if (auto* t = diamondText.Get()) t->text = QuestManager::CurrencyText(MainModel::totalDiamond);
}

void PopupDailyReward::ActivateClaimButtons() {
    const bool open =
        DailyRewardCalendar::CanClaimToday() && DailyRewardCalendar::RewardGot() < DailyRewardCalendar::DAYS;
    if (buttonClaim) buttonClaim->SetActive(open);
    if (buttonX2) buttonX2->SetActive(open);
}

void PopupDailyReward::Init() {
    rewardGot = DailyRewardCalendar::RewardGot();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (DailyItem* day = items[i].Get()) {
            day->UpdateValueText();
            // Tile i stands for day i + 1: with rewardGot at 3, indices 0 to 2 pass true and index
            // 3 passes false.
            day->UpdateBackground(rewardGot >= static_cast<int>(i) + 1);
        }
    }
}

void PopupDailyReward::UpdateHighlight(int got) {
    if (got > 6) {
        if (buttonClaim) buttonClaim->SetActive(false);
        if (buttonX2) buttonX2->SetActive(false);
    }
    // After six claims the index is 6, the seventh tile; after seven it is held at 6, so the frame
    // stays on the last day.
    const int day = std::min(got, 6);
    if (day >= static_cast<int>(items.size())) return;
    DailyItem* tile = items[static_cast<std::size_t>(day)].Get();
    if (auto* h = highlight.Get(); h && tile) {
        bf::RectTransform& frame = bf::RectTransform::Of(h->gameObject());
        frame.anchoredPosition = bf::RectTransform::Of(tile->gameObject()).anchoredPosition;
        // Day 7 (and the finished calendar) wears the big gold frame.
        h->color = got < 6 ? bf::Color::Hex(0x59d4f0) : bf::Color::Hex(0xf2c230);
    }
    if (auto* t = highlightText.Get()) {
        if (got > 6) {
            t->text = "All seven days claimed!";
        } else if (DailyRewardCalendar::CanClaimToday()) {
            t->text = "Today: day " + std::to_string(day + 1);
        } else {
            t->text = "Come back tomorrow for day " + std::to_string(day + 1);
        }
    }
}

void PopupDailyReward::ClaimOnClick(int ratio) {
    GameSound::Play("ui_click");
    if (ratio == 1) {
        Claim(1);
        return;
    }
    // The popup may be gone when the video pays out, so the callback holds a reference and tests
    // it first.
    bf::Ref<PopupDailyReward> self(this);
    AdsManager::ShowVideoReward(AdsManager::ADS_X2_DAILY_GIFT, {}, nullptr, [self] {
        if (self) self->Claim(2);
        TrackingManager::WatchAdsX2DailyReward();
        if (self && self->diamondEff) self->StartRoutine(RewardBurst::Play(self->engine(), self->diamondEff.Get()));
    });
}

void PopupDailyReward::Claim(int ratio) {
    // Taken before the booking, so the tile checked, paid and animated stays the same even when
    // RewardGot moves on. The count doubles as the index: 2 days claimed means items[2], day 3.
    const int got = DailyRewardCalendar::RewardGot();
    if (got >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(got)]) return;
    GameSound::Play("ui_daily_reward_paper_tearing");
    // The gift flies from the top of its own tile, its "+N" just over it.
    showerFrom_ = bf::RectTransform::Of(items[static_cast<std::size_t>(got)]->gameObject()).anchoredPosition +
                  bf::Vec2{0.0f, 100.0f};
    // showerFrom_ must be set by now, since the gold event's handler reads it and would otherwise
    // use the previous place. A refused booking leaves before the coin sound and the redraw.
    if (!DailyRewardCalendar::Claim(items[static_cast<std::size_t>(got)]->Gift(), ratio)) return;
    GameSound::Play("ui_received_coin");
    UpdateHighlight(DailyRewardCalendar::RewardGot());
    ActivateClaimButtons();
    items[static_cast<std::size_t>(got)]->PlayClaim();
}

void PopupDailyReward::OnCloseButtonClick() {
    if (closing_) return;
    GameSound::Play("ui_confirm");
    if (!screen) {
        MainController::ShowPanel(0);
        return;
    }
    // Stays true until the next OnEnable, so a second click during the shrinking cannot start
    // another move.
    closing_ = true;
    PanelTween::PopOut(*screen, POP_SECONDS, [] { MainController::ShowPanel(0); });
}
