/*
 * Draws rewards from a list into the chest's slots and pays them out once. UpdateReward fills
 * myRewards, ClaimOnChest chooses plain or doubled payment, and ShowClaimEff sets the claiming
 * flag and starts Claim, which pays, shrinks the window and then tells the rest of the game that
 * the chest is closed.
 */
#include "game/screens/DragonChestUI.hpp"

#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/screens/DragonRewardItem.hpp"
#include "game/screens/ShopUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

void DragonChestUI::OnEnable() {
    // The pop-up is reused, so each showing has to undo what the last claim left behind: the
    // claiming flag and the background faded to zero.
    claiming = false;
    PanelTween::PopIn(Window(), POP_SECONDS);
    if (bf::Image* b = background.Get()) b->color = b->color.WithAlpha(0.5f);
}

void DragonChestUI::UpdateReward(const std::vector<DragonReward>& reward, bool randAmount) {
    myRewards.clear();
    // Drawing is done from a copy and each pick is erased, so no entry is drawn twice. With a list
    // of five and randAmount false, one slot is shown and the others are hidden; a list shorter
    // than the wanted count just shows fewer.
    std::vector<DragonReward> pool = reward;
    const std::size_t shown = randAmount ? 2 : 1;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        DragonRewardItem* slot = rewards[i].Get();
        const bool show = i < shown && !pool.empty();
        if (slot) slot->gameObject().SetActive(show);
        if (!show) continue;
        const std::size_t pick = static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(pool.size())));
        if (slot) slot->Init(pool[pick]);
        myRewards.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void DragonChestUI::ClaimOnChest(bool hasAds) {
    // The flag is only read here and set in ShowClaimEff, so a video that pays nothing leaves both
    // buttons usable.
    if (claiming) return;
    if (!hasAds) {
        ShowClaimEff(false);
        return;
    }
    bf::Ref<DragonChestUI> self = this;
    AdsManager::ShowVideoReward(AdsManager::ADS_DRAGON_UPGRADE, {}, nullptr, [self] {
        if (self) self->ShowClaimEff(true);
        TrackingManager::WatchAdsPopupDragon();
    });
}

void DragonChestUI::ShowClaimEff(bool hasAds) {
    // Checked again because a plain claim may have gone through while the video was pending;
    // without it the chest would be paid twice.
    if (claiming) return;
    claiming = true;
    GameSound::Play("ui_click");
    if (bf::Image* b = background.Get()) b->color = b->color.WithAlpha(0.0f);
    StartRoutine(Claim(hasAds));
}

void DragonChestUI::ClaimReward(const DragonReward& reward, int times) {
    const int value = reward.value * times;
    switch (reward.type) {
        case DragonRewardType::GoldIngame:
            MainController::BonusCoinIngame(value);
            break;
        case DragonRewardType::HelpfulItem:
            if (reward.helpfulItem) {
                const BonusType type = reward.helpfulItem->bonusType;
                // Items ignore reward.value and add one per time: doubled, gold worth 50 pays 100
                // while an item adds 2.
                PlayerPrefController::SetItemAmount(type, PlayerPrefController::GetItemAmount(type) + times);
                ShopUI::buyItemEvent.Raise();
            }
            break;
        case DragonRewardType::Gold:
            MainModel::BonusCurrency(value, true);
            break;
        case DragonRewardType::Diamond:
            MainModel::BonusCurrency(value, false);
            break;
    }
}

bf::Routine DragonChestUI::Claim(bool hasAds) {
    // Paid at once, so leaving the screen mid-way loses nothing; the chest then shrinks away on real time.
    for (const DragonReward& reward : myRewards) ClaimReward(reward, hasAds ? 2 : 1);
    myRewards.clear();
    PanelTween::PopOut(Window(), POP_SECONDS);
    // The HUD sets the time scale to 0 while this pop-up is up, so a wait on game time would not
    // end.
    co_await bf::WaitRealSeconds(POP_SECONDS);
    if (hasAds) {
        MainController::CloseDragonUpgrade();
    } else {
        MainController::CloseDragonPopup();
    }
}
