#pragma once
// The lucky spin's bar of turns, up to 10 and then full for good: it shows the stored count when it becomes
// active and, on every claim of a turn (MainController::spinCompleteEvent), counts one more, stores it and
// moves its fill there over FILL_SECONDS of real time. It pays nothing.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class SpinProcess : public bf::Component {
    BF_COMPONENT(SpinProcess)
public:
    static constexpr float FILL_SECONDS = 1.0f;

    bf::Ref<bf::Image> processImage;  // the fill, processWidth wide at 10
    bf::Ref<bf::Text> processText;    // "n/10"
    float processWidth = 500.0f;
    int spinCompleted = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnSpinComplete();

private:
    void Show(float seconds);
    OwnedSubscriptions subs_;
};
