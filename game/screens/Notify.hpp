#pragma once
// A sliding banner for short messages ("Unlock at level 5"): on notifyEvent it shows the text, slides from
// startPos to the height of endPos in 0.5 s, waits showTime seconds and slides back, all in real time. A new
// message restarts the slide.
#include "engine/core/Core.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Text;
}

class Notify : public bf::Component {
    BF_COMPONENT(Notify)
public:
    bf::Vec2 startPos;
    bf::Vec2 endPos;
    float showTime = 2.0f;
    bf::Ref<bf::Text> contentText;

    void Show(const std::string& text);

    void Start() override;
    void OnDestroy() override;

private:
    OwnedSubscriptions subs_;
};
