/*
 * Draws the day's quests, lists them in the tab and takes a daily chest from click to payout.
 * Opening a chest runs from OnChestClick through ShowChestReward to the reward frame, whose
 * buttons lead by OnClaimChestClick to ClaimChest and ShowClaimEff. Two fields tie these steps
 * together: opening blocks further chest clicks, and chestChoosen names the chest being opened. A
 * chest is stored as opened and paid at the claim, not at the click, so one abandoned before that
 * can be opened again.
 */
#include "game/rewards/DailyQuestUI.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/rewards/QuestProgress.hpp"
#include "game/rewards/RewardBurst.hpp"
#include "game/rewards/SpinReward.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"
#include "game/services/Refusal.hpp"

namespace {

// A pool that is too small costs the day its share of quests but does not stop the other pools
// from being drawn.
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
    // The drawn quests are added behind whatever the list already holds; nothing here empties it.
    if (!MainModel::todayQuestClass) MainModel::todayQuestClass = TodayQuest{};
    auto& list = MainModel::todayQuestClass->todayQuestList;
    const DailyQuestItem& pools = MainModel::dailyQuestConfig;
    bf::Random& random = MainController::GetRandom();
    constexpr int amount = DailyQuestItem::QUESTS_PER_POOL;
    Append(list, pools.GetRandomClassicQuest(amount, random), "classic");
    Append(list, pools.GetRandomGeneralQuest(amount, random), "general");
    Append(list, pools.GetRandomZombieQuest(amount, random), "zombie");
    // The list is saved after all three draws, together with the time it was made.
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
    // An index outside the chests is refused here, before the stored state is asked for.
    if (chest < 0 || chest >= CHESTS) return false;
    return !PlayerPrefController::GetDailyChestState(chest) && MainModel::questCompletedInDay >= condition;
}

std::string DailyQuestUI::ChestRefusal(int chest, int condition) {
    if (PlayerPrefController::GetDailyChestState(chest)) return "Already opened today";
    // The count is capped at the condition: with 3 claims and a condition of 5 the text ends in "3
    // / 5", and it never exceeds "5 / 5".
    return "Claim " + std::to_string(condition) + " quests today to open it: " +
           std::to_string(std::min(MainModel::questCompletedInDay, condition)) + " / " + std::to_string(condition);
}

bool DailyQuestUI::OpenChest(int chest, int condition) {
    if (!ChestReady(chest, condition)) return false;
    // Storing the state here makes ChestReady refuse the same chest from now on, so a caller that
    // pays after a true result pays once.
    PlayerPrefController::SetDailyChestStatus(chest, 1);
    return true;
}

// The ratio multiplies the configured gold and diamonds and is also the number of items given:
// ratio 2 gives double currency and two items. Without a configuration entry no currency is paid,
// but the item is still added.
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

// ---- the tab ----

void DailyQuestUI::OnEnable() {
    // The count is read before the rows and chests are built below, because the progress bar and
    // the chest states depend on it.
    MainModel::questCompletedInDay = PlayerPrefController::GetQuestCompletedInDay();
    if (MainModel::PassDay()) {
        MainController::UpdateIngameUI();
    } else {
        PlayerPrefController::GetTodayQuest();
        MainModel::dailyQuestRecord = PlayerPrefController::GetDictionary(PlayerPrefController::DAILY_QUEST_RECORD);
    }
    // A chest left half-open when the tab closed starts over: it was not stored as opened.
    chestChoosen = -1;
    // Closing the tab during an opening can leave this set, and OnChestClick would then ignore
    // later clicks.
    opening = false;
    CreateAllQuestItem();
    UpdateChestAnim();
    SetButtonsUsable(true);
    if (secondBg) secondBg->SetActive(false);
    if (chestRewardFrame) chestRewardFrame->SetActive(false);
    if (bonusIconLight) bonusIconLight->SetActive(false);
    subs_.Add(MainController::renewDailyQuestEvent.Subscribe([this](int n) { RenewQuests(n); }));
    // The claim is counted before the redraw, since the bar and the chests read the completed
    // count.
    subs_.Add(MainController::claimDailyQuestEvent.Subscribe([this] {
        OnQuestClaim();
        UpdateMegaProcess();
        UpdateChestAnim();
    }));
}

void DailyQuestUI::OnDisable() { subs_.Clear(); }

