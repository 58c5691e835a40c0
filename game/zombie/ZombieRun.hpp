#pragma once
// ZombieRun: the runner, fast and frail; runs "run2", bites with "attack".
#include "game/zombie/Zombie.hpp"

class ZombieRun : public Zombie {
    BF_COMPONENT(ZombieRun)
public:
    void Awake() override;
    int SkinCount() const override { return 5; }
};
