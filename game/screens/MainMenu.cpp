/*
 * Runs the main menu by switching objects on and off. Awake picks the first screen and then
 * subscribes to the static events, through which other code opens panels, clears badges and
 * reports rank-ups. Two sets of screens exist side by side: the indexed panels handled by
 * ShowPanel, and the main content, shop and blacksmith objects, which the button handlers swap
 * directly. Going fully home therefore takes both ShowMainContent and ShowPanel(PANEL_HOME).
 * Subscriptions capture this and are held in subs_ until OnDestroy.
 */
#include "game/screens/MainMenu.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/services/Refusal.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/UpgradeSoldierUI.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/IARManager.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

// Skips an empty reference, so a menu built without one of its objects still runs.
void SetActive(const bf::Ref<bf::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// A stored time that cannot be parsed falls back to the epoch, which makes the elapsed time huge
// and the spin available. With a duration of 3600, 3599 seconds elapsed leaves 1 and the spin is
// refused, while 3600 leaves 0 and it is granted. A clock set back before the stored time gives a
// negative elapsed time, so the spin stays unavailable.
bool MainMenu::CheckSpinAvailable() {
    const bf::LocalDateTime epoch{1970, 1, 1, 0, 0, 0};
    const auto stored = DateTimeText::Parse(PlayerPrefController::GetLastTimeSpinFree());
    const std::int64_t since = GameClock::Now().ToSeconds() - stored.value_or(epoch).ToSeconds();
    return MainModel::freeSpinDuration - since <= 0;
}

void MainMenu::Awake() {
    // Both scales return to 1, so a speed left over from a battle does not carry into the menu.
    MainModel::baseTimeScale = 1.0f;
    engine().time().timeScale = 1.0f;
    lastTimeSpinFree = PlayerPrefController::GetLastTimeSpinFree();
    UpdateBadges(true);
    if (MainModel::loadMenuFromGame) {
        // Copied first, because the static request is reset before the panel opens.
        const int panel = panelToShow;
        // The request is for this entry only: the next way into the menu that asks for no panel opens home.
        MainModel::loadMenuFromGame = false;
        panelToShow = 0;
        if (panel == PANEL_UPGRADE) {
            // The blacksmith goes through its button handler, which also hides the shop and the
            // main content; ShowPanel would leave those two as they are.
            OnUpgradeButtonClicked();
        } else {
            ShowPanel(panel);
        }
    } else {
        SetActive(mainContent, true);
        SetActive(upgradePanel, false);
    }
    SetActive(upgradeButton, PlayerPrefController::GetMaxLevel() >= MainModel::levelShowUpgrade);
    if (MainModel::firstMainScene) MainModel::firstMainScene = false;

    subs_.Add(MainController::noticeEvent.Subscribe(
        [this](const std::string&) { SlideNotice(noAdsNotice, NO_ADS_NOTICE_Y); }));
    subs_.Add(MainController::showPanelEvent.Subscribe([this](int i) { ShowPanel(i); }));
    subs_.Add(MainController::modeSelectEvent.Subscribe([this](PlayMode mode) { OnModeSelect(mode); }));
    subs_.Add(MainController::notEnoughLevelEvent.Subscribe(
        [](int rank) { MainController::Notify(Refusal::UnlocksAtRank(rank)); }));
    subs_.Add(MainController::turnNoticeOffEvent.Subscribe([this](int i) { ShowBadge(i, false); }));
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] { UpdateBadges(false); }));
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe([this](int, std::optional<bool>) { UpdateBadges(false); }));
    subs_.Add(MainController::userLevelUpEvent.Subscribe([this] { OnRankUp(); }));
    subs_.Add(MainController::closePopupLevelUpEvent.Subscribe([this] { OnRankUpClosed(); }));
}

// The events are static and can outlive this menu, so handlers that capture this must be removed
// here.
void MainMenu::OnDestroy() { subs_.Clear(); }

// An index outside the list is ignored, so callers may pass a badge number that this menu has no
// icon for.
void MainMenu::ShowBadge(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(iconsNotice.size()))
        SetActive(iconsNotice[static_cast<std::size_t>(index)], shown);
}

// Awake passes true to clear all badges and work out 2, 3 and 4 once. The currency events pass
// false and can only light 0 and 1, so a badge the player has cleared by visiting quests, gift or
// spin is not lit again by a currency change. The gift badge also needs at least five completed
// levels.
void MainMenu::UpdateBadges(bool hideFirst) {
    if (hideFirst) {
        for (auto& badge : iconsNotice) SetActive(badge, false);
        ShowBadge(2, DailyQuestUI::HasQuestClaimable());
        ShowBadge(3, MainModel::PassDayDailyGift() && PlayerPrefController::GetCompletedLevel() > 4);
        ShowBadge(4, CheckSpinAvailable());
    }
    // These only ever switch badges on.
    if (UpgradeSoldierUI::HasUpgradeAvailable()) ShowBadge(0, true);
    if (MainModel::totalDiamond >= 20) ShowBadge(1, true);
}

void MainMenu::ShowPanel(int panelIndex) {
    // Maps panels 5, 6 and 7 to badges 2, 3 and 4, so opening the daily quests (5) clears badge 2.
    if (panelIndex >= 5 && panelIndex <= 7) MainController::TurnNoticeOff(panelIndex - 3);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Home stays active beneath the other panels, so it is never switched off here.
        if (i == 0) continue;
        if (static_cast<int>(i) != panelIndex) SetActive(panels[i], false);
    }
    // An index outside the list shows nothing new, but the other panels have been hidden by then
    // and PanelShowed still reports it.
    if (panelIndex >= 0 && panelIndex < static_cast<int>(panels.size()))
        SetActive(panels[static_cast<std::size_t>(panelIndex)], true);
    MainController::PanelShowed(panelIndex);
    // Asks only while exactly four levels are completed and no rating is stored. The pending check
    // keeps a second visit home during the delay from starting another request.
    if (panelIndex == PANEL_HOME && PlayerPrefController::GetCompletedLevel() == 4 &&
        !PlayerPrefController::GetRating() && !IsReviewPending()) {
        reviewRoutine_ = StartRoutine(RequestReview());
    }
}

