#pragma once
// The map's description at the start of a battle on a new map: the panel slides in (real time, the battle
// waits behind it), its text appears character by character, and the skip button (or the battle HUD)
// slides it out again and raises closeMapDescriptionEvent.
#include <string>

#include "engine/core/Core.hpp"

namespace bf {
class RectTransform;
class Text;
}  // namespace bf

class MapDescription : public bf::Component {
    BF_COMPONENT(MapDescription)
public:
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float OUT_Y = 600.0f;
    static constexpr float CHARACTER_TIME = 0.02f;  // real seconds per character of the fade-in

    float targetYPos = -400.0f;
    bf::Ref<bf::Text> descriptionText;
    bf::Ref<bf::RectTransform> contentRT;
    bf::Ref<bf::GameObject> skipButton;

    void OnEnable() override;
    // The skip button (delayTime 0), or the HUD with a delay.
    void OnClick(float delayTime = 0.0f);

private:
    bf::Routine RevealText();
    bf::Routine SlideOut(float delayTime);

    bf::RoutineId reveal_ = 0;
    bool closing_ = false;
};
