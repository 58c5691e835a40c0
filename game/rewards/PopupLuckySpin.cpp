/*
 * Drives the turns of a prize wheel from button click to claimed reward. A free turn or a paid-out
 * video calls Spin, which has a target slot drawn, turns diskAngle to bring it to the top and ends
 * in SpinComplete; there the winning index goes into myReward and the popup opens. Claim clears
 * the index, pays the slot and brings the buttons back. The flags spinning and sliding_ together
 * with myReward decide which clicks count, and the cool-down is read again from LuckySpinRules
 * whenever the buttons are redrawn.
 */
#include "game/rewards/PopupLuckySpin.hpp"

#include "game/rewards/RewardBurst.hpp"

#include <cmath>
#include <cstdio>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/rewards/QuestManager.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;
// In C++ the remainder keeps the sign of v, so 8 is added before the second one: -3 gives -3, then
// 5, then 5.
int Mod8(int v) { return ((v % 8) + 8) % 8; }
}  // namespace

void PopupLuckySpin::OnEnable() {
    AdsManager::ShowBanner();
    if (auto* eff = bonusCurrencyObject.Get()) eff->Reset(MainModel::totalGold, MainModel::totalDiamond);
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] {
        UpdateTexts();
        if (auto* eff = bonusCurrencyObject.Get())
            eff->Watch(MainModel::totalGold, MainModel::totalDiamond, {-330.0f, 0.0f});
    }));
    // OnDisable leaves this at true, so it has to be cleared before MoveChild draws the buttons.
    spinning = false;
    hasAction = false;
    myReward = -1;
    targetReward = -1;
    if (popupReward) popupReward->SetActive(false);
    UpdateTexts();
    SetDiskAngle(diskAngle);
    remainingFreeTime = static_cast<double>(LuckySpinRules::RemainingFreeTime());
    MoveChild(true);
}

void PopupLuckySpin::MoveChild(bool isIn) {
    // Set before ShowButtons, so that the free-turn and back buttons stay hidden while the parts
    // move.
    sliding_ = true;
    ShowButtons();
    const bf::Ease ease = isIn ? bf::Ease::OutCubic : bf::Ease::InCubic;
    if (wheelRT)
        PanelTween::SlideX(*wheelRT, isIn ? -OFF_SCREEN_X : wheelX, isIn ? wheelX : -OFF_SCREEN_X, SLIDE_SECONDS, ease);
    bf::Ref<PopupLuckySpin> self(this);
    auto done = [self, isIn] {
        if (!self) return;
        self->sliding_ = false;
        if (isIn) {
            self->ShowButtons();
        } else {
            MainController::ShowPanel(0);
        }
    };
    // Only the side's slide carries the follow-up, as both slides take the same time. Without a
    // side the follow-up runs at once, even if the wheel is still moving.
    if (sideRT) {
        PanelTween::SlideX(*sideRT, isIn ? OFF_SCREEN_X : sideX, isIn ? sideX : OFF_SCREEN_X, SLIDE_SECONDS, ease,
                           done);
    } else {
        done();
    }
}

void PopupLuckySpin::OnDisable() {
    spinning = true;  // a cool-down ending while closed leaves the buttons alone
    subs_.Clear();
}

void PopupLuckySpin::UpdateTexts() {
    if (auto* t = goldText.Get()) t->text = QuestManager::CurrencyText(MainModel::totalGold);
    if (auto* t = diamondText.Get()) t->text = QuestManager::CurrencyText(MainModel::totalDiamond);
}

