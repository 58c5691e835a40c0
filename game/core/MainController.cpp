/*
 * Central switchboard through which game code announces what happened: most methods simply raise
 * the matching event for whoever has subscribed. A few also change shared state in MainModel, and
 * there the order of change and event decides what a handler sees. The last notice text and the
 * random generator are kept here for the whole program, so handlers and generator must be managed
 * across scenes by their users.
 */
#include "game/core/MainController.hpp"

#include <algorithm>

#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {

// Not owned: whoever sets it must keep the generator alive, or pass nullptr to SetRandom first.
bf::Random* g_random = nullptr;

bf::Random& Rng() {
    if (g_random) return *g_random;
    // Created on first use and kept, so later draws continue one sequence. Setting a generator
    // bypasses it, and nullptr brings it back where it stopped.
    static bf::Random fallback;
    return fallback;
}

}  // namespace

void MainController::StartGame() { startGameEvent.Raise(); }
void MainController::EndGame() { endgameEvent.Raise(); }
void MainController::StatueFall(bf::Transform* statue, bool isPlayerStatue) {
    statueFallEvent.Raise(statue, isPlayerStatue);
}
void MainController::TroopDead(bf::GameObject* objDead) { deadEvent.Raise(objDead); }
void MainController::AllyHasBeenAttacked(CharacterController2D* unit) { teammateHasBeenAttackEvent.Raise(unit); }
void MainController::StatueImmortal() { statueImmortalEvent.Raise(); }
void MainController::Immortal() { getImmortalEvent.Raise(); }
void MainController::BonusCoinIngame(int value) { bonusCoinEvent.Raise(value); }
void MainController::OpenDragonChest(const std::vector<DragonReward>& reward) { openDragonChestEvent.Raise(reward); }
void MainController::CloseDragonPopup() { closeDragonPopupEvent.Raise(); }
void MainController::CloseDragonUpgrade() { closeDragonUpgradeEvent.Raise(); }
void MainController::PlayerBuyMiner() { playerBuyMinerEvent.Raise(); }
void MainController::OpenShopIngame() { openShopIngameEvent.Raise(); }
void MainController::StopSwipeTut() { stopSwipeTutorialEvent.Raise(); }
void MainController::CloseMapDescription() { closeMapDescriptionEvent.Raise(); }
void MainController::ClosePopupImmortal() { closeImmortalPopupEvent.Raise(); }

void MainController::UpdateKeyTreasure(int key) {
    // The model is updated first, so the event needs no argument and handlers can read the new key
    // state from MainModel.
    MainModel::UpdateKeyTreasure(key);
    updateKeyTreasureEvent.Raise();
}

void MainController::SetupZombiePrepareTime(float value) { setupZombiePrepareTimeEvent.Raise(value); }

void MainController::WinSurvivalDay() {
    // Progress is recorded before the event, so a handler that looks at the quest counters finds
    // this day included.
    MainModel::UpdateDailyRecord(DailyQuestType::SurviveInZombieMode, 1);
    winSurvivalDay.Raise();
}

void MainController::SpawnRemainTroop(const std::vector<RemainTroopData>& list) { spawnRemainTroopEvent.Raise(list); }
void MainController::CloseTroopRemainPopup() { closeTroopRemainPopupEvent.Raise(); }

void MainController::FixZombieFence() {
    // State 1 is the intact fence, 4 the destroyed one; a repair moves one stage towards intact.
    MainModel::zombieFenceState = std::clamp(MainModel::zombieFenceState - 1, 1, 4);
    fixZombieFenceEvent.Raise();
}

void MainController::ClosePopupFixZombieFence() { closePopupFixZombieFenceEvent.Raise(); }

void MainController::ShowPanel(int panelIndex) { showPanelEvent.Raise(panelIndex); }
void MainController::PanelShowed(int panelIndex) { panelShowedEvent.Raise(panelIndex); }
void MainController::TurnNoticeOff(int noticeIndex) { turnNoticeOffEvent.Raise(noticeIndex); }
namespace {
// Shared by ShowNotice and Notify, so it holds the text of whichever ran last.
std::string lastNotice;
}

void MainController::ShowNotice(const std::string& message) {
    // Stored before the event, so LastNotice already returns this message while handlers run.
    lastNotice = message;
    noticeEvent.Raise(message);
}
void MainController::Notify(const std::string& notiText) {
    lastNotice = notiText;
    notifyEvent.Raise(notiText);
}
// The reference follows the stored text and changes with the next notice; copy it to keep the
// current wording.
const std::string& MainController::LastNotice() { return lastNotice; }
void MainController::NotEnoughLevel(int levelToUnlock) { notEnoughLevelEvent.Raise(levelToUnlock); }
void MainController::UpgradeOnClick(CharacterClass characterClass) { upgradeClickEvent.Raise(characterClass); }
void MainController::Upgraded() { upgradedEvent.Raise(); }
void MainController::SkipUpgrade() { skipUpgradeEvent.Raise(); }
void MainController::UpgradeTabClick(bool isMega) { upgradeTabClickEvent.Raise(isMega); }

