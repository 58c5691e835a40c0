#pragma once
// The seven-day reward calendar screen: the seven days (DailyItem), the highlight on the day the next claim
// pays, and the buttons ClaimOnClick_1 (take) and ClaimOnClick_2 (doubled, paid by a rewarded video, and
// only when the video pays out). The buttons show only while today may claim (DailyRewardCalendar).
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/DailyItem.hpp"

class PopupDailyReward : public bf::Component {
    BF_COMPONENT(PopupDailyReward)
public:
    static constexpr float POP_SECONDS = 0.5f;  // the window pops in and shrinks away on real time

    std::vector<bf::Ref<DailyItem>> items;  // day 1 first
    bf::Ref<bf::GameObject> screen;         // the window that pops in and out
    bf::Ref<bf::Image> highlight;
    bf::Ref<bf::Text> highlightText;
    bf::Ref<BonusCurrencyEff> bonusCurrencyObject;  // the shower of gains
    bf::Ref<bf::GameObject> diamondEff;             // bursts at the video button when the doubled claim pays
    bf::Ref<bf::Text> goldText, diamondText;
    bf::Ref<bf::GameObject> buttonClaim, buttonX2;
    int rewardGot = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ClaimOnClick(int ratio);
    void Claim(int ratio);
    void Init();
    void ActivateClaimButtons();
    void UpdateHighlight(int got);
    void UpdateGoldAndDiamondText();
    void OnCloseButtonClick();

private:
    OwnedSubscriptions subs_;
    bool closing_ = false;
    bf::Vec2 showerFrom_{0.0f, 40.0f};
};
