#pragma once
// The small quest banner of the battle screen. It follows the daily quest closest to completion, shows its
// text, progress and rewards, fills and blinks once the quest is done, and claims it on a click without
// leaving the battle (the claim counts like one made on the quest screen). When nothing is left to claim
// today it stays slid out (hiddenX) for the rest of the battle.
#include <optional>

#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class IngameQuestHint : public bf::Component {
    BF_COMPONENT(IngameQuestHint)
public:
    static constexpr float SHOWN_X = 0.0f;
    static constexpr float HIDDEN_X = 500.0f;
    // Where the banner slides out to: off the side of the screen the hint stands at (HIDDEN_X at the right,
    // -HIDDEN_X at the left).
    float hiddenX = HIDDEN_X;
    // The banner slides along y instead (a strip at the top slides up out of sight: hiddenX above it).
    bool slideVertical = false;

    bf::Ref<bf::Image> completeImage;
    // Reward icons; each has a child named "value-text" with its amount.
    bf::GameObject* goldReward = nullptr;
    bf::GameObject* diamondReward = nullptr;
    bf::GameObject* expReward = nullptr;
    bf::Ref<bf::Text> goldRewardText, diamondRewardText, expRewardText;
    bf::Ref<bf::Text> descriptionText;
    // The glow that pulses while the quest can be claimed.
    bf::Ref<bf::Image> blinkAnimator;
    bf::Ref<bf::Button> claimButton;
    // Bursts played at the reward icons when a claim pays.
    bf::GameObject* diamondEff = nullptr;
    bf::GameObject* goldEff = nullptr;
    bf::GameObject* expEff = nullptr;
    std::optional<DailyQuestConfig> dailyQuestConfig;
    std::optional<DailyQuestConfig> lastDailyQuestConfig;
    int processValue = 0;
    // The banner (first child), slid between SHOWN_X and HIDDEN_X.
    bf::Ref<bf::RectTransform> rt;
    bf::RoutineId completeTween = 0;
    bf::RoutineId changeTween = 0;
    bool blinking = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClick();
    void OnUpdateUI();
    void UpdateQuestInfor();
    void CompleteQuest();
    void ChangeQuest();
    void ClaimReward();
    void Blinking(bool on);
    int GetCurrentValue() const;

    // Puts the banner at x (at y for a banner that slides vertically).
    void SetBannerX(float x);

private:
    static std::optional<DailyQuestConfig> Choose();
    bf::Routine Fill(float from, float to, float seconds);
    bf::Routine Slide(float to, float seconds, bf::Ease ease);
    bf::Routine CompleteRoutine();
    bf::Routine ChangeRoutine();

    OwnedSubscriptions subs_;
    float blinkClock_ = 0.0f;
};
