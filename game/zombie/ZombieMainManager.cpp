/*
 * Drives the zombie menu panel: opening it writes the labels from the statistics in MainModel,
 * then a routine keeps the content behind a cover for a fixed time before revealing it. Scene
 * objects and labels are held as references and checked before use, so a panel that lacks one
 * still opens. The play button records the mode before it asks for the game scene.
 */
#include "game/zombie/ZombieMainManager.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/services/SoundManager.hpp"

std::string ZombieMainManager::PlayLabel(int zombieLevel) { return zombieLevel > 0 ? "Next day" : "Start"; }
std::string ZombieMainManager::KilledLabel(int killed) {
    return "Total number of zombies killed: " + std::to_string(killed);
}
std::string ZombieMainManager::BestScoreLabel(int best) { return "Best score: " + std::to_string(best); }

void ZombieMainManager::RenewLeaderboard(FakePlayerConfig& board, bf::Random& random) {
    const int n = static_cast<int>(board.leaderboard.size());
    // The upper bound of Range is exclusive: five players give k from 0 to 3, so at least two
    // stay.
    const int k = n <= 2 ? 0 : random.Range(0, n - 1);
    for (int i = 0; i < k && !board.leaderboard.empty(); ++i) {
        // The size is read again for each draw, since every removal shortens the list and the
        // index must stay inside it.
        const int at = random.Range(0, static_cast<int>(board.leaderboard.size()));
        board.leaderboard.erase(board.leaderboard.begin() + at);
    }
}

void ZombieMainManager::RenewLeaderboard() { RenewLeaderboard(MainModel::fakePlayerConfig, engine().random()); }

void ZombieMainManager::OnEnable() {
    SoundManager::StopMusic();
    SoundManager::PlaySound("music_zombie_menu", true, true);
    if (bf::GameObject* rain = rainEff.Get()) rain->SetActive(false);
    if (bf::Text* t = playText.Get()) t->text = PlayLabel(MainModel::zombieLevel);
    if (bf::Text* t = zombieKilledText.Get()) t->text = KilledLabel(MainModel::zombieKilled);
    if (bf::Text* t = zombieBestScoreText.Get()) t->text = BestScoreLabel(MainModel::zombieBestScore);
    if (MainModel::PassDay()) RenewLeaderboard();
    StartRoutine(FakeLoading());
}

bf::Routine ZombieMainManager::FakeLoading() {
    if (bf::GameObject* cover = fakeLoading.Get()) cover->SetActive(true);
    if (bf::GameObject* content = mainZombie.Get()) content->SetActive(false);
    // The moon slides from x -500 to 0 while the loading cover shows.
    bf::RectTransform* moon = moonProcess ? &bf::RectTransform::Of(*moonProcess.Get()) : nullptr;
    float t = 0.0f;
    // Unscaled time keeps the loading at its length whatever the time scale; at t = 0.5 the moon
    // stands at -500 + 500 * 0.25 = -375.
    while (t < LOADING_SECONDS) {
        if (moon) moon->anchoredPosition.x = -500.0f + 500.0f * (t / LOADING_SECONDS);
        co_await bf::NextFrame();
        t += engine().time().unscaledDeltaTime;
    }
    // The loop ends before it places the moon for the final t, so the end position is set here.
    if (moon) moon->anchoredPosition.x = 0.0f;
    if (bf::GameObject* cover = fakeLoading.Get()) cover->SetActive(false);
    if (bf::GameObject* content = mainZombie.Get()) content->SetActive(true);
    if (bf::GameObject* rain = rainEff.Get()) rain->SetActive(true);
    SoundManager::PlaySound("ui_endless_mode_start", true, true);
}

void ZombieMainManager::PlayOnClick() {
    GameSound::Play("ui_startgame");
    MainModel::playMode = PlayMode::Zombie;
    SceneLoader::LoadGameScene(false);
}
