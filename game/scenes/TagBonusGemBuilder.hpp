#pragma once
// The bonus-diamond tag pinned to the top-right corner of a rewarded-ad button: a small purple pill with a
// diamond and "+N", N being the diamonds every paid-out video adds. A small button gets it scaled down, a
// button at the screen's right edge on its top-left corner.
#include "game/scenes/MenuWidgets.hpp"

class TagBonusGem;

class TagBonusGemBuilder {
public:
    static TagBonusGem* Build(MenuWidgets& ui, bf::GameObject& button, float scale = 1.0f, bool leftCorner = false);
};
