/*
 * Books play time into the daily quest and achievement records through one restartable looping
 * routine.
 */
#include "game/core/PlayTimer.hpp"

#include "game/core/MainModel.hpp"

void PlayTimer::Count() {
    if (MainModel::PassDay()) MainModel::ResetDailyQuestRecord();
    StopRoutine(timer_);
    timer_ = StartRoutine(CountEveryMinute());
}

void PlayTimer::Count1Minute() {
    MainModel::UpdateDailyRecord(DailyQuestType::Online, 1);
    MainModel::UpdateAchievementRecord(DailyQuestType::OnlineHour, 1);
}

bf::Routine PlayTimer::CountEveryMinute() {
    co_await bf::NextFrame{};
    for (;;) {
        Count1Minute();
        // The wait follows the count, so 125 seconds of play give three counts.
        co_await bf::WaitSeconds(COUNT_INTERVAL);
    }
}
