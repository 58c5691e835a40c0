#pragma once
// What the battle asks of the HUD's troop bar (the bar itself lives with the screens): the outline that marks
// the troop in training and the buttons a level switches off.
#include <vector>

#include "game/core/GameTypes.hpp"

class ITroopBar {
public:
    virtual ~ITroopBar() = default;
    // Puts the training outline on the button of the class, filled to fracRemain (1 just started, 0 ready).
    virtual void HandleOutlineImage(CharacterClass characterClass, float fracRemain) = 0;
    // Moves the outline out of view.
    virtual void ThrowOutlineImage() = 0;
    // Locks the buttons at the listed child positions; the others are made active.
    virtual void Deactivate(const std::vector<int>& indexs) = 0;
};
