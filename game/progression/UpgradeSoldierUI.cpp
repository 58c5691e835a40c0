/*
 * Runs the blacksmith screen: which troop panel is shown, which of the two tabs is active, and how
 * the player leaves. Selecting a troop records the class here and in MainModel, then notifies the
 * rest of the screen; the frame picture follows that class's stored level. While enabled, the
 * screen notes purchases and skips from MainController's events, and those notes decide whether
 * closing goes through an interstitial.
 */
#include "game/progression/UpgradeSoldierUI.hpp"

#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/progression/CurrencyDisplay.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/progression/UpgradeItem.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/TrackingManager.hpp"

// This panel order differs from the troop type values of the total upgrade dialog: index 0 is
// Miner here, Sword there. An index outside the table gives None.
CharacterClass UpgradeSoldierUI::PanelClass(int index) {
    static constexpr CharacterClass kPanels[TROOP_COUNT] = {
        CharacterClass::Miner,  CharacterClass::Sword,        CharacterClass::Archer, CharacterClass::Spear,
        CharacterClass::Wizard, CharacterClass::Archer_Tower, CharacterClass::Giant};
    return index >= 0 && index < TROOP_COUNT ? kPanels[index] : CharacterClass::None;
}

// Works from stored levels alone, so no row has to exist, and stops at the first stat that is both
// affordable and open at the player's rank.
bool UpgradeSoldierUI::HasUpgradeAvailable() {
    for (int c = 0; c <= static_cast<int>(CharacterClass::None); ++c) {
        for (int s = 0; s <= static_cast<int>(Stat::SummonLimit); ++s) {
            const auto characterClass = static_cast<CharacterClass>(c);
            const auto stat = static_cast<Stat>(s);
            const int level = PlayerPrefController::GetUpgradeLevel(characterClass, stat);
            if (MainModel::totalGold >= UpgradeComp::Cost(level) &&
                MainModel::userLevel >= UpgradeComp::UnlockRank(stat))
                return true;
        }
    }
    return false;
}

// Levels 1 and 2 share the first frame: 1 gives 0, 2 gives 0, 3 gives 1 and 4 gives 2.
int UpgradeSoldierUI::FrameIndex(int classLevel) { return classLevel <= 1 ? 0 : classLevel - 2; }

void UpgradeSoldierUI::OnEnable() {
    SoundManager::StopMusic();
    SoundManager::PlaySound("music_blacksmith", true, true);
    transform().localScale = {1.0f, 1.0f};
    MainModel::inMegaUpgrade = false;
    if (megaObject) megaObject->SetActive(false);
    // Set without notifying, so the toggles do not call their handlers; the tab is opened once, by
    // the direct call below.
    if (upgradeToggle) upgradeToggle->SetIsOnWithoutNotify(true);
    if (megaToggle) megaToggle->SetIsOnWithoutNotify(false);
    hasAction = false;
    hasSkipUpgrade = false;
    TabUpgradeOnClick(true);

    // Panels are hidden up front because ActivateTroop changes nothing for a locked troop, which
    // would leave an old panel on show.
    for (auto& item : allTroop) {
        if (item) item->gameObject().SetActive(false);
    }
    MinerOnClick();
    AdsManager::ShowBanner();
    if (lockMega) lockMega->SetActive(MainModel::userLevel < UpgradeComp::MegaUnlockRank());
    if (levelText) {
        levelText->text = MainModel::playMode == PlayMode::Zombie
                              ? "Day " + std::to_string(MainModel::zombieLevel)
                              : "Level " + std::to_string(PlayerPrefController::GetLevel());
    }
    WriteCurrencies();

    // Subscribed after the setup, so nothing raised during it reaches these handlers or counts as
    // a player's action.
    subs_.Add(MainController::upgradeClickEvent.Subscribe([this](CharacterClass) { hasAction = true; }));
    subs_.Add(MainController::megaUpgradeEvent.Subscribe([this](CharacterClass) {
        hasAction = true;
        UpdateFrame();
    }));
    subs_.Add(MainController::skipUpgradeEvent.Subscribe([this] { hasSkipUpgrade = true; }));
    subs_.Add(MainController::upgradeTabClickEvent.Subscribe([this](bool) { UpdateFrame(); }));
    subs_.Add(MainController::upgradedEvent.Subscribe([this] { WriteCurrencies(); }));
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] { WriteCurrencies(); }));
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe([this](int value, std::optional<bool> isGold) {
        CurrencyDisplay::CountUp(goldText.Get(), diamondText.Get(), value, isGold);
    }));
}

