#pragma once
// The lucky-spin screen: the wheel of 8 slots turning under the needle at the top, the free turn (SpinOnClick)
// once the cool-down is over, the turn paid by a rewarded video (SpinAdsOnClick) otherwise, the reward popup
// (ClaimOnClick_1 take, ClaimOnClick_2 doubled by a video, paid only when the video pays out), the cool-down
// line, the progress bar of turns (10 at most) and the back button (OnBackButtonClick).
//
// The wheel's slots sit on a circle; the wheel's angle (degrees, counter-clockwise) moves them together. A
// turn draws the slot first (LuckySpinRules::Draw), then turns the wheel clockwise by two full turns plus
// the eighths that bring that slot under the needle, over 6 seconds with quintic in-out easing; the slot under
// the needle when it stops pays.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/SpinReward.hpp"

class PopupLuckySpin : public bf::Component {
    BF_COMPONENT(PopupLuckySpin)
public:
    static constexpr float SPIN_SECONDS = 6.0f;
    static constexpr float SLOT_RADIUS = 215.0f;
    // On opening the wheel slides in from the left and the buttons' side from the right; leaving slides them
    // out again before the home panel shows. Real time, as every panel move.
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float OFF_SCREEN_X = 1600.0f;
    static constexpr float POPUP_SECONDS = 0.5f;  // the reward popup's frame grows in and shrinks away

    std::vector<bf::Ref<SpinReward>> rewardColliders;  // the 8 slots, index order around the wheel
    bf::Ref<bf::GameObject> buttonSpin, buttonSpinAds, buttonBack, popupReward, rewardFrame;
    bf::Ref<bf::GameObject> wheelRT, sideRT;  // the wheel and the buttons' side, which slide
    bf::Ref<bf::GameObject> rewardIcon;       // holds the popup's copy of the paying slot's picture
    float wheelX = -330.0f, sideX = 420.0f;   // where they rest
    bf::Ref<bf::Text> rewardText, goldText, diamondText, freeSpinCoundownText;
    bf::Ref<BonusCurrencyEff> bonusCurrencyObject;  // the shower of gains
    bf::Ref<bf::GameObject> diamondEff;             // bursts at the video button when the ad turn pays
    bool spinning = false;
    bool hasAction = false;
    int myReward = -1;      // the slot that paid the last turn, until claimed
    int targetReward = -1;  // the slot drawn for the last turn
    double remainingFreeTime = 0.0;
    float diskAngle = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SpinOnClick();
    void SpinAdsOnClick();
    void ClaimOnClick(int ratio);
    void OnBackButtonClick();

    void Spin();
    // Eighths to turn (0..7) so that the target slot stops under the needle.
    int CalculateRotateAngle();
    void SpinComplete();
    void Claim(int ratio);
    // The slot under the needle at the wheel's angle.
    static int SlotUnderNeedle(float angle);
    void SetDiskAngle(float angle);
    void MoveChild(bool isIn);

private:
    void ShowButtons();
    void UpdateTexts();
    float sinceTick_ = 0.0f;
    bool sliding_ = false;
    OwnedSubscriptions subs_;
};
