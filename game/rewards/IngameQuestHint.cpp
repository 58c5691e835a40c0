/*
 * Drives the banner as a small state machine around one chosen daily quest. Start picks the quest
 * and subscribes to the battle's updates; each update refreshes the text, starts the completion
 * fill or swaps in another quest. The fill ends by turning on the blink, which opens the button; a
 * click pays and slides the next quest in. The two routine ids serve as state: a running
 * changeTween holds updates back, and a non-zero completeTween means the completion has already
 * been shown.
 */
#include "game/rewards/IngameQuestHint.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/rewards/QuestProgress.hpp"
#include "game/rewards/RewardBurst.hpp"

namespace {
bf::Text* ValueText(bf::GameObject* icon) {
    bf::Transform* child = icon ? icon->transform().Find("value-text") : nullptr;
    return child ? child->gameObject().GetComponent<bf::Text>() : nullptr;
}

// The amount is written even when the icon is hidden, so 0 leaves no old number behind for a later
// showing.
void ShowReward(bf::GameObject* icon, const bf::Ref<bf::Text>& text, int amount) {
    if (icon) icon->SetActive(amount > 0);
    if (bf::Text* t = text.Get()) t->text = std::to_string(amount);
}
}  // namespace

std::optional<DailyQuestConfig> IngameQuestHint::Choose() {
    if (!MainModel::todayQuestClass) return std::nullopt;
    return MainModel::FindAlmostCompletedDailyQuest(MainModel::todayQuestClass->todayQuestList);
}

void IngameQuestHint::Start() {
    goldRewardText = ValueText(goldReward);
    diamondRewardText = ValueText(diamondReward);
    expRewardText = ValueText(expReward);
    if (bf::Button* b = claimButton.Get()) b->interactable = false;
    if (bf::Image* glow = blinkAnimator.Get()) glow->gameObject().SetActive(false);
    for (bf::GameObject* eff : {goldEff, diamondEff, expEff})
        if (eff) eff->SetActive(false);
    dailyQuestConfig = Choose();
    if (!dailyQuestConfig) {
        // Nothing left to claim today: hidden for the whole battle, deaf to updates.
        SetBannerX(hiddenX);
        return;
    }
    // The record on display is remembered here, so the first update compares against it and does
    // not slide the same quest in again.
    lastDailyQuestConfig = dailyQuestConfig;
    UpdateQuestInfor();
    OnUpdateUI();
    subs_.Add(MainController::updateIngameUIEvent.Subscribe([this] { OnUpdateUI(); }));
}

// The subscribed callback captures this, so it must be dropped before the component goes.
void IngameQuestHint::OnDestroy() { subs_.Clear(); }

void IngameQuestHint::Update() {
    bf::Image* glow = blinkAnimator.Get();
    if (!blinking || !glow) return;
    // A soft pulse, one and a half a second, on real time so a paused or sped-up battle blinks the same.
    blinkClock_ += engine().time().unscaledDeltaTime;
    const float wave = 0.5f + 0.5f * std::sin(blinkClock_ * 3.0f * 3.14159265f);
    // The wave runs from 0 to 1, so the alpha moves between 0.25 and 0.9 and the glow never
    // vanishes entirely.
    glow->color.a = 0.25f + 0.65f * wave;
}

int IngameQuestHint::GetCurrentValue() const {
    // The false handed to QuestProgress here and below selects the daily rules; true would mean an
    // achievement.
    return dailyQuestConfig ? QuestProgress::Counter(*dailyQuestConfig, false) : 0;
}

void IngameQuestHint::SetBannerX(float x) {
    if (bf::RectTransform* r = rt.Get()) r->anchoredPosition = slideVertical ? bf::Vec2{0.0f, x} : bf::Vec2{x, 0.0f};
}

void IngameQuestHint::UpdateQuestInfor() {
    if (!dailyQuestConfig) return;
    const DailyQuestConfig& q = *dailyQuestConfig;
    processValue = GetCurrentValue();
    // The shown count stops at the condition: a counter of 7 for a condition of 5 reads (5/5). A
    // condition of 0 skips the division and shows a full bar.
    if (bf::Text* t = descriptionText.Get())
        t->text = q.description + "\n(" + std::to_string(std::min(processValue, q.condition)) + "/" +
                  std::to_string(q.condition) + ")";
    if (bf::Image* fill = completeImage.Get())
        fill->fillAmount =
            q.condition > 0 ? std::clamp(static_cast<float>(processValue) / q.condition, 0.0f, 1.0f) : 1.0f;
    ShowReward(goldReward, goldRewardText, q.goldReward);
    ShowReward(diamondReward, diamondRewardText, q.diamondReward);
    ShowReward(expReward, expRewardText, q.expReward);
}

