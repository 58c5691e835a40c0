#pragma once
// The bonus-diamond tag pinned to the top-right corner of a rewarded-ad button: a small purple pill with a
// diamond and "+N", N being the diamonds every paid-out video adds. A button at the screen's right edge gets
// it on its top-left corner, a small button beside it (scaled down) so its own sign stays clear.
#include "game/scenes/MenuWidgets.hpp"

class TagBonusGem;

class TagBonusGemBuilder {
public:
    enum class Place { TopRight, TopLeft, Beside };
    static TagBonusGem* Build(MenuWidgets& ui, bf::GameObject& button, Place place = Place::TopRight,
                              float scale = 1.0f);
};
