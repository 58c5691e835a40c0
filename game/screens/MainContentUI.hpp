#pragma once
// The home panel of the main menu: the currencies, the settings popup with the music and sound switches, the
// dragon chest popups, the small rank panel and the home effects (hidden while another panel covers home).
// Opening it plays the home music.
//
// Switch buttons: OnControlSoundClick_1 switches the music, OnControlSoundClick_0 the sound effects.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Text;
}

class MainContentUI : public bf::Component {
    BF_COMPONENT(MainContentUI)
public:
    static constexpr float SETTING_TIME = 0.5f;

    bf::Ref<bf::Text> goldText;
    bf::Ref<bf::Text> diamondText;
    bf::Ref<bf::GameObject> fxHome;
    bf::Ref<bf::GameObject> popupDragonChest;
    bf::Ref<bf::GameObject> popupDragonUpgrade;
    bf::Ref<bf::GameObject> popupSetting;
    bf::Ref<bf::GameObject> settingWindow;  // the part of the popup that scales in
    bf::Ref<bf::Image> musicButton;
    bf::Ref<bf::Image> soundButton;
    std::vector<bf::UiSprite> musicSprites;  // 0 off, 1 on
    std::vector<bf::UiSprite> soundSprites;
    bf::Ref<bf::GameObject> buttonShop;
    bf::Ref<bf::GameObject> fakeTop;
    bf::Ref<bf::Text> fakeTopText;  // the rank and the leaderboard place, written when it opens
    bool showingFakeTop = false;
    bf::Ref<bf::GameObject> myMask;
    bf::Ref<bf::GameObject> bonusCurrencyObject;

    void SettingOnClick();
    void OnCloseSettingClick();
    void OnControlSoundClick(bool music);
    void ButtonClick();
    void CloseDragonUpgrade();
    void ShowRankOnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateSwitchPictures();
    void WriteCurrencies();

    OwnedSubscriptions subs_;
};
