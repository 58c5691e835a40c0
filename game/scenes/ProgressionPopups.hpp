#pragma once
// The progression pop-ups that the menu and the battle HUD both show: the rank-up popup ("popupLevelUp",
// PopupLevelUp; its OK button "CloseOnClick" raises closePopupLevelUpEvent) and the map description
// ("popupMapDescription", MapDescription; its skip button "OnClick"). Both are built inactive; the screen that
// owns them shows and hides them.
#include "engine/core/Core.hpp"
#include "game/scenes/MenuWidgets.hpp"

class ProgressionPopups {
public:
    static bf::GameObject* BuildRankUp(MenuWidgets& ui, bf::GameObject& canvas);
    static bf::GameObject* BuildMapDescription(MenuWidgets& ui, bf::GameObject& canvas);
};
