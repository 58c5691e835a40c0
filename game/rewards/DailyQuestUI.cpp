#include "game/rewards/DailyQuestUI.hpp"

#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/QuestProgress.hpp"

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
        if (QuestProgress::CanClaim(q, false)) return true;
    }
    return false;
}

void DailyQuestUI::OnQuestClaim() { QuestProgress::CountDailyClaim(); }

bool DailyQuestUI::ChestReady(int chest, int condition) {
    if (chest < 0 || chest >= CHESTS) return false;
    return !PlayerPrefController::GetDailyChestState(chest) && MainModel::questCompletedInDay >= condition;
}

bool DailyQuestUI::OpenChest(int chest, int condition) {
    if (!ChestReady(chest, condition)) return false;
    PlayerPrefController::SetDailyChestStatus(chest, 1);
    return true;
}

void DailyQuestUI::PayChest(int chest, int ratio, std::optional<BonusType> item) {
    const auto contents = MainModel::questConfig.GetItem(FIRST_CHEST_ITEM_ID + chest);
    if (contents) {
        MainModel::UpdateTotalGold(contents->gold_reward * ratio);
        MainModel::UpdateTotalDiamond(contents->diamond_reward * ratio);
    } else {
        GameLog::Warning("no quest configuration entry " + std::to_string(FIRST_CHEST_ITEM_ID + chest) +
                         " for daily chest " + std::to_string(chest));
    }
    if (item) PlayerPrefController::SetItemAmount(*item, PlayerPrefController::GetItemAmount(*item) + ratio);
}
