#pragma once
// Border: the line that closes an army's home area. It is a child of its army's object; a unit's sensing
// area leaves alone everything beyond the opposing army's border.
#include "engine/core/Core.hpp"

class Border : public bf::Component {
    BF_COMPONENT(Border)
public:
};