void DailyQuestUI::CreateAllQuestItem() {
    // Claimable quests first, then the rest, claimed ones last; each group in list order.
    std::vector<DailyQuestConfig> ordered;
    if (MainModel::todayQuestClass) {
        const auto& list = MainModel::todayQuestClass->todayQuestList;
        // One pass per group keeps the list order inside it: quests in groups 1, 0, 2, 0 come out
        // as second, fourth, first, third.
        for (int group = 0; group < 3; ++group) {
            for (const auto& q : list) {
                const bool claimed = QuestProgress::IsClaimed(q, false);
                const int g = claimed ? 2 : (QuestProgress::CanClaim(q, false) ? 0 : 1);
                if (g == group) ordered.push_back(q);
            }
        }
    }
    bf::Ref<DailyQuestUI> self(this);
    for (std::size_t i = 0; i < questItems.size(); ++i) {
        Quest* row = questItems[i].Get();
        if (!row) continue;
        // Slots beyond the number of quests are hidden, and quests beyond the number of slots are
        // not shown.
        row->gameObject().SetActive(i < ordered.size());
        if (i >= ordered.size()) continue;
        // A claim changes the quest's group, so the whole list is sorted and filled again.
        row->onClaimed = [self] {
            if (self) self->CreateAllQuestItem();
        };
        row->Init2(ordered[i]);
    }
    UpdateMegaProcess();
}

void DailyQuestUI::UpdateMegaProcess() {
    // The cast keeps the division in floating point. Half of the daily quests gives 0.5 and a bar
    // 300 wide; extra claims stay at the full 600.
    const float fraction = std::min(
        1.0f, std::max(0.0f, static_cast<float>(MainModel::questCompletedInDay) / QuestProgress::DAILY_QUESTS));
    if (auto* bar = megaProcessImage.Get()) bf::RectTransform::Of(bar->gameObject()).sizeDelta.x = 600.0f * fraction;
    if (auto* t = megaText.Get())
        t->text = std::to_string(std::min(MainModel::questCompletedInDay, QuestProgress::DAILY_QUESTS)) + "/" +
                  std::to_string(QuestProgress::DAILY_QUESTS);
}

void DailyQuestUI::PlayChest(int chest, const char* animation) {
    if (chest < 0 || chest >= static_cast<int>(chestAnims.size())) return;
    bf::SkeletonGraphic* figure = chestAnims[static_cast<std::size_t>(chest)].Get();
    // UpdateChestAnim runs after each claim, so a loop that is already playing is left alone
    // instead of jumping back to its start.
    if (!figure || figure->CurrentAnimation(0) == animation) return;
    figure->SetAnimation(0, animation, true);
}

void DailyQuestUI::UpdateChestAnim() {
    for (int i = 0; i < CHESTS && i < static_cast<int>(chests.size()); ++i) {
        const bool opened = PlayerPrefController::GetDailyChestState(i);
        const int condition = chestConditions[static_cast<std::size_t>(i)];
        const bool ready = !opened && MainModel::questCompletedInDay >= condition;
        // One opened chest is enough to show the renew button. This comes before the skip below,
        // so it also holds for the chest being claimed.
        if (opened && renewButton) renewButton->gameObject().SetActive(true);
        if (i == chestChoosen) continue;  // still opening
        // A chest with condition 5 idles under "5 quests" at 3 claims, turns to "ready" with
        // "Open!" at 5, and stays in "open_loop" once opened.
        PlayChest(i, opened ? "open_loop" : (ready ? "ready" : "idle"));
        if (i < static_cast<int>(chestTexts.size())) {
            if (auto* t = chestTexts[static_cast<std::size_t>(i)].Get())
                t->text = opened ? "Opened" : (ready ? "Open!" : std::to_string(condition) + " quests");
        }
    }
}

std::optional<BonusType> DailyQuestUI::ChestItem(int chest) const {
    // The first chest holds no item, so the list is shifted by one: chest 1 takes bonusItems[0]. A
    // chest past the end of the list gives none.
    if (chest <= 0 || chest > static_cast<int>(bonusItems.size())) return std::nullopt;
    return bonusItems[static_cast<std::size_t>(chest - 1)];
}

void DailyQuestUI::SetButtonsUsable(bool chestsToo) {
    if (chestsToo)
        for (auto& c : chests)
            if (auto* b = c.Get()) b->interactable = true;
    if (auto* b = closeButton.Get()) b->interactable = true;
    if (auto* b = renewButton.Get()) b->interactable = true;
}

