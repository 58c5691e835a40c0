#pragma once
// The dragon video both dragons ask for when tapped (over the battle and on the home screen): its pay-out
// opens the dragon chest with the gift the dragon carried and counts the day's WatchAds and OpenDragonChest;
// a video closed early or not shown pays nothing and the gift is lost.
#include <vector>

#include "game/core/DragonReward.hpp"

class DragonChestVideo {
public:
    static void Request(std::vector<DragonReward> rewards);
};
