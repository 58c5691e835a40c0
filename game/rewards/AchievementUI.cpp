/*
 * Fills the achievement rows each time the tab is enabled: the claim record is reloaded from the
 * store, every row is hidden, and then the rows that have an achievement are shown.
 */
#include "game/rewards/AchievementUI.hpp"

#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

void AchievementUI::OnEnable() {
    MainModel::achievementRecord = PlayerPrefController::GetDictionary(PlayerPrefController::ACHIEVEMENT_RECORD);
    ClearAllItem();
    CreateAllItem();
    MainController::UpdateIngameUI();
    if (auto* b = closeButton.Get()) b->interactable = true;
}

void AchievementUI::ClearAllItem() {
    for (auto& row : achievementItems)
        if (Achievement* a = row.Get()) a->gameObject().SetActive(false);
}

void AchievementUI::CreateAllItem() {
    const auto all = MainModel::dailyQuestConfig.GetAllAchievement();
    // Slot i takes achievement i, so the shorter list sets the end: five slots and three
    // achievements leave the last two hidden. An empty slot drops its achievement.
    for (std::size_t i = 0; i < achievementItems.size() && i < all.size(); ++i) {
        Achievement* row = achievementItems[i].Get();
        if (!row) continue;
        row->gameObject().SetActive(true);
        row->Init(all[i]);
    }
}
