#pragma once
// One day of the reward calendar: its gift, its texts, and the tick of a claimed day.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/DailyRewardCalendar.hpp"

class DailyItem : public bf::Component {
    BF_COMPONENT(DailyItem)
public:
    enum class DailyRewardType { Diamond = 0, Coin_Diamond = 1, Diamond_Item = 2 };
    DailyRewardType rewardType = DailyRewardType::Diamond;
    int coinReward = 0;
    int diamondReward = 0;
    bf::Ref<bf::Image> background;
    bf::Ref<bf::Text> coinText, diamondText;
    bf::Ref<bf::GameObject> rewardIcon, tickImage;

    DailyGift Gift() const { return {coinReward, diamondReward}; }
    // "+coinReward" (empty without gold) and "+diamondReward".
    void UpdateValueText();
    // A claimed day hides its texts and icon and shows its tick.
    void UpdateBackground(bool hasGot);
};