void PopupLuckySpin::ShowButtons() {
    remainingFreeTime = static_cast<double>(LuckySpinRules::RemainingFreeTime());
    const bool free = remainingFreeTime <= 0.0;
    if (buttonSpin) buttonSpin->SetActive(!spinning && !sliding_ && free);
    if (buttonSpinAds) buttonSpinAds->SetActive(!spinning && !free);
    if (buttonBack) buttonBack->SetActive(!spinning && !sliding_);
    if (auto* t = freeSpinCoundownText.Get()) {
        t->gameObject().SetActive(!free);
        // Rounding up keeps the line from reading zero while some time is left: 0.4 shows as
        // 00:00:01. A wait of 3725 seconds comes out as 01:02:05.
        const auto left = static_cast<long long>(std::ceil(std::max(0.0, remainingFreeTime)));
        char line[64];
        std::snprintf(line, sizeof line, "NEXT FREE IN: %02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
        t->text = line;
    }
}

void PopupLuckySpin::Update() {
    // The cool-down line, once a second (real time: menus run on it).
    sinceTick_ += engine().time().unscaledDeltaTime;
    if (sinceTick_ < 1.0f) return;
    sinceTick_ = 0.0f;
    const bool wasWaiting = remainingFreeTime > 0.0;
    remainingFreeTime = static_cast<double>(LuckySpinRules::RemainingFreeTime());
    // wasWaiting lets the tick on which the wait reaches zero redraw once more, which swaps the
    // video button for the free one. An unclaimed reward holds the redraw back, since ShowButtons
    // does not look at myReward and would bring the buttons up while the popup is open.
    if (!spinning && myReward < 0 && (wasWaiting || remainingFreeTime > 0.0)) ShowButtons();
}

void PopupLuckySpin::SetDiskAngle(float angle) {
    diskAngle = angle;
    for (std::size_t i = 0; i < rewardColliders.size(); ++i) {
        SpinReward* slot = rewardColliders[i].Get();
        if (!slot) continue;
        // Slot 0 is at the top (90 degrees) when the angle is 0, and the later slots follow
        // counter-clockwise: slot 2 is then at 180 degrees, x = -215 and y = 0.
        const float a = (90.0f + 45.0f * static_cast<float>(i) + angle) * kPi / 180.0f;
        bf::RectTransform::Of(slot->gameObject()).anchoredPosition = {SLOT_RADIUS * std::cos(a),
                                                                      SLOT_RADIUS * std::sin(a)};
    }
}

// A slot is on top when its own 45-degree steps cancel the wheel's angle, hence the minus: at -90
// the quotient is -2 and slot 2 is on top; at 45 it is 1 and slot 7 is.
int PopupLuckySpin::SlotUnderNeedle(float angle) { return Mod8(-static_cast<int>(std::lround(angle / 45.0f))); }

int PopupLuckySpin::CalculateRotateAngle() {
    std::vector<SpinSlot> slots;
    // An empty reference still adds a default SpinSlot, so positions in the list stay equal to
    // wheel indices.
    for (auto& r : rewardColliders) slots.push_back(r ? r->slot : SpinSlot{});
    const auto drawn = LuckySpinRules::Draw(slots, MainController::GetRandom());
    // When nothing is drawn the slot now on top becomes the target, which makes the result 0 and
    // leaves just the two full turns.
    targetReward = drawn.value_or(SlotUnderNeedle(diskAngle));
    return Mod8(targetReward + static_cast<int>(std::lround(diskAngle / 45.0f)));
}

void PopupLuckySpin::Spin() {
    if (spinning) return;
    GameSound::Play("ui_spin");
    spinning = true;
    hasAction = true;
    ShowButtons();
    const int n = CalculateRotateAngle();
    // From -90 (slot 2 on top) with slot 5 drawn, n is 5 - 2 = 3 and the end is -90 - 855 = -945.
    // That is -21 eighths, and 21 modulo 8 is slot 5 again.
    const float end = diskAngle - (720.0f + 45.0f * static_cast<float>(n));
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) {
        SetDiskAngle(end);
        SpinComplete();
        return;
    }
    bf::Ref<PopupLuckySpin> self(this);
    tweens
        ->To(
            *this, [self] { return self ? self->diskAngle : 0.0f; },
            [self](float a) {
                if (self) self->SetDiskAngle(a);
            },
            end, SPIN_SECONDS)
        .SetEase(bf::Ease::InOutQuint)
        .SetRealTime()
        .OnComplete([self] {
            if (self) self->SpinComplete();
        });
}

