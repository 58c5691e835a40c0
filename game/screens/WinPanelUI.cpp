/*
 * Runs the win panel as a chain of routines on real time. OnEnable starts Open, which resets the
 * texts, scales the body in and then starts Count; ShowNextLater runs beside it and reveals the
 * next button. The x2RewardEvent subscribed in Start leads to OnX2, which replaces the running
 * count with one from the reward to its double and then moves on through the InGameCanvas.
 */
#include "game/screens/WinPanelUI.hpp"

#include <cmath>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameController.hpp"
#include "game/core/MainController.hpp"
#include "game/screens/InGameCanvas.hpp"

void WinPanelUI::Start() {
    subscriptions_.Add(GameController::x2RewardEvent.Subscribe([this] { OnX2(); }));
    if (bf::SkeletonGraphic* figure = skeleton.Get()) {
        if (bf::AnimationState* state = figure->state()) {
            bf::Ref<bf::SkeletonGraphic> ref = figure;
            subscriptions_.Add(state->complete.Subscribe([ref](bf::TrackEntry& entry) {
                // Only the end of "win" starts the looping "win_idle"; the ref is checked because
                // the figure may be gone by then.
                if (entry.AnimationName() == "win" && ref) ref->SetAnimation(0, "win_idle", true);
            }));
        }
    }
}

void WinPanelUI::OnDestroy() { subscriptions_.Clear(); }

int WinPanelUI::Reward() const {
    const GameController* gc = gameController.Get();
    return gc ? gc->GetLevelReward() : 0;
}

void WinPanelUI::OnEnable() { StartRoutine(Open()); }

bf::Routine WinPanelUI::Open() {
    shown_ = 0;
    if (bf::Text* t = bonusGoldText.Get()) t->text = "0";
    if (bf::Text* t = x2RewardText.Get()) t->text = std::to_string(2 * Reward());
    if (bf::SkeletonGraphic* figure = skeleton.Get()) figure->SetAnimation(0, "win", false);
    if (bf::GameObject* next = nextButton.Get()) next->SetActive(false);
    StartRoutine(ShowNextLater());
    MainController::EndGame();
    bf::Transform* body = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (body && tweens) {
        body->localScale = {0.0f, 0.0f};
        tweens->Scale(*body, bf::Vec2{1.0f, 1.0f}, duration).SetEase(ease).SetRealTime();
        // Waits as long as the tween runs, so counting starts when the body has full size.
        co_await bf::WaitRealSeconds(duration);
    }
    countRoutine_ = StartRoutine(Count(0, Reward(), false));
}

bf::Routine WinPanelUI::ShowNextLater() {
    co_await bf::WaitRealSeconds(2.0f);
    // x2Reward is read after the wait, so setting it within the two seconds keeps the button
    // hidden.
    if (bf::GameObject* next = nextButton.Get(); next && !GameController::x2Reward) next->SetActive(true);
}

bf::Routine WinPanelUI::Count(int from, int to, bool thenNext) {
    float t = 0.0f;
    while (t < 1.0f) {
        // One second in total: from 100 to 200, t = 0.5 shows 150. The exact end value is set
        // after the loop.
        shown_ = from + static_cast<int>(std::floor((to - from) * t));
        if (bf::Text* text = bonusGoldText.Get()) text->text = std::to_string(shown_);
        co_await bf::NextFrame();
        t += engine().time().unscaledDeltaTime;
    }
    shown_ = to;
    if (bf::Text* text = bonusGoldText.Get()) text->text = std::to_string(shown_);
    if (thenNext) {
        if (InGameCanvas* hud = inGameCanvas.Get()) hud->OnNextLevelButtonClicked();
    }
}

void WinPanelUI::OnX2() {
    if (bf::GameObject* next = nextButton.Get()) next->SetActive(false);
    if (countRoutine_ != 0) StopRoutine(countRoutine_);
    countRoutine_ = StartRoutine(Count(Reward(), 2 * Reward(), true));
}

void WinPanelUI::OnNextButtonClick() {
    if (bf::GameObject* next = nextButton.Get()) next->SetActive(false);
}
