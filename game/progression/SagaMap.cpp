/*
 * Plays a short entrance and then starts the battle on a timer. OnEnable reads the stored level,
 * places flag and clouds at their starting points, and launches the cloud tweens, the flag
 * animation and the OpenBattleLater wait together. The level read there also picks the battle's
 * map, so flag and battle agree. OnDisable stops the flag's scaling, which would otherwise loop
 * without end.
 */
#include "game/progression/SagaMap.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/SceneLoader.hpp"

void SagaMap::OnEnable() {
    currentLevel = PlayerPrefController::GetLevel();
    mapIndex = MainModel::mapConfigManager.GetMapIndexByLevel(currentLevel);
    // An index outside the list, negative included, falls back to a default Vec2 instead of
    // reading past the vector.
    const bf::Vec2 destination = mapIndex >= 0 && mapIndex < static_cast<int>(destinations.size())
                                     ? destinations[static_cast<std::size_t>(mapIndex)]
                                     : bf::Vec2{};
    if (flag) {
        flag->anchoredPosition = destination;
        flag->transform().localScale = {1.0f, 1.0f};
    }
    if (flagImage) flagImage->color.a = 0.0f;

    auto* tweens = engine().GetService<bf::TweenManager>();
    if (cloudPos.size() >= 4 && leftCloud && rightCloud) {
        leftCloud->anchoredPosition = cloudPos[0];
        rightCloud->anchoredPosition = cloudPos[1];
        if (tweens) {
            bf::UiTween::AnchorPos(*tweens, *rightCloud, cloudPos[3], 0.25f);
            bf::RectTransform& left = *leftCloud;
            const bf::Vec2 hold = cloudPos[2];
            // The second step tweens to the point already reached, so it acts as a pause: 0.25 s
            // of movement plus 0.5 s of holding.
            tweens->CreateSequence(&left)
                .Append(bf::UiTween::AnchorPos(*tweens, left, hold, 0.25f))
                .Append(bf::UiTween::AnchorPos(*tweens, left, hold, 0.5f));
        }
    }
    if (flag) flag->anchoredPosition = destination;
    PlayFlag();
    StartRoutine(OpenBattleLater());
}

void SagaMap::OnDisable() {
    if (auto* tweens = engine().GetService<bf::TweenManager>(); tweens && flag) tweens->KillTweensOf(flag->transform());
    // Without this reset PlayFlag would return early the next time the map is enabled.
    flagAnimating_ = false;
}

void SagaMap::PlayFlag() {
    if (flagAnimating_ || !flag) return;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    flagAnimating_ = true;
    // The flag drops in: it appears, lands from above with a bounce and then waves (pulses) in place.
    if (flagImage) bf::UiTween::Fade(*tweens, *flagImage, 1.0f, 0.3f);
    tweens->Scale(flag->transform(), 1.0f, 0.5f).From(bf::Vec2{1.8f, 1.8f}).SetEase(bf::Ease::OutBounce);
    // The delay equals the 0.5 s drop, so the pulse begins as the flag lands and the two tweens do
    // not fight over the scale. One swing to 1.08 and back takes 1.2 s.
    tweens->Scale(flag->transform(), 1.08f, 0.6f)
        .SetDelay(0.5f)
        .SetLoops(-1, bf::LoopType::Yoyo)
        .SetEase(bf::Ease::InOutSine);
}

bf::Routine SagaMap::OpenBattleLater() {
    co_await bf::WaitSeconds(waitTime);
    GameSound::Play("ui_startgame");
    // Mode and map go into MainModel before the scene load is requested.
    MainModel::playMode = PlayMode::Normal;
    MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(currentLevel);
    SceneLoader::LoadGameScene(false);
}