void PopupLuckySpin::SpinComplete() {
    spinning = false;
    // Land exactly on the eighth the tween ended near.
    SetDiskAngle(45.0f * std::round(diskAngle / 45.0f));
    // The payout follows the wheel's final angle, not targetReward. If no slot is there, myReward
    // stays at -1 and the buttons return without a popup.
    const int under = SlotUnderNeedle(diskAngle);
    if (under >= static_cast<int>(rewardColliders.size()) || !rewardColliders[static_cast<std::size_t>(under)]) {
        ShowButtons();
        return;
    }
    myReward = under;
    GameSound::Play("ui_spin_win");
    const SpinReward& paying = *rewardColliders[static_cast<std::size_t>(under)];
    if (auto* t = rewardText.Get()) t->text = paying.Label();
    // The child list is copied before the loop, so destroying the children cannot disturb the walk
    // through it.
    if (bf::GameObject* holder = rewardIcon.Get()) {
        // The slot's own picture, twice its size on the wheel.
        for (bf::Transform* child : std::vector<bf::Transform*>(holder->transform().children()))
            engine().Destroy(&child->gameObject());
        if (const bf::GameObject* picture = paying.icon.Get()) {
            if (bf::GameObject* copy = engine().Instantiate(*picture, &holder->transform())) {
                bf::RectTransform& rect = bf::RectTransform::Of(*copy);
                rect.anchoredPosition = {0.0f, 0.0f};
                rect.sizeDelta = bf::RectTransform::Of(*holder).sizeDelta;
            }
        }
    }
    if (popupReward) popupReward->SetActive(true);
    if (rewardFrame) PanelTween::PopIn(*rewardFrame, POPUP_SECONDS);
    // spinning is already false here, so until Claim runs it is the non-negative myReward that
    // makes both spin handlers refuse a click.
    if (buttonBack) buttonBack->SetActive(false);
}

void PopupLuckySpin::SpinOnClick() {
    GameSound::Play("ui_click");
    // TakeFreeSpin stands last, so a click refused for another reason never reaches it and does
    // not use up the free turn.
    if (spinning || myReward >= 0 || !LuckySpinRules::TakeFreeSpin()) return;
    remainingFreeTime = static_cast<double>(MainModel::freeSpinDuration);
    Spin();
}

void PopupLuckySpin::SpinAdsOnClick() {
    GameSound::Play("ui_click");
    if (spinning || myReward >= 0) return;
    bf::Ref<PopupLuckySpin> self(this);
    AdsManager::ShowVideoReward(AdsManager::ADS_SPIN, {}, nullptr, [self] {
        if (!self) return;
        self->Spin();
        TrackingManager::WatchAdsSpin();
        MainModel::UpdateDailyRecord(DailyQuestType::Spin, 1);
        if (self->diamondEff) self->StartRoutine(RewardBurst::Play(self->engine(), self->diamondEff.Get()));
    });
}

void PopupLuckySpin::ClaimOnClick(int ratio) {
    GameSound::Play("ui_click");
    if (ratio == 1) {
        Claim(1);
        return;
    }
    bf::Ref<PopupLuckySpin> self(this);
    AdsManager::ShowVideoReward(AdsManager::ADS_X2_SPIN_REWARD, {}, nullptr, [self] {
        TrackingManager::WatchAdsX2LuckySpin();
        if (self) self->Claim(2);
    });
}

void PopupLuckySpin::Claim(int ratio) {
    if (myReward < 0 || myReward >= static_cast<int>(rewardColliders.size())) return;
    SpinReward* slot = rewardColliders[static_cast<std::size_t>(myReward)].Get();
    // Cleared before anything is paid: the popup is still up while its frame shrinks, and a second
    // claim then stops at the range test. The slot is fetched first because it needs the index.
    myReward = -1;
    // The reward is booked at once; the popup's frame shrinks away after it.
    if (rewardFrame) {
        // The popup is captured by its own reference, so hiding it does not depend on this screen
        // still existing.
        bf::Ref<bf::GameObject> popup = popupReward;
        PanelTween::PopOut(*rewardFrame, POPUP_SECONDS, [popup] {
            if (bf::GameObject* p = popup.Get()) p->SetActive(false);
        });
    } else if (popupReward) {
        popupReward->SetActive(false);
    }
    MainController::SpinComplete();
    if (slot) {
        slot->Claim(ratio);
        if (slot->slot.myType != SpinSlot::SpinRewardType::Item) GameSound::Play("ui_received_coin");
    }
    ShowButtons();
}

void PopupLuckySpin::OnBackButtonClick() {
    if (sliding_ || spinning) return;
    GameSound::Play("ui_confirm");
    // Spin sets hasAction and opening clears it. Leaving without a turn slides out directly; after
    // a turn the slide starts from the interstitial's callback.
    if (!hasAction) {
        MoveChild(false);
        return;
    }
    bf::Ref<PopupLuckySpin> self(this);
    AdsManager::ShowInterstitial(
        AdsManager::LUCKY_SPIN,
        [self] {
            if (self) self->MoveChild(false);
        },
        [] { TrackingManager::ShowInterstitial(AdsManager::LUCKY_SPIN); });
}
