#pragma once
// What the battle asks of its HUD (which lives with the screens): the level banner at the start and on pause.
#include <string>

class IBattleHud {
public:
    virtual ~IBattleHud() = default;
    virtual void ShowHideLevelBanner(const std::string& level, bool toShow) = 0;
};
