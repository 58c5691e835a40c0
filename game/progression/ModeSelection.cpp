/*
 * Reads the stored progress when the card is shown and uses that snapshot for both the lock
 * picture and the click. With levelUnlock 10, a reached level of 9 is refused and 10 is accepted.
 */
#include "game/progression/ModeSelection.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

void ModeSelection::OnEnable() {
    level = PlayerPrefController::GetLevel();
    reached = PlayerPrefController::GetMaxLevel();
    if (lockImage) lockImage->SetActive(reached < levelUnlock);
    const bf::Color white = bf::Color::White();
    if (modeIcon) modeIcon->color = white;
    if (modeFrame) modeFrame->color = white;
    if (modeNameText) modeNameText->color = white;
}

void ModeSelection::SelectOnClick() {
    if (reached < levelUnlock) {
        MainController::Notify("Unlock at level " + std::to_string(levelUnlock));
        return;
    }
    // The map is set before the event, so listeners already find it in MainModel.
    MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(level);
    MainController::modeSelectEvent.Raise(mode);
}
