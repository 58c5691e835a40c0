#include "game/scenes/LoadingScene.hpp"

#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

void LoadingScene::Start() {
    // The frame loop already runs at 60 frames a second and SDL keeps the screen from sleeping while the
    // window is open, so there is nothing to set for either here.
    TrackingManager::LoadingStart();
    loading = LOADING_TEXT;
    StartRoutine(AnimateLabel());
    StartRoutine(CountDownToMenu());

    if (!LoadTables()) return;
    MainModel::LoadUserInfor();
    MainModel::LoadGlobalData();
    AdsManager::LoadBanner();

    MainModel::firstMainScene = true;
    if (PlayTimer* timer = playTimer.Get()) timer->Count();
    DailyRollover();
}

bool LoadingScene::LoadTables() {
    std::string fault = textFault;
    if (fault.empty()) {
        bf::ContentError error;
        if (!content) {
            error.message = "no content folder was given to the boot scene";
        } else if (MainModel::LoadConfig("", dailyQuestConfig, leaderboardConfig, *content, error)) {
            return true;
        }
        fault = error.What();
    }
    // Nothing may move on from a half-loaded game: no label, no countdown, no scene change.
    StopAllRoutines();
    if (onContentFault) onContentFault(fault);
    return false;
}

void LoadingScene::DailyRollover() {
    const bool newDay = MainModel::PassDay();
    if (newDay) {
        MainModel::ClearTodayQuest();
    } else {
        PlayerPrefController::GetTodayQuest();
        if (MainModel::todayQuestClass && !MainModel::todayQuestClass->todayQuestList.empty()) return;
    }
    DailyQuestUI::CreateListQuest();
    MainModel::ResetDailyQuestRecord();
    MainModel::ClearClaimedQuest();
    MainModel::questCompletedInDay = 0;
    PlayerPrefController::SetQuestCompletedInDay(0);
    MainModel::UpdateDailyRecord(DailyQuestType::Login, 1);
    for (int chest = 0; chest < 3; ++chest) PlayerPrefController::SetDailyChestStatus(chest, 0);
}

void LoadingScene::ShowLabel(const std::string& text) {
    if (bf::Text* label = loadingText.Get()) label->text = text;
}

bf::Routine LoadingScene::AnimateLabel() {
    for (;;) {
        ShowLabel(loading);
        co_await bf::WaitSeconds(DOT_INTERVAL);
        ShowLabel(loading + ".");
        co_await bf::WaitSeconds(DOT_INTERVAL);
        ShowLabel(loading + "..");
        co_await bf::WaitSeconds(DOT_INTERVAL);
        ShowLabel(loading + "...");
        co_await bf::WaitSeconds(DOT_INTERVAL);
    }
}

bf::Routine LoadingScene::CountDownToMenu() {
    co_await bf::WaitSeconds(MENU_COUNTDOWN);
    TrackingManager::LoadingFinish();
    co_await bf::NextFrame{};
    MainModel::loadMenuFromGame = false;
    // Only a new player is taken straight into the first lesson; a veteran come round to level 0 gets the menu.
    if (PlayerPrefController::GetLevel() == 0 && MainModel::LessonDue(0) && MainModel::firstOpenToGame) {
        SceneLoader::LoadGameScene(false);
    } else {
        SceneLoader::LoadMenuScene();
    }
}
