#pragma once
// The seven-day reward calendar's rules, apart from its screen: how many days are claimed, whether today may
// claim, and the claim itself. One gift per calendar day, always the next day in order (missing days skips
// nothing), until all seven are claimed.
//
// A clock moved backwards grants nothing twice: today may claim only when no claim is stamped yet, the stamp
// is unreadable, or today's calendar date is later than the stamped one. A clock set back before the last
// claim therefore waits until the calendar passes that day again (the plain "another date" test would pay
// again on every earlier day).
#include <optional>

#include "game/core/GameTypes.hpp"

struct DailyGift {
    DailyGift() = default;
    DailyGift(int coin, int diamonds, std::optional<BonusType> bonusItem = std::nullopt)
        : coinReward(coin), diamondReward(diamonds), item(bonusItem) {}

    int coinReward = 0;     // gold for ratio 1; 0 or less: none
    int diamondReward = 0;  // diamonds for ratio 1
    // A day of the diamonds-and-item kind also gives one of this battle item for ratio 1.
    std::optional<BonusType> item;
};

class DailyRewardCalendar {
public:
    static constexpr int DAYS = 7;

    // The stored count, brought into 0..7.
    static int RewardGot();
    static bool CanClaimToday();
    // Pays gift × ratio (diamonds, then gold when above 0, then the item when the day has one), counts the day
    // and stamps now. Returns false and
    // changes nothing when today has been claimed already or the calendar is finished.
    static bool Claim(const DailyGift& gift, int ratio);
};
