/*
 * Holds the rules for a quest's progress and payment, shared by daily quests and achievements. The
 * achievement flag picks the counter record and the claimed list; completion, text and bar width
 * are derived from the counter, and Claim combines both checks before it books and pays.
 */
#include "game/rewards/QuestProgress.hpp"

#include <algorithm>

#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

int QuestProgress::Counter(const DailyQuestConfig& q, bool achievement) {
    const std::string key(ToString(q.type));
    RecordDictionary& record = achievement ? MainModel::achievementRecord : MainModel::dailyQuestRecord;
    // A counter that does not exist yet is first created by an update of 0, so the read below
    // finds an entry. Quests of the same type share one counter.
    if (!record.contains(key)) {
        if (achievement) {
            MainModel::UpdateAchievementRecord(q.type, 0);
        } else {
            MainModel::UpdateDailyRecord(q.type, 0);
        }
    }
    return record.Get(key);
}

// Quests are matched by description alone, so two with the same text count as one. Without a list
// nothing is claimed.
bool QuestProgress::IsClaimed(const DailyQuestConfig& q, bool achievement) {
    const std::vector<DailyQuestConfig>* list = nullptr;
    if (achievement && MainModel::claimedAchievementClass)
        list = &MainModel::claimedAchievementClass->claimedAchievementList;
    if (!achievement && MainModel::claimedQuestClass) list = &MainModel::claimedQuestClass->claimedQuestList;
    if (!list) return false;
    return std::any_of(list->begin(), list->end(),
                       [&](const DailyQuestConfig& c) { return c.description == q.description; });
}

bool QuestProgress::IsComplete(const DailyQuestConfig& q, bool achievement) {
    return Counter(q, achievement) >= q.condition;
}

bool QuestProgress::CanClaim(const DailyQuestConfig& q, bool achievement) {
    return IsComplete(q, achievement) && !IsClaimed(q, achievement);
}

std::string QuestProgress::ProgressText(const DailyQuestConfig& q, bool achievement) {
    // Capped at the target: a counter of 12 for a target of 10 reads "10/10".
    const int shown = std::min(Counter(q, achievement), q.condition);
    return std::to_string(shown) + "/" + std::to_string(q.condition);
}

float QuestProgress::BarWidth(const DailyQuestConfig& q, bool achievement, float fullWidth) {
    // A target of 0 would divide by zero; such a quest counts as done at once.
    if (q.condition <= 0) return fullWidth;
    // The casts avoid integer division: 3 of 4 gives 0.75, or 330 of a 440 bar.
    const float fraction = static_cast<float>(Counter(q, achievement)) / static_cast<float>(q.condition);
    return fraction >= 1.0f ? fullWidth : fullWidth * std::max(0.0f, fraction);
}

void QuestProgress::CountDailyClaim() {
    MainModel::questCompletedInDay += 1;
    PlayerPrefController::SetQuestCompletedInDay(MainModel::questCompletedInDay);
    // Equality rather than "at least" counts the achievement once, as the total reaches the mark;
    // later claims that day pass it by.
    if (MainModel::questCompletedInDay == DAILY_QUESTS)
        MainModel::UpdateAchievementRecord(DailyQuestType::CompleteDaily, 1);
}

void QuestProgress::Pay(const DailyQuestConfig& q) {
    if (q.expReward > 0) MainController::UpdateExp(q.expReward);
    if (q.diamondReward > 0) MainModel::UpdateTotalDiamond(q.diamondReward);
    if (q.goldReward > 0) MainModel::UpdateTotalGold(q.goldReward);
}

bool QuestProgress::Claim(const DailyQuestConfig& q, bool achievement) {
    // Checked again here, so a repeated call books and pays nothing. The booking comes before Pay,
    // so code set off by the payment already finds the quest claimed.
    if (!CanClaim(q, achievement)) return false;
    if (achievement) {
        MainModel::AddClaimedAchievement(q);
    } else {
        MainModel::AddClaimedQuest(q);
    }
    Pay(q);
    return true;
}
