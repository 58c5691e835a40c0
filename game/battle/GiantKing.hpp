#pragma once
// GiantKing: marks the giant king's template. It has no moves of its own: the template also carries a Giant
// troop type, and the king fights exactly as a giant does (its own rig, stats and "black_king" skin aside).
#include "engine/core/Core.hpp"

class GiantKing : public bf::Component {
    BF_COMPONENT(GiantKing)
};