void IngameQuestHint::OnUpdateUI() {
    // A quest change in flight re-reads everything when it lands.
    if (!dailyQuestConfig || IsRoutineRunning(changeTween)) return;
    // Completion of the shown quest is tested before choosing again, so a finished quest keeps the
    // banner until it is claimed.
    if (QuestProgress::IsComplete(*dailyQuestConfig, false)) {
        CompleteQuest();
        return;
    }
    std::optional<DailyQuestConfig> choice = Choose();
    if (!choice) {
        SetBannerX(hiddenX);
        return;
    }
    // Same quest as displayed: only the numbers are refreshed, without a slide.
    if (lastDailyQuestConfig && choice->SameRecord(*lastDailyQuestConfig)) {
        dailyQuestConfig = choice;
        UpdateQuestInfor();
    } else if (!blinking) {
        dailyQuestConfig = choice;
        ChangeQuest();
    }
}

void IngameQuestHint::CompleteQuest() {
    // The id stays set after the routine ends, so later updates do not replay the fill. After the
    // day's last claim it also keeps the hidden banner from being brought back.
    if (completeTween != 0) return;
    UpdateQuestInfor();
    SetBannerX(SHOWN_X);
    completeTween = StartRoutine(CompleteRoutine());
}

bf::Routine IngameQuestHint::CompleteRoutine() {
    if (bf::Image* fill = completeImage.Get()) fill->fillAmount = 1.0f;
    // Equal ends make this a half-second hold at full; the bar then refills from empty, so the
    // button opens after about 1.5 seconds.
    co_await Fill(1.0f, 1.0f, 0.5f);
    co_await Fill(0.0f, 1.0f, 1.0f);
    Blinking(true);
}

// Callers store the new quest in dailyQuestConfig first, since it is recorded here as the one on
// display.
void IngameQuestHint::ChangeQuest() {
    lastDailyQuestConfig = dailyQuestConfig;
    StopRoutine(changeTween);
    changeTween = StartRoutine(ChangeRoutine());
}

bf::Routine IngameQuestHint::ChangeRoutine() {
    SetBannerX(SHOWN_X);
    co_await Slide(hiddenX, 0.5f, bf::Ease::InBack);
    // The text changes only once the banner is out of sight; the whole swap takes about two
    // seconds.
    UpdateQuestInfor();
    co_await bf::WaitRealSeconds{1.0f};
    co_await Slide(SHOWN_X, 0.5f, bf::Ease::OutBack);
    StopRoutine(completeTween);
    // Cleared so that the new quest can play its own completion, even if it is already done when
    // it arrives.
    completeTween = 0;
    // This routine is still running, so its id must be cleared first or OnUpdateUI would return at
    // once.
    changeTween = 0;
    OnUpdateUI();
}

void IngameQuestHint::Blinking(bool on) {
    blinking = on;
    blinkClock_ = 0.0f;
    if (bf::Image* glow = blinkAnimator.Get()) glow->gameObject().SetActive(on);
    if (bf::Button* b = claimButton.Get()) b->interactable = on;
}

void IngameQuestHint::OnClick() {
    if (!blinking || !dailyQuestConfig || !QuestProgress::CanClaim(*dailyQuestConfig, false)) return;
    GameSound::Play("ui_click");
    // The claim is recorded before Choose runs below, and the reward is paid while
    // dailyQuestConfig still holds the claimed quest.
    MainModel::AddClaimedQuest(*dailyQuestConfig);
    QuestProgress::CountDailyClaim();
    ClaimReward();
    std::optional<DailyQuestConfig> choice = Choose();
    if (!choice) {
        Blinking(false);
        SetBannerX(hiddenX);
        return;
    }
    Blinking(false);
    dailyQuestConfig = choice;
    ChangeQuest();
}

void IngameQuestHint::ClaimReward() {
    if (!dailyQuestConfig) return;
    const DailyQuestConfig& q = *dailyQuestConfig;
    GameSound::Play("ui_received_coin");
    QuestProgress::Pay(q);
    if (q.expReward > 0) StartRoutine(RewardBurst::Play(engine(), expEff));
    if (q.diamondReward > 0) StartRoutine(RewardBurst::Play(engine(), diamondEff));
    if (q.goldReward > 0) StartRoutine(RewardBurst::Play(engine(), goldEff));
}

bf::Routine IngameQuestHint::Fill(float from, float to, float seconds) {
    float t = 0.0f;
    while (t < seconds) {
        if (bf::Image* fill = completeImage.Get()) fill->fillAmount = from + (to - from) * (t / seconds);
        co_await bf::NextFrame();
        t += engine().time().unscaledDeltaTime;
    }
    // The loop stops short of the end value, so it is set exactly here. With zero seconds the loop
    // and its division are skipped.
    if (bf::Image* fill = completeImage.Get()) fill->fillAmount = to;
}

bf::Routine IngameQuestHint::Slide(float to, float seconds, bf::Ease ease) {
    bf::RectTransform* r = rt.Get();
    if (!r) co_return;
    const float from = slideVertical ? r->anchoredPosition.y : r->anchoredPosition.x;
    float t = 0.0f;
    while (t < seconds) {
        co_await bf::NextFrame();
        t += engine().time().unscaledDeltaTime;
        // The banner is looked up again after each wait, because it may have gone while the
        // routine was suspended.
        if (rt) SetBannerX(from + (to - from) * bf::Evaluate(ease, std::min(1.0f, t / seconds)));
    }
}
