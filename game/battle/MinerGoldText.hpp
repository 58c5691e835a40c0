#pragma once
// MinerGoldText: keeps a miner's floating "+N" readable. The miner flips its whole object to face where it
// walks; every frame this sets its own horizontal scale to the parent's sign, so the two flips cancel.
#include "engine/core/Core.hpp"

class MinerGoldText : public bf::Component {
    BF_COMPONENT(MinerGoldText)
public:
    void Update() override;
};
