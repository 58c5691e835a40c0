/*
 * Progress lives in stored preferences as a claim count and a date stamp. A claim is tested
 * against both limits first, then paid, and only then counted and stamped.
 */
#include "game/rewards/DailyRewardCalendar.hpp"

#include <algorithm>

#include "game/core/GameClock.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

int DailyRewardCalendar::RewardGot() { return std::clamp(PlayerPrefController::GetDailyRewardGot(), 0, DAYS); }

// The menu's badge asks the same rule, so it never points at a claim this screen refuses.
bool DailyRewardCalendar::CanClaimToday() { return MainModel::PassDayDailyGift(); }

bool DailyRewardCalendar::Claim(const DailyGift& gift, int ratio) {
    const int got = RewardGot();
    // Nothing has been paid yet here, so a refusal leaves totals, count and stamp as they were.
    if (got >= DAYS || !CanClaimToday()) return false;
    MainModel::UpdateTotalDiamond(gift.diamondReward * ratio);
    if (gift.coinReward > 0) MainModel::UpdateTotalGold(gift.coinReward * ratio);
    if (gift.item)
        PlayerPrefController::SetItemAmount(*gift.item, PlayerPrefController::GetItemAmount(*gift.item) + ratio);
    // The clamped count is written back: a stored -2 reads as 0 and becomes 1.
    PlayerPrefController::SetDailyRewardGot(std::min(got + 1, DAYS));
    PlayerPrefController::SetLastDayClaimReward(GameClock::NowText());
    return true;
}