void DailyQuestUI::OnChestClick(int chestType) {
    // The index is checked against chestConditions, which is read next; the other chest lists may
    // be shorter and are checked where they are used.
    if (opening || chestType < 0 || chestType >= static_cast<int>(chestConditions.size())) return;
    const int condition = chestConditions[static_cast<std::size_t>(chestType)];
    if (!ChestReady(chestType, condition)) {
        GameSound::Play("ui_click");
        bf::Button* chest = chestType < static_cast<int>(chests.size()) ? chests[static_cast<std::size_t>(chestType)].Get()
                                                                          : nullptr;
        Refusal::Tell(ChestRefusal(chestType, condition), chest ? &chest->gameObject() : nullptr);
        return;
    }
    // Both fields are set before the routine starts: opening turns away a second click, and
    // chestChoosen keeps UpdateChestAnim from replacing the opening animation.
    opening = true;
    chestChoosen = chestType;
    GameSound::Play("ui_chest_open");
    // Chests, Close and Renew stay locked until the claim's effect gives them back, or until the
    // tab is enabled again.
    for (auto& c : chests)
        if (auto* b = c.Get()) b->interactable = false;
    if (auto* b = closeButton.Get()) b->interactable = false;
    if (auto* b = renewButton.Get()) b->interactable = false;
    if (chestType < static_cast<int>(chestAnims.size())) {
        if (bf::SkeletonGraphic* figure = chestAnims[static_cast<std::size_t>(chestType)].Get()) {
            // The opening plays once, and the queued loop then holds the chest open while the
            // reward is shown.
            figure->SetAnimation(0, "open", false);
            if (bf::AnimationState* state = figure->state()) state->AddAnimation(0, "open_loop", true);
        }
    }
    if (chestType < static_cast<int>(chestTexts.size()))
        if (auto* t = chestTexts[static_cast<std::size_t>(chestType)].Get()) t->text = "";
    StartRoutine(ShowChestReward(chestType));
}

bf::Routine DailyQuestUI::ShowChestReward(int chest) {
    // Gives the opening animation its time before the reward appears, in real seconds.
    co_await bf::WaitRealSeconds(OPEN_WAIT);
    // This is the same entry PayChest reads, so the frame shows what a plain claim pays; a missing
    // entry shows 0.
    const auto contents = MainModel::questConfig.GetItem(FIRST_CHEST_ITEM_ID + chest);
    if (auto* t = goldChestText.Get()) t->text = std::to_string(contents ? contents->gold_reward : 0);
    if (auto* t = diamondChestText.Get()) t->text = std::to_string(contents ? contents->diamond_reward : 0);
    const auto item = ChestItem(chest);
    if (auto* t = itemChestText.Get()) {
        t->gameObject().SetActive(item.has_value());
        if (item) t->text = std::string("+1 ") + SpinReward::ItemName(*item);
    }
    ShowItemIcon(chestItemIcons, chest);
    if (secondBg) secondBg->SetActive(true);
    if (!chestRewardFrame) co_return;
    chestRewardFrame->SetActive(true);
    // The frame grows out of the chest.
    const float chestX =
        chest < static_cast<int>(chestFrameX.size()) ? chestFrameX[static_cast<std::size_t>(chest)] : 0.0f;
    // Placed before PopIn starts, so the growth begins at this chest's position. A chest without
    // an entry in chestFrameX uses 0.
    bf::RectTransform::Of(*chestRewardFrame).anchoredPosition = {chestX, chestFrameY};
    PanelTween::PopIn(*chestRewardFrame, FRAME_SECONDS, FRAME_SCALE);
}

void DailyQuestUI::OnClaimChestClick(int ratio) {
    GameSound::Play("ui_click");
    // A ratio of 1 claims at once. Any other value takes the video path, which claims at 2
    // whatever was passed.
    if (ratio == 1) {
        ClaimChest(1);
        return;
    }
    // Doubled only when the video pays out.
    bf::Ref<DailyQuestUI> self(this);
    // The video can outlast the tab, so the callback checks self. Without the tab the view is
    // still tracked, but the chest is not claimed and remains unopened in storage.
    AdsManager::ShowVideoReward(AdsManager::ADS_X2_DAILY_QUEST_CHEST, {}, nullptr, [self] {
        TrackingManager::WatchAdsX2DailyQuestChest();
        if (self) self->ClaimChest(2);
    });
}

// A repeated click pays nothing: while the frame shrinks OpenChest refuses the stored chest, and
// after that chestChoosen is -1.
void DailyQuestUI::ClaimChest(int ratio) {
    if (chestChoosen < 0) return;
    const int chest = chestChoosen;
    if (!OpenChest(chest, chestConditions[static_cast<std::size_t>(chest)])) return;
    // Paid before the effect starts, so a tab closed during the animation costs the player
    // nothing.
    PayChest(chest, ratio, ChestItem(chest));
    StartRoutine(ShowClaimEff(chest, ratio));
}

