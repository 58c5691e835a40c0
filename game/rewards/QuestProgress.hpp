#pragma once
// The rules every quest and achievement row follows: which counter it reads, whether it is claimed,
// complete or claimable, its progress text and bar, and what a claim pays. The daily rows (Quest), the
// achievement rows (Achievement) and the battle's quest hint all go through here, so a claim made in one
// place is seen by the others. Main thread only.
#include <string>

#include "game/core/GameTypes.hpp"

class QuestProgress {
public:
    static constexpr int DAILY_QUESTS = 15;           // claims that complete the whole daily list
    static constexpr float DAILY_BAR_WIDTH = 440.0f;  // a daily row's full bar
    static constexpr float ACHIEVEMENT_BAR_WIDTH = 640.0f;

    // The counter the quest reads (today's for a daily quest, lifetime for an achievement); a missing entry
    // is created at 0 first.
    static int Counter(const DailyQuestConfig& q, bool achievement);
    // Claimed: a claimed entry of the matching list carries the same description.
    static bool IsClaimed(const DailyQuestConfig& q, bool achievement);
    static bool IsComplete(const DailyQuestConfig& q, bool achievement);
    static bool CanClaim(const DailyQuestConfig& q, bool achievement);
    // "shown/condition" with shown = min(counter, condition), for example "3/5".
    static std::string ProgressText(const DailyQuestConfig& q, bool achievement);
    // The bar width: fullWidth × counter / condition, exactly fullWidth once complete.
    static float BarWidth(const DailyQuestConfig& q, bool achievement, float fullWidth);
    // One more daily claim today: questCompletedInDay + 1, stored; reaching exactly 15 counts the
    // CompleteDaily achievement.
    static void CountDailyClaim();
    // Pays experience, diamonds, then gold, each only when above 0.
    static void Pay(const DailyQuestConfig& q);
    // Records the claim (daily or achievement list) and pays it. Returns false and changes nothing when the
    // quest is not claimable now, so a second click on the same row never pays twice. A daily claim does
    // not count towards questCompletedInDay here: the screen (OnQuestClaim) or the hint does that.
    static bool Claim(const DailyQuestConfig& q, bool achievement);
};
