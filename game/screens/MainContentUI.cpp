/*
 * Runs the main menu's shared layer: currency texts, settings window, dragon pop-ups and the short
 * rank bubble. While enabled it reacts to MainController and MainModel events, mostly by switching
 * objects on and off. The home effects and the mask follow which panel is showing, and the effects
 * also give way to the settings window and the dragon chest.
 */
#include "game/screens/MainContentUI.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/progression/CurrencyDisplay.hpp"
#include "game/screens/DragonChestUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {

// Unassigned references are skipped, so callers need no checks of their own.
void SetActive(const bf::Ref<bf::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetPicture(bf::Image* image, const std::vector<bf::UiSprite>& sprites, bool on) {
    if (!image) return;
    // Index 0 is the off picture and 1 the on picture; with fewer than two sprites the image stays
    // as it is and only the caption changes.
    if (sprites.size() >= 2) image->sprite = sprites[on ? 1 : 0];
    // A switch with a caption says its state too.
    if (auto* caption = image->gameObject().GetComponentInChildren<bf::Text>()) caption->text = on ? "ON" : "OFF";
}

}  // namespace

// Subscriptions are made here and cleared in OnDisable, so hiding and showing the menu again never
// leaves a handler registered twice.
void MainContentUI::OnEnable() {
    SetActive(myMask, false);
    SoundManager::StopMusic();
    SoundManager::PlaySound("music_background", true, true);
    WriteCurrencies();
    SetActive(popupSetting, false);
    AdsManager::ShowBanner();
    subs_.Add(MainController::openDragonChestEvent.Subscribe([this](const std::vector<DragonReward>& rewards) {
        SetActive(popupDragonChest, true);
        // The chest is activated first, then given its rewards; a pop-up without a DragonChestUI
        // is shown all the same.
        if (auto* chest = popupDragonChest ? popupDragonChest->GetComponent<DragonChestUI>() : nullptr)
            chest->UpdateReward(rewards, false);
        SetActive(fxHome, false);
    }));
    subs_.Add(MainController::closeDragonPopupEvent.Subscribe([this] { SetActive(popupDragonChest, false); }));
    subs_.Add(MainController::closeDragonUpgradeEvent.Subscribe([this] {
        SetActive(popupDragonUpgrade, false);
        SetActive(fxHome, true);
    }));
    subs_.Add(MainController::panelShowedEvent.Subscribe([this](int i) {
        // Panel 0 is home: it shows the effects without the mask, while panel 3, for example,
        // shows the mask without the effects.
        SetActive(fxHome, i == 0);
        SetActive(myMask, i != 0);
    }));
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] { WriteCurrencies(); }));
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe([this](int value, std::optional<bool> isGold) {
        CurrencyDisplay::CountUp(goldText.Get(), diamondText.Get(), value, isGold);
    }));
}

void MainContentUI::OnDisable() { subs_.Clear(); }

void MainContentUI::WriteCurrencies() { CurrencyDisplay::Write(goldText.Get(), diamondText.Get()); }

void MainContentUI::UpdateSwitchPictures() {
    SetPicture(musicButton.Get(), musicSprites, SoundManager::IsMusicOn());
    SetPicture(soundButton.Get(), soundSprites, SoundManager::IsSoundOn());
}

void MainContentUI::SettingOnClick() {
    GameSound::Play("ui_click");
    SetActive(popupSetting, true);
    if (auto* tweens = engine().GetService<bf::TweenManager>(); tweens && settingWindow) {
        // A shrink from a close that is still running would fight the new growth over the same
        // scale.
        tweens->KillTweensOf(settingWindow->transform());
        tweens->Scale(settingWindow->transform(), 1.0f, SETTING_TIME)
            .From(bf::Vec2{0.0f, 0.0f})
            .SetEase(bf::Ease::OutBack)
            .SetRealTime();
    }
    // Read from SoundManager at each opening, so the switches match the current state even if it
    // was changed elsewhere.
    UpdateSwitchPictures();
    SetActive(fxHome, false);
}

// The pop-up stays active until the window has shrunk, because hiding it at once would cut the
// animation off. With no tween service or window, the same end state is set immediately.
void MainContentUI::OnCloseSettingClick() {
    GameSound::Play("ui_confirm");
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens || !settingWindow) {
        SetActive(fxHome, true);
        SetActive(popupSetting, false);
        return;
    }
    tweens->KillTweensOf(settingWindow->transform());
    tweens->Scale(settingWindow->transform(), 0.0f, SETTING_TIME)
        .From(bf::Vec2{1.0f, 1.0f})
        .SetEase(bf::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] {
            SetActive(fxHome, true);
            SetActive(popupSetting, false);
        });
}

void MainContentUI::OnControlSoundClick(bool music) {
    // MuteMusic / MuteSound store the new state under "music-setting" / "sound-setting" and flush.
    if (music) {
        // Passing the current on state as the mute flag makes this a toggle: music on gives
        // MuteMusic(true), music off gives MuteMusic(false).
        SoundManager::MuteMusic(SoundManager::IsMusicOn());
    } else {
        SoundManager::MuteSound(SoundManager::IsSoundOn());
    }
    UpdateSwitchPictures();
}

void MainContentUI::ButtonClick() { GameSound::Play("ui_click"); }

void MainContentUI::CloseDragonUpgrade() { MainController::CloseDragonUpgrade(); }

// Pops the rank bubble out, holds it and draws it back in. showingFakeTop blocks further clicks
// until the sequence ends, so two sequences never move the same bubble.
void MainContentUI::ShowRankOnClick() {
    if (showingFakeTop || !fakeTop) return;
    auto* tweens = engine().GetService<bf::TweenManager>();
    bf::RectTransform& rect = bf::RectTransform::Of(*fakeTop);
    fakeTop->SetActive(true);
    showingFakeTop = true;
    if (fakeTopText) {
        fakeTopText->text =
            "Rank " + std::to_string(MainModel::userLevel) + "\nTop " + std::to_string(MainModel::userTop);
    }
    // Position and scale are reset by hand, since the first tweens start from whatever values they
    // find.
    rect.anchoredPosition = {250.0f, -150.0f};
    fakeTop->transform().localScale = {0.0f, 0.0f};
    if (!tweens) return;
    bf::Transform& t = fakeTop->transform();
    // Join runs each scale alongside the move before it, so the whole takes 0.25 + 2 + 0.25 = 2.5
    // seconds.
    tweens->CreateSequence(&rect)
        .Append(bf::UiTween::AnchorPos(*tweens, rect, {400.0f, -200.0f}, 0.25f))
        .Join(tweens->Scale(t, 1.0f, 0.25f))
        .AppendInterval(2.0f)
        .Append(bf::UiTween::AnchorPos(*tweens, rect, {250.0f, -150.0f}, 0.25f))
        .Join(tweens->Scale(t, 0.0f, 0.25f))
        .AppendCallback([this] {
            // Only here does the button accept a click again, once the bubble is back at its
            // start.
            showingFakeTop = false;
            SetActive(fakeTop, false);
        });
}
