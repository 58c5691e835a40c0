/*
 * Decides what a spin lands on, when a free turn is due and how a prize is credited. Draw picks a
 * class of slots by one roll and a slot within it by a second. The free turn rests on a single
 * stored time, which TakeFreeSpin checks and then overwrites.
 */
#include "game/rewards/LuckySpinRules.hpp"

#include <algorithm>

#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

std::optional<int> LuckySpinRules::Draw(const std::vector<SpinSlot>& slots, bf::Random& random) {
    const int r = random.Range(0, 100);
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const float chance = slots[static_cast<std::size_t>(i)].chancePercentage;
        const bool common = chance >= 20.0f, rare = chance == 5.0f, epic = chance == 1.0f;
        if ((r <= 87 && common) || (r >= 88 && r <= 97 && rare) || (r >= 98 && epic)) candidates.push_back(i);
    }
    if (candidates.empty()) return std::nullopt;
    // Slots within a class are equally likely whatever their exact chance: with four common slots
    // each gets 88 / 4 = 22 %, even if one says 20 and another 30.
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

std::int64_t LuckySpinRules::RemainingFreeTime() {
    const bf::LocalDateTime epoch{1970, 1, 1, 0, 0, 0};
    // An unreadable stamp also falls back to 1970, which leaves the free turn open.
    const auto last = DateTimeText::Parse(PlayerPrefController::GetLastTimeSpinFree()).value_or(epoch);
    const std::int64_t since = GameClock::Now().ToSeconds() - last.ToSeconds();
    // With a duration of 3600, 600 seconds since the last turn leaves 3000; a clock set back by
    // 500 would give 4100 and is held at 3600.
    return std::min(MainModel::freeSpinDuration, MainModel::freeSpinDuration - since);
}

bool LuckySpinRules::TakeFreeSpin() {
    if (!FreeSpinAvailable()) return false;
    PlayerPrefController::SetLastTimeSpinFree(GameClock::NowText());
    MainModel::UpdateDailyRecord(DailyQuestType::Spin, 1);
    return true;
}

void LuckySpinRules::Pay(const SpinSlot& slot, int ratio) {
    const int amount = slot.value * ratio;
    switch (slot.myType) {
        case SpinSlot::SpinRewardType::Item:
            PlayerPrefController::SetItemAmount(slot.item, PlayerPrefController::GetItemAmount(slot.item) + amount);
            break;
        case SpinSlot::SpinRewardType::Diamond:
            MainModel::UpdateTotalDiamond(amount);
            break;
        case SpinSlot::SpinRewardType::Coin:
            MainModel::UpdateTotalGold(amount);
            break;
    }
}
