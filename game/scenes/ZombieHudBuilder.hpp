#pragma once
// ZombieHudBuilder: what a survival day adds to the battle HUD: the surviving-troops pop-up
// (popupRemainTroop), the fence repair pop-up (popupFixFence) and the preparation countdown bar
// (zombieAttackCountdown). The HUD opens the pop-ups after the day banner.
#include "engine/core/Core.hpp"

class InGameCanvas;

class ZombieHudBuilder {
public:
    static void Build(bf::Scene& scene, InGameCanvas& hud);
};
