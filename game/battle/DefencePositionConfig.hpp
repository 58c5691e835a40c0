#pragma once
// DefencePositionConfig: an army's formation, a grid of slots in front of its statue filled row by row
// (rows of five going down the lanes), with rows reserved for a formation priority so that higher
// priorities stand in front.
#include <vector>

#include "engine/core/Core.hpp"

// One slot.
struct DefencePosition {
    bf::Vec2 position{};
    bool available = true;
    int priorityValue = -1;  // the priority the slot's row is reserved for; -1 = not reserved
};

class DefencePositionConfig : public bf::Component {
    BF_COMPONENT(DefencePositionConfig)
public:
    bool playerSide = true;
    std::vector<DefencePosition> defencePositions;
    int maxPosAmount = 50;
    int maxTroopInARow = 5;
    bf::Vec2 firstPos{};

    // Lays out and clears every slot.
    void SetupDefencePos();
    // The slot at index; null outside the laid-out slots.
    DefencePosition* GetDefencePosition(int index);
    // Every slot available and unreserved.
    void ReleaseAll();

    void Awake() override;
};
