#include "game/screens/BattleDesktopControls.hpp"

#include <string>

#include "engine/app/Input.hpp"
#include "engine/ui/Button.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/InputController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/screens/DialogButton.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/PopupImmortal.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/Refusal.hpp"

namespace {

bf::Button* ButtonAt(const bf::Scene& scene, const char* path) {
    bf::GameObject* go = scene.Find(path);
    return go ? go->GetComponent<bf::Button>() : nullptr;
}

}  // namespace

// A key that stands for a button presses it, so it does exactly what the click does, and only when the
// button is there to be clicked.
void BattleDesktopControls::Press(const char* path) {
    bf::Button* b = ButtonAt(scene(), path);
    if (!b || !b->isActiveAndEnabled()) return;
    if (HeldByLesson(*b)) {
        // The lesson waits for its own step: say so instead of ignoring the key (or acting behind its back).
        Refusal::Tell(Refusal::FINISH_LESSON, &b->gameObject());
    } else if (b->IsInteractable()) {
        b->onClick.Invoke();
    } else {
        b->onRefused.Invoke();
    }
}

bool BattleDesktopControls::HeldByLesson(const bf::Button& button) const {
    const Tutorial* lesson = scene().FindObjectOfType<Tutorial>();
    if (!lesson || !lesson->IsActive()) return false;
    const bf::GameObject* mask = lesson->mask.Get();
    const bf::GameObject* welcome = lesson->welcomePanel.Get();
    const bool waiting = (mask && mask->activeInHierarchy()) || (welcome && welcome->activeInHierarchy());
    // The button the step teaches is lifted into the lesson, over its mask.
    return waiting && !button.transform().IsChildOf(lesson->transform());
}

void BattleDesktopControls::PauseOrResume() {
    InGameCanvas* canvas = hud.Get();
    if (!canvas) return;
    if (canvas->IsPaused()) {
        Press("*/pausePanel/Frame/OnResumeButtonClicked");
    } else {
        Press("*/OnPauseButtonClicked");
    }
}

void BattleDesktopControls::Update() {
    auto* input = engine().GetService<bf::Input>();
    InGameCanvas* canvas = hud.Get();
    if (!input || !canvas) return;
    // A full-screen ad covers the battle: its buttons cannot be clicked, so their keys wait too.
    if (AdsManager::FullScreenAdShowing()) return;

    // Return and Space press the default button of the dialog on top (the lesson's welcome, the pause panel's
    // resume, the end panels' next or retry); with none, Space pauses and resumes.
    const bool confirm = input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter");
    const bool space = input->GetKeyDown("Space");
    if ((confirm || space) && !DialogButton::PressTop(scene(), false) && space) PauseOrResume();
    if (input->GetKeyDown("Escape") && !DialogButton::PressTop(scene(), true)) {
        if (!canvas->CloseTopPopup()) {
            if (bf::GameObject* offer = canvas->popupStatueImmortal.Get(); offer && offer->activeSelf()) {
                if (auto* popup = offer->GetComponent<PopupImmortal>()) popup->ClosePopup();
            } else {
                PauseOrResume();
            }
        }
    }
    if (input->GetKeyDown("Tab")) Press("*/OnSpeedUp");
    if (input->GetKeyDown("N")) {
        Press("*/winPanel/Body/OnNextLevelButtonClicked");
        Press("*/losePanel/Content/RetryLevel");
    }

    // Scrolling works whenever the battlefield is in view (also while the game is frozen).
    if (InputController* scroll = inputController.Get()) {
        float pixels = 0.0f;
        const float dt = engine().time().unscaledDeltaTime;
        if (input->GetKey("Left")) pixels += arrowPixelsPerSecond * dt;
        if (input->GetKey("Right")) pixels -= arrowPixelsPerSecond * dt;
        pixels += input->scrollDelta().y * wheelPixelsPerNotch - input->scrollDelta().x * wheelPixelsPerNotch;
        if (pixels != 0.0f && !canvas->IsPaused()) scroll->ScrollBy(pixels);
    }

    PlayerController* army = player.Get();
    if (!army || GameController::isPause) return;
    const bool shift = input->GetKey("Left Shift") || input->GetKey("Right Shift");
    for (int i = 0; i < 6; ++i) {
        if (!input->GetKeyDown(std::to_string(i + 1))) continue;
        const std::string path = (shift ? "*/RefundOnClick_" : "*/BuyTroop_") + std::to_string(i);
        Press(path.c_str());
    }
    if (input->GetKeyDown("D")) Press("*/OnDefenceButtonClicked");
    if (input->GetKeyDown("A")) Press("*/OnAttackButtonClicked");
    if (input->GetKeyDown("B")) Press("*/OnBackButtonClicked");
}
