#pragma once
// ArcherTower: marks an archer tower's template. A tower has no moves of its own: it is an Archer unit of
// class Archer_Tower. The unit behaviour deploys it 1.0 before its own border on the Back order and sends it
// home on Defence or Attack; the armies raise and remove towers (the player's on Back, the enemy's at the
// first hit on its statue). From its post it shoots arrows at whatever its sensing area finds.
#include "engine/core/Core.hpp"

class ArcherTower : public bf::Component {
    BF_COMPONENT(ArcherTower)
};