void MainController::UpgradeTroopSelect(CharacterClass characterClass) {
    // Raised before the model changes: a handler running now must use its argument, since
    // currentUpgradeClass still holds the previous selection.
    upgradeTroopSelectEvent.Raise(characterClass);
    MainModel::currentUpgradeClass = characterClass;
}

void MainController::MegaUpgrade(CharacterClass characterClass) { megaUpgradeEvent.Raise(characterClass); }

// Handlers of updateExpEvent see the new experience but the old level, because the level check
// comes after it. Each 100 points are worth one level: at level 0 with 95 points, a gain of 10
// makes 105, 105 / 100 is 1, and UserLevelUp runs.
void MainController::UpdateExp(int value) {
    MainModel::userExp += value;
    updateExpEvent.Raise(value);
    // One rank per call at most; the next gain catches up by one more.
    if (MainModel::userLevel < MainModel::userExp / 100) UserLevelUp();
    // Every call takes one draw from the shared generator, whatever the value gained, so an extra
    // call shifts all later draws.
    const int r = Rng().Range(50, 201);
    // The position moves towards 1 and stops there: from 120, a draw of 150 would give -30 and
    // becomes 1.
    MainModel::userTop = std::clamp(MainModel::userTop - r, 1, 10000);
    // Stored separately because the save inside UserLevelUp, if it ran at all, came before this
    // change.
    PlayerPrefController::SetUserTop(MainModel::userTop);
}

void MainController::UserLevelUp() {
    // The level rises before the event so that handlers read the new one, and the save comes last
    // so that it follows any change they make to the model.
    MainModel::userLevel += 1;
    userLevelUpEvent.Raise();
    MainModel::SaveAllInfor();
}

void MainController::ClosePopupLevelUp() { closePopupLevelUpEvent.Raise(); }
void MainController::RenewDailyQuest(int questCompleted) { renewDailyQuestEvent.Raise(questCompleted); }
void MainController::ClaimDailyQuest() { claimDailyQuestEvent.Raise(); }
void MainController::ClaimDailyGiftComplete() { claimDailyGiftCompleteEvent.Raise(); }
void MainController::SpinComplete() { spinCompleteEvent.Raise(); }
void MainController::UpdateIngameUI() { updateIngameUIEvent.Raise(); }

void MainController::SetRandom(bf::Random* random) { g_random = random; }
// A caller that keeps this reference stays with the same generator even after SetRandom installs
// another.
bf::Random& MainController::GetRandom() { return Rng(); }

// Drops the subscriptions of every event raised above, along with the last notice. A newly added
// event needs its own line here, or its old handlers stay subscribed. The generator set through
// SetRandom is left in place.
void MainController::ClearAllHandlers() {
    lastNotice.clear();
    startGameEvent.Clear();
    endgameEvent.Clear();
    statueFallEvent.Clear();
    deadEvent.Clear();
    teammateHasBeenAttackEvent.Clear();
    statueImmortalEvent.Clear();
    getImmortalEvent.Clear();
    bonusCoinEvent.Clear();
    openDragonChestEvent.Clear();
    closeDragonPopupEvent.Clear();
    closeDragonUpgradeEvent.Clear();
    playerBuyMinerEvent.Clear();
    openShopIngameEvent.Clear();
    stopSwipeTutorialEvent.Clear();
    closeMapDescriptionEvent.Clear();
    closeImmortalPopupEvent.Clear();
    updateKeyTreasureEvent.Clear();
    setupZombiePrepareTimeEvent.Clear();
    winSurvivalDay.Clear();
    spawnRemainTroopEvent.Clear();
    closeTroopRemainPopupEvent.Clear();
    fixZombieFenceEvent.Clear();
    closePopupFixZombieFenceEvent.Clear();
    showPanelEvent.Clear();
    panelShowedEvent.Clear();
    turnNoticeOffEvent.Clear();
    noticeEvent.Clear();
    notifyEvent.Clear();
    modeSelectEvent.Clear();
    notEnoughLevelEvent.Clear();
    upgradeClickEvent.Clear();
    upgradedEvent.Clear();
    skipUpgradeEvent.Clear();
    upgradeTabClickEvent.Clear();
    upgradeTroopSelectEvent.Clear();
    megaUpgradeEvent.Clear();
    updateExpEvent.Clear();
    userLevelUpEvent.Clear();
    closePopupLevelUpEvent.Clear();
    renewDailyQuestEvent.Clear();
    claimDailyQuestEvent.Clear();
    claimDailyGiftCompleteEvent.Clear();
    spinCompleteEvent.Clear();
    updateIngameUIEvent.Clear();
}
