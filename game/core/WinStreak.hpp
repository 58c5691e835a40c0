#pragma once
// The win streak's hold on the enemy: every enemy unit's health and damage are its base values times
// (1 + w), w = streak x bonus / 100 in whole numbers (the bonus is MainModel::enemyStatBonus, the remote key
// "IMPROVE_ENEMY_STAT"). With the default bonus of 10 the enemy is twice as strong from ten straight wins
// until the player loses once. The HUD and the level banner tell the player so.
#include <cstdint>
#include <string>

namespace win_streak {

// w: the whole multiples of the base the enemy gains.
inline int EnemyBonus(int streak, int bonusPercent) {
    return static_cast<int>((static_cast<std::int64_t>(streak) * bonusPercent) / 100);
}

// The first streak above `streak` at which the enemy gains one more multiple; 0 when none ever comes (a bonus
// of 0 or less).
int NextStep(int streak, int bonusPercent);

// "Win streak 10: enemies ×2" once the streak tells on the enemy, "Win streak 4: enemies ×2 from 10" before
// that, and "" without a streak.
std::string Text(int streak, int bonusPercent);

}  // namespace win_streak