// Takes the chest as an argument because chestChoosen is cleared halfway through, while the item's
// icon is still to be shown.
bf::Routine DailyQuestUI::ShowClaimEff(int chest, int ratio) {
    auto* tweens = engine().GetService<bf::TweenManager>();
    // Waits out a tween; the flag is shared, so a tween outliving a cancelled routine writes nothing freed.
    auto waitFor = [](bf::Tween tween) {
        auto done = std::make_shared<bool>(false);
        tween.OnComplete([done] { *done = true; });
        // The second condition ends the wait for a tween that stopped without completing, which
        // would otherwise hold the routine and keep the buttons locked.
        return bf::WaitUntil([done, tween] { return *done || !tween.IsActive(); });
    };
    if (chestRewardFrame) {
        auto shrunk = std::make_shared<bool>(false);
        PanelTween::PopOut(*chestRewardFrame, FRAME_SECONDS, [shrunk] { *shrunk = true; });
        co_await bf::WaitUntil([shrunk] { return *shrunk; });
    }
    if (secondBg) secondBg->SetActive(false);
    if (chestRewardFrame) chestRewardFrame->SetActive(false);
    GameSound::Play("ui_received_coin");
    co_await bf::WaitRealSeconds(PAYOUT_WAIT);
    // Must be cleared before UpdateChestAnim, which skips the chosen chest and would leave it
    // without its "Opened" text.
    chestChoosen = -1;
    UpdateChestAnim();
    // With an item still to show, chest clicks have no effect yet, because opening is released at
    // the end of the routine.
    for (auto& c : chests)
        if (auto* b = c.Get()) b->interactable = true;
    if (ChestItem(chest) && bonusIconLight) {
        bonusIconLight->SetActive(true);
        ShowItemIcon(bonusIcons, chest);
        if (auto* t = bonusItemAmount.Get()) t->text = "+" + std::to_string(ratio);
        bf::RectTransform& light = bf::RectTransform::Of(*bonusIconLight);
        // The previous run left the light at lightToY, so it is put back before it rises again.
        light.anchoredPosition = lightFrom;
        if (tweens) {
            co_await waitFor(bf::UiTween::AnchorPosY(*tweens, light, lightToY, ITEM_RISE_SECONDS)
                                 .SetEase(bf::Ease::OutBack)
                                 .SetRealTime());
            bf::Transform& icon = bonusIconLight->transform();
            // The icon swells to 1.2 and returns to 1.0, each step waiting for the one before; the
            // return leaves the scale ready for the next chest.
            co_await waitFor(tweens->Scale(icon, 1.2f, ITEM_PULSE_SECONDS).SetRealTime());
            co_await waitFor(tweens->Scale(icon, 1.0f, ITEM_PULSE_SECONDS).SetRealTime());
        }
        bonusIconLight->SetActive(false);
    }
    // Released last, so that no other chest can start while this one's effect still uses the
    // shared light and icons.
    opening = false;
    SetButtonsUsable(true);
}

// Icon i belongs to chest i + 1: chest 2 shows icons[1], and chest 0 hides them all.
void DailyQuestUI::ShowItemIcon(const std::vector<bf::Ref<bf::GameObject>>& icons, int chest) {
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (bf::GameObject* icon = icons[i].Get()) icon->SetActive(static_cast<int>(i) + 1 == chest);
}

void DailyQuestUI::OnRenewClick() {
    GameSound::Play("ui_click");
    // Renewed only when the video pays out (a video that fails to show renews nothing).
    AdsManager::ShowVideoReward(AdsManager::ADS_RENEW_DAILY_QUEST, {}, nullptr, [] {
        TrackingManager::WatchAdsRenewDailyQuest();
        // The callback keeps no reference to the tab; the tab does its part in RenewQuests, on
        // renewDailyQuestEvent.
        MainController::RenewDailyQuest(MainModel::questCompletedInDay);
    });
}

// The records and claims are reset and the user data loaded before the rows are built, because
// their order and state come from that data. The number sent with the event is not used.
void DailyQuestUI::RenewQuests(int) {
    MainModel::ResetDailyQuestRecord();
    MainController::UpdateIngameUI();
    MainModel::ClearClaimedQuest();
    PlayerPrefController::SetLastDay(GameClock::NowText());
    MainModel::LoadUserInfor();
    CreateAllQuestItem();
    ScrollDown();
    if (gemEff) StartRoutine(RewardBurst::Play(engine(), gemEff.Get()));
}

void DailyQuestUI::ActivateScrollRect(bool on) {
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(on);
}

void DailyQuestUI::ScrollDown() {
    bf::RectTransform* view = scrollRT.Get();
    auto* tweens = engine().GetService<bf::TweenManager>();
    // Leaves before scrolling is switched off, since without a tween nothing would switch it on
    // again.
    if (!view || !tweens) return;
    ActivateScrollRect(false);
    // The view keeps its width and starts at height 0, so the list unrolls downwards to
    // scrollSize. Scrolling stays off until it has its full size.
    view->sizeDelta = {scrollSize.x, 0.0f};
    bf::Ref<DailyQuestUI> self(this);
    bf::UiTween::SizeDelta(*tweens, *view, scrollSize, SCROLL_DOWN_SECONDS).SetRealTime().OnComplete([self] {
        if (self) self->ActivateScrollRect(true);
    });
}
