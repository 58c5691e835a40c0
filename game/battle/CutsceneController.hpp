#pragma once
// CutsceneController: the intro cutscene's fades. FadeIn darkens the full-screen mask over fadeTime,
// FadeOut lifts it from black and then plays the cutscene; the cutscene's own timeline calls them, and
// CutsceneComplete at its end opens the battle "Level".
#include <functional>

#include "engine/core/Core.hpp"

namespace bf {
class Graphic;
}

class CutsceneController : public bf::Component {
    BF_COMPONENT(CutsceneController)
public:
    std::function<void()> cutscene;  // plays the cutscene's timeline
    bf::Ref<bf::Graphic> mask;
    float fadeTime = 2.0f;
    bf::Color blackColor = bf::Color::Black();

    void FadeIn();
    void FadeOut();
    void CutsceneComplete();
};
