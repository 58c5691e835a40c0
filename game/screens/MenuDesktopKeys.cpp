/*
 * Polls the keyboard each frame and hands Escape to the first taker: the pop-up on top, then an
 * open screen, then the quit dialog.
 */
#include "game/screens/MenuDesktopKeys.hpp"

#include "engine/app/Input.hpp"
#include "game/core/GameSound.hpp"
#include "game/screens/DialogButton.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/services/AdsManager.hpp"

void MenuDesktopKeys::Update() {
    auto* input = engine().GetService<bf::Input>();
    // A full-screen ad covers the menu: its buttons cannot be clicked, so their keys wait too.
    if (!input || AdsManager::FullScreenAdShowing()) return;
    if (input->GetKeyDown("Return") || input->GetKeyDown("Keypad Enter") || input->GetKeyDown("Space")) {
        DialogButton::PressTop(scene(), false);
    }
    // PressTop returning true means a pop-up used the key, so one press never also leaves the
    // screen behind it.
    if (!input->GetKeyDown("Escape") || DialogButton::PressTop(scene(), true)) return;
    if (MainMenu* m = menu.Get(); m && m->AnyScreenOpen()) {
        // Both calls are needed: the first hides shop and blacksmith, the second the indexed
        // panels.
        m->ShowMainContent();
        m->ShowPanel(MainMenu::PANEL_HOME);
        return;
    }
    if (bf::GameObject* dialog = quitDialog.Get(); dialog && !dialog->activeSelf()) {
        GameSound::Play("ui_click");
        dialog->SetActive(true);
    }
}

void MenuDesktopKeys::OnQuitYesClick() {
    GameSound::Play("ui_click");
    if (quit) quit();
}

void MenuDesktopKeys::OnQuitNoClick() {
    GameSound::Play("ui_confirm");
    if (bf::GameObject* dialog = quitDialog.Get()) dialog->SetActive(false);
}