bf::Routine MainMenu::RequestReview() {
    co_await bf::WaitSeconds(REVIEW_DELAY);
    // Our review dialog asks; on its answer the analytics report stores the rating, so it is asked only once.
    IARManager::Instance(engine()).InAppReviews([] { TrackingManager::InAppReview(); });
}

void MainMenu::OnUpgradeButtonClicked() {
    MainController::TurnNoticeOff(0);
    GameSound::Play("ui_click");
    SetActive(shopPanel, false);
    SetActive(mainContent, false);
    SetActive(upgradePanel, true);
}

void MainMenu::OnShopButtonClick() {
    MainController::TurnNoticeOff(1);
    GameSound::Play("ui_click");
    SetActive(shopPanel, true);
    SetActive(mainContent, false);
    SetActive(upgradePanel, false);
}

void MainMenu::OnBattleClick() {
    GameSound::Play("ui_click");
    ShowPanel(PANEL_MODE_SELECTION);
}

void MainMenu::OnReadyButtonClicked() {
    GameSound::Play("ui_click");
    // Restores full scale before the panel is hidden, so it does not reopen at a leftover size.
    if (upgradePanel) upgradePanel->transform().localScale = {1.0f, 1.0f};
    ShowMainContent();
}

void MainMenu::OnBackButtonClick() { ShowMainContent(); }

// Starts at index 1 because home is always active and would make the answer true every time. Empty
// references count as closed.
bool MainMenu::AnyScreenOpen() const {
    auto open = [](const bf::Ref<bf::GameObject>& p) { return p && p->activeSelf(); };
    if (open(upgradePanel) || open(shopPanel)) return true;
    for (std::size_t i = 1; i < panels.size(); ++i) {
        if (open(panels[i])) return true;
    }
    return false;
}

// Leaves the indexed panels untouched; a caller that may have one open must also call ShowPanel.
void MainMenu::ShowMainContent() {
    SetActive(mainContent, true);
    SetActive(shopPanel, false);
    SetActive(upgradePanel, false);
}

void MainMenu::OnModeSelect(PlayMode mode) {
    // Set before the panel opens, so code that runs on its activation already reads the new mode.
    MainModel::playMode = mode;
    ShowPanel(mode == PlayMode::Normal ? PANEL_LEVEL_MAP : PANEL_ZOMBIE);
}

// Plays a two-second pass: 0.5 s in, 1 s held, 0.5 s out. The object stays active afterwards,
// parked at NOTICE_OFF_Y. Without a tween manager it is just switched on where it stands.
void MainMenu::SlideNotice(const bf::Ref<bf::GameObject>& notice, float shownY) {
    if (!notice) return;
    auto* tweens = engine().GetService<bf::TweenManager>();
    bf::RectTransform& rect = bf::RectTransform::Of(*notice);
    notice->SetActive(true);
    if (!tweens) return;
    // A notice raised during an earlier pass would otherwise have two sequences moving the same
    // rect; the old one is dropped and the slide starts again from the top.
    tweens->KillTweensOf(rect);
    rect.anchoredPosition.y = NOTICE_OFF_Y;
    tweens->CreateSequence(&rect)
        .Append(bf::UiTween::AnchorPosY(*tweens, rect, shownY, 0.5f))
        .AppendInterval(1.0f)
        .Append(bf::UiTween::AnchorPosY(*tweens, rect, NOTICE_OFF_Y, 0.5f))
        .SetRealTime();
}

void MainMenu::OnBonus1000GoldClick() {
    GameSound::Play("ui_click");
    // The ad layer pays the offers' currency; the tracking action runs only on a pay-out.
    AdsManager::ShowVideoReward(AdsManager::ADS_BONUS_1000_GOLD, {}, nullptr, [] {
        TrackingManager::WatchAds1000Gold();
        MainModel::CountWatchedAd();
    });
}

// The reward callbacks capture nothing, so they stay valid even if the menu is destroyed while the
// video plays.
void MainMenu::OnBonusGoldClick() {
    AdsManager::ShowVideoReward(AdsManager::ADS_BONUS_GOLD_IAP, {}, nullptr, [] {
        TrackingManager::WatchAdsIAPGold();
        MainModel::CountWatchedAd();
    });
}

void MainMenu::OnBonusDiamondClick() {
    AdsManager::ShowVideoReward(AdsManager::ADS_BONUS_DIAMOND_IAP, {}, nullptr, [] {
        TrackingManager::WatchAdsIAPDiamond();
        MainModel::CountWatchedAd();
    });
}

void MainMenu::OnRankUp() {
    if (!popupLevelUp) return;
    // A rank gained while the popup still shows the last one waits for it to close.
    if (popupLevelUp->activeSelf()) {
        // A flag and not a count: two ranks gained while the popup is open bring it back once, not
        // twice.
        rankUpWaiting_ = true;
        return;
    }
    popupLevelUp->SetActive(true);
}

void MainMenu::OnRankUpClosed() {
    SetActive(popupLevelUp, false);
    if (rankUpWaiting_) {
        // Cleared before reopening, so the next close ends the chain unless another rank arrives
        // meanwhile. The popup has just been switched off, so this is a fresh activation.
        rankUpWaiting_ = false;
        SetActive(popupLevelUp, true);
    }
}
