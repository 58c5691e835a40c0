#pragma once
// Border: the line that closes an army's home area. It is a child of its army's object; a unit's sensing
// area leaves alone everything beyond the opposing army's border.
#include "engine/core/Core.hpp"

class Border : public bf::Component {
    BF_COMPONENT(Border)
public:
    // An enemy miner delivered gold at its border (the enemy army makes a purchase attempt).
    static inline bf::Event<> addCoinEvent;
};
