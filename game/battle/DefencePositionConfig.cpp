/*
 * Computes a grid of formation slots from one corner position and hands out pointers to them.
 * Laying out the grid also frees the slots, while ReleaseAll frees them and keeps their positions.
 */
#include "game/battle/DefencePositionConfig.hpp"

void DefencePositionConfig::Awake() { SetupDefencePos(); }

void DefencePositionConfig::SetupDefencePos() {
    if (static_cast<int>(defencePositions.size()) < maxPosAmount) {
        defencePositions.resize(static_cast<std::size_t>(maxPosAmount));
    }
    for (int i = 0; i < maxPosAmount; ++i) {
        const int r = i / maxTroopInARow;
        const int c = i % maxTroopInARow;
        DefencePosition& slot = defencePositions[static_cast<std::size_t>(i)];
        // The player's rows extend left and the enemy's right, each lane shifted 0.3 further. With
        // five per row, index 7 gives r = 1, c = 2: the player's x is firstPos.x - 1.6, y is
        // firstPos.y - 2.
        const float x = playerSide ? firstPos.x - r - 0.3f * c : firstPos.x + r + 0.3f * c;
        slot.position = {x, firstPos.y - c};
        slot.available = true;
        slot.priorityValue = -1;
    }
}

DefencePosition* DefencePositionConfig::GetDefencePosition(int index) {
    if (index < 0 || index >= static_cast<int>(defencePositions.size())) return nullptr;
    return &defencePositions[static_cast<std::size_t>(index)];
}

void DefencePositionConfig::ReleaseAll() {
    for (int i = 0; i < maxPosAmount && i < static_cast<int>(defencePositions.size()); ++i) {
        defencePositions[static_cast<std::size_t>(i)].available = true;
        defencePositions[static_cast<std::size_t>(i)].priorityValue = -1;
    }
}
