#pragma once
// One day of the reward calendar: its gift, its texts, and the tick of a claimed day.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameTypes.hpp"
#include "game/rewards/DailyRewardCalendar.hpp"

class DailyItem : public bf::Component {
    BF_COMPONENT(DailyItem)
public:
    enum class DailyRewardType { Diamond = 0, Coin_Diamond = 1, Diamond_Item = 2 };
    DailyRewardType rewardType = DailyRewardType::Diamond;
    static constexpr float CLAIM_SECONDS = 0.6f;  // the tile's claim animation, real time

    int coinReward = 0;
    int diamondReward = 0;
    BonusType item = BonusType::IncreaseAttackSpeed;  // given on a Diamond_Item day
    bf::Ref<bf::Image> background;
    bf::Ref<bf::Text> coinText, diamondText;
    bf::Ref<bf::GameObject> rewardIcon, tickImage;

    DailyGift Gift() const;
    // "+coinReward" (empty without gold) and "+diamondReward".
    void UpdateValueText();
    // A claimed day hides its texts and icon and shows its tick.
    void UpdateBackground(bool hasGot);
    // The tile's claim animation, drawn over its neighbours: its texts go, it swells and settles, and then
    // ClaimComplete shows the tick and tells the calendar. The gift itself is booked before it plays.
    void PlayClaim();
    void ClaimComplete();
};