void UpgradeSoldierUI::OnDisable() { subs_.Clear(); }

void UpgradeSoldierUI::WriteCurrencies() { CurrencyDisplay::Write(goldText.Get(), diamondText.Get()); }

void UpgradeSoldierUI::ActivateTroop(int index, CharacterClass characterClass) {
    // A locked troop leaves the present panel and selection untouched.
    if (!MainModel::IsTroopUnlocked(characterClass)) return;
    for (auto& item : allTroop) {
        if (item) item->gameObject().SetActive(false);
    }
    if (index >= 0 && index < static_cast<int>(allTroop.size()) && allTroop[index]) {
        allTroop[index]->gameObject().SetActive(true);
    }
    choosenClass = characterClass;
    // Both records of the class are set before the notice goes out, so listeners already find the
    // new selection.
    MainModel::currentUpgradeClass = characterClass;
    UpdateFrame();
    MainController::UpgradeTroopSelect(characterClass);
}

void UpgradeSoldierUI::UpdateFrame() {
    // An empty list must stop here: the clamp below would otherwise get an upper bound of -1,
    // under its lower bound of 0.
    if (!frame || frameSprites.empty()) return;
    const int index = FrameIndex(PlayerPrefController::GetCharacterClassLevel(choosenClass, true));
    // Levels beyond the pictures use the last one: with 3 sprites, level 5 gives index 3, clamped
    // to 2.
    frame->sprite =
        frameSprites[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(frameSprites.size()) - 1))];
}

void UpgradeSoldierUI::TabUpgradeOnClick(bool isOn) {
    // A toggle also reports being switched off; only the tab switched on does the work.
    if (!isOn) return;
    if (megaObject) megaObject->SetActive(false);
    MainModel::inMegaUpgrade = false;
    MainController::UpgradeTabClick(false);
}

void UpgradeSoldierUI::TabMegaOnClick(bool isOn) {
    if (!isOn) return;
    const int rank = UpgradeComp::MegaUnlockRank();
    if (MainModel::userLevel < rank) {
        MainController::NotEnoughLevel(rank);
        // The tab stays where it was.
        if (upgradeToggle) upgradeToggle->SetIsOnWithoutNotify(true);
        if (megaToggle) megaToggle->SetIsOnWithoutNotify(false);
        return;
    }
    if (megaObject) megaObject->SetActive(true);
    // Set before the tab notice, so a listener that reads the flag sees the new tab.
    MainModel::inMegaUpgrade = true;
    MainController::UpgradeTabClick(true);
}

void UpgradeSoldierUI::PlayOnClick() { PlayCurrentMode(); }

void UpgradeSoldierUI::PlayCurrentMode() {
    if (MainModel::playMode == PlayMode::Zombie) {
        SceneLoader::LoadGameScene(true);
        return;
    }
    GameSound::Play("ui_startgame");
    // The map for the current level has to be chosen before the scene loads. Zombie mode returns
    // earlier and leaves mapConfig as it was.
    MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(PlayerPrefController::GetLevel());
    SceneLoader::LoadGameScene(false);
}

void UpgradeSoldierUI::CloseOnClick() {
    // The interstitial comes only after a purchase in this visit, and one skip by video spares the
    // player it. The panel change is then handed to the ad call and not made here.
    if (hasAction && !hasSkipUpgrade) {
        AdsManager::ShowInterstitial(
            AdsManager::UPGRADE, [] { MainController::ShowPanel(0); },
            [] { TrackingManager::ShowInterstitial(AdsManager::UPGRADE); });
        return;
    }
    MainController::ShowPanel(0);
}
