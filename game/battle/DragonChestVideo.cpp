/*
 * Asks for a rewarded video and carries the gift into the pay-out callback as its own copy, so the
 * list stays valid after Request has returned.
 */
#include "game/battle/DragonChestVideo.hpp"

#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

void DragonChestVideo::Request(std::vector<DragonReward> rewards) {
    AdsManager::ShowVideoReward(AdsManager::ADS_DRAGON_INGAME, {}, nullptr, [rewards] {
        MainController::OpenDragonChest(rewards);
        TrackingManager::WatchAdsDragon();
        MainModel::CountWatchedAd();
        if (!MainModel::PassDay()) MainModel::UpdateDailyRecord(DailyQuestType::OpenDragonChest, 1);
    });
}
