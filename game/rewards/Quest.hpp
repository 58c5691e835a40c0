#pragma once
// A daily quest row of the quest screen: its text, reward line, progress text and bar (440 wide when full)
// and the claim button (ClaimOnClick_N), which is usable only while the quest can be claimed. The screen
// builds the rows once and hands each one today's quest to show (Init2).
#include <functional>
#include <optional>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameTypes.hpp"
#include "game/rewards/MiniRewardEff.hpp"

class Quest : public bf::Component {
    BF_COMPONENT(Quest)
public:
    bf::Ref<bf::Text> titleText, descriptionText, rewardText, progressText, claimText;
    bf::Ref<bf::Image> processImage, background;
    bf::Ref<bf::Button> claimButton;
    // Run after a claim (the screen re-orders its rows).
    std::function<void()> onClaimed;
    // The icons of what a claim pays rise from the reward line.
    bf::Ref<MiniRewardEff> rewardEff;

    void Init2(const DailyQuestConfig& config);
    bool CanClaim() const;
    bool Complete() const;
    bool Claimed() const;
    float CalculateProcessImage() const;
    void OnClaimButtonClick();
    // A press on the button while nothing can be claimed: "Not done yet: 3/10", or that it was claimed.
    void OnRefusedClaim();
    // Shows the quest's state again (after a counter or a claim changed).
    void Redraw();
    const std::optional<DailyQuestConfig>& config() const { return config_; }

protected:
    bool achievement_ = false;
    float fullWidth_ = 440.0f;

private:
    std::optional<DailyQuestConfig> config_;
};
