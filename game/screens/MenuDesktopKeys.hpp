#pragma once
// MenuDesktopKeys: the keyboard in the menu. Return and Space press the default button of the pop-up on top,
// Escape its close or back button; Escape with nothing open asks "Quit?" in a dialog of its own (Yes quits,
// No or Escape again closes it), and with a screen open that has no way back it goes home.
#include <functional>

#include "engine/core/Core.hpp"

class MainMenu;

class MenuDesktopKeys : public bf::Component {
    BF_COMPONENT(MenuDesktopKeys)
public:
    bf::Ref<MainMenu> menu;
    bf::Ref<bf::GameObject> quitDialog;
    std::function<void()> quit;  // ends the program

    void Update() override;
    void OnQuitYesClick();
    void OnQuitNoClick();
};
