#pragma once
// The treasure room of the main menu: nine closed boxes, the best prize at the top, the key slots, the
// key-for-a-video button and the way back; and the home screen's button that opens it.
#include "engine/core/Core.hpp"

class MainMenu;
class MenuWidgets;

class TreasureBuilder {
public:
    static constexpr int PANEL_INDEX = 4;
    // Built inactive; the button "ShowPanel_4" goes on the home screen.
    static bf::GameObject* Build(MenuWidgets& ui, bf::GameObject& canvas, bf::GameObject& home, MainMenu& menu);
};
