#include "game/rewards/DailyQuestUI.hpp"

#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {

void Append(std::vector<DailyQuestConfig>& list, std::optional<std::vector<DailyQuestConfig>> drawn,
            const char* poolName) {
    if (!drawn) {
        GameLog::Warning(std::string("the ") + poolName + " quest pool holds fewer than " +
                         std::to_string(DailyQuestItem::QUESTS_PER_POOL) + " quests; none drawn from it today");
        return;
    }
    list.insert(list.end(), drawn->begin(), drawn->end());
}

}  // namespace

void DailyQuestUI::CreateListQuest() {
    if (!MainModel::todayQuestClass) MainModel::todayQuestClass = TodayQuest{};
    auto& list = MainModel::todayQuestClass->todayQuestList;
    const DailyQuestItem& pools = MainModel::dailyQuestConfig;
    bf::Random& random = MainController::GetRandom();
    constexpr int amount = DailyQuestItem::QUESTS_PER_POOL;
    Append(list, pools.GetRandomClassicQuest(amount, random), "classic");
    Append(list, pools.GetRandomGeneralQuest(amount, random), "general");
    Append(list, pools.GetRandomZombieQuest(amount, random), "zombie");
    PlayerPrefController::SaveTodayQuest();
    PlayerPrefController::SetLastDay(GameClock::NowText());
}

bool DailyQuestUI::HasQuestClaimable() {
    if (!MainModel::todayQuestClass) return false;
    for (const auto& q : MainModel::todayQuestClass->todayQuestList) {
        int& count = MainModel::dailyQuestRecord[std::string(ToString(q.type))];
        if (count < q.condition) continue;
        bool claimed = false;
        if (MainModel::claimedQuestClass) {
            // Claims read back from the profile are new records: match them by their text.
            for (const auto& c : MainModel::claimedQuestClass->claimedQuestList)
                claimed = claimed || c.description == q.description;
        }
        if (!claimed) return true;
    }
    return false;
}
