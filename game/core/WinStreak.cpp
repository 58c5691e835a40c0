/*
 * Finds the streak at which the enemy next grows stronger and words it for the player, both from
 * the whole-number rule of EnemyBonus.
 */
#include "game/core/WinStreak.hpp"

namespace win_streak {

int NextStep(int streak, int bonusPercent) {
    if (bonusPercent <= 0 || streak < 0) return 0;
    // Streak 4 at bonus 30 gives w = 1, so the goal is 200 and the step rounds up to 7 (7 x 30 =
    // 210).
    const std::int64_t goal = static_cast<std::int64_t>(EnemyBonus(streak, bonusPercent) + 1) * 100;
    const std::int64_t step = (goal + bonusPercent - 1) / bonusPercent;  // the least s with s x bonus >= goal
    return step > INT32_MAX ? 0 : static_cast<int>(step);
}

std::string Text(int streak, int bonusPercent) {
    if (streak <= 0) return "";
    const std::string head = "Win streak " + std::to_string(streak);
    const int w = EnemyBonus(streak, bonusPercent);
    if (w != 0) return head + ": enemies \u00d7" + std::to_string(1 + w);
    const int next = NextStep(streak, bonusPercent);
    if (next == 0) return head;
    // Here w is 0, so the next multiple is the first one and the fixed ×2 holds.
    return head + ": enemies \u00d72 from " + std::to_string(next);
}

}  // namespace win_streak
