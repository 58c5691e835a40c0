/*
 * Runs the quest panel from the moment it is enabled until it has shrunk away. Enabling fills the
 * money texts, listens to the model's gold and bonus events, opens tab 0 and notes how many daily
 * claims exist. Closing compares the claims with that note to decide on an ad, pops the window out
 * and goes home through Closed. Disabling drops the event subscriptions and hides the tabs.
 */
#include "game/rewards/QuestManager.hpp"

#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/progression/CurrencyDisplay.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

std::string QuestManager::CurrencyText(int value) { return GameExtension::CurrencyText(value); }

// Counts 0 while no claimed-quest record exists yet.
int QuestManager::ClaimedToday() {
    return MainModel::claimedQuestClass ? static_cast<int>(MainModel::claimedQuestClass->claimedQuestList.size()) : 0;
}

bf::Vec2 QuestManager::ShowerFrom() const {
    // The daily tab and the panel share their centre, so the tab's places are the shower's.
    if (const DailyQuestUI* tab = dailyQuest.Get();
        tab && tab->chestChoosen >= 0 && tab->chestChoosen < static_cast<int>(tab->chestFrameX.size()))
        return {tab->chestFrameX[static_cast<std::size_t>(tab->chestChoosen)], tab->chestFrameY};
    // Without a chosen chest whose index lies inside chestFrameX, the shower starts where the
    // reward icons last did, and failing that at the origin.
    if (const MiniRewardEff* icons = miniRewardEff.Get()) return icons->lastStart;
    return {0.0f, 0.0f};
}

void QuestManager::OnEnable() {
    UpdateGoldAndDiamondText();
    if (auto* eff = bonusCurrencyObject.Get()) eff->Reset(MainModel::totalGold, MainModel::totalDiamond);
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] {
        UpdateGoldAndDiamondText();
        if (auto* eff = bonusCurrencyObject.Get())
            eff->Watch(MainModel::totalGold, MainModel::totalDiamond, ShowerFrom());
    }));
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe([this](int value, std::optional<bool> isGold) {
        CurrencyDisplay::CountUp(goldText.Get(), diamondText.Get(), value, isGold);
    }));
    // ShowObject ignores a request for the tab already in showingObj, so 1 is set first to let the
    // call for tab 0 through on every opening.
    showingObj = 1;
    for (auto& tab : showableObjects)
        if (tab) tab->SetActive(false);
    ShowObject(0);
    questClaimedTemp = ClaimedToday();
    closing_ = false;
    if (panel) PanelTween::PopIn(*panel, POP_SECONDS);
}

void QuestManager::OnDisable() {
    subs_.Clear();
    for (auto& tab : showableObjects)
        if (tab) tab->SetActive(false);
}

void QuestManager::ShowObject(int objIndex) {
    if (objIndex == showingObj || objIndex < 0 || objIndex >= static_cast<int>(showableObjects.size())) return;
    // showingObj starts at -1 and OnEnable sets it to 1 whatever the list's length, so it is
    // checked before it is used as an index.
    if (showingObj >= 0 && showingObj < static_cast<int>(showableObjects.size()))
        if (auto& shown = showableObjects[static_cast<std::size_t>(showingObj)]) shown->SetActive(false);
    showingObj = objIndex;
    if (auto& tab = showableObjects[static_cast<std::size_t>(objIndex)]) tab->SetActive(true);
    // The chosen tab's button is drawn bright, the other greyed.
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (auto* image = tabButtons[i].Get())
            image->color = static_cast<int>(i) == objIndex ? bf::Color::Hex(0x2f6fb8) : bf::Color::Hex(0x4a5060);
}

void QuestManager::OnCloseButtonClick() {
    // A second press during the pop-out must not start another one; Closed and OnEnable clear the
    // flag.
    if (closing_) return;
    GameSound::Play("ui_confirm");
    // The ad (after a claim) opens with the press that closes the panel, never later over whatever the
    // player clicks next; the panel's pop-out plays on behind it.
    if (ClaimedToday() > questClaimedTemp) {
        // Raising the note to the present count keeps another press from asking for an ad for the
        // same claims.
        questClaimedTemp = ClaimedToday();
        AdsManager::ShowInterstitial(AdsManager::CLAIM_QUEST, nullptr, [] {
            TrackingManager::ShowInterstitial(AdsManager::CLAIM_QUEST);
            TrackingManager::TotalWatchAds();
        });
    }
    if (!panel) {
        Closed();
        return;
    }
    closing_ = true;
    // The tween ends later, when this component may be gone, so the callback tests a Ref instead
    // of using a bare this.
    bf::Ref<QuestManager> self(this);
    PanelTween::PopOut(*panel, POP_SECONDS, [self] {
        if (self) self->Closed();
    });
}

void QuestManager::Closed() {
    closing_ = false;
    MainController::ShowPanel(0);
    MainController::UpdateIngameUI();
}

void QuestManager::UpdateGoldAndDiamondText() {
    if (auto* t = goldText.Get()) t->text = CurrencyText(MainModel::totalGold);
    if (auto* t = diamondText.Get()) t->text = CurrencyText(MainModel::totalDiamond);
}

void QuestManager::PlaySoundClick() { GameSound::Play("ui_click"); }
