#pragma once
// PopupImmortal: the offer that opens when the player's statue reaches its last break stage: 15 s of
// immortality for a rewarded ad. It closes in every outcome; immortality starts only when the ad paid out.
#include "engine/core/Core.hpp"

class PopupImmortal : public bf::Component {
    BF_COMPONENT(PopupImmortal)
public:
    void GetOnClick();
    void ClosePopup();

    void OnEnable() override;

private:
    bf::Routine CloseAfterAd();
    bool closing_ = false;
};
