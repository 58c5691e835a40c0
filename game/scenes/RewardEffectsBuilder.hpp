#pragma once
// The reward pieces the screens share: the "+N" currency burst a screen shows when a bonus is booked.
#include "engine/core/Core.hpp"

class CurrencyEffect;

class RewardEffectsBuilder {
public:
    // A CurrencyEffect named "CurrencyEffect" under parent, centred at pos from anchor, 240 x 120.
    static CurrencyEffect* BuildCurrencyEffect(bf::Scene& scene, bf::GameObject& parent, bf::Vec2 anchor, bf::Vec2 pos);
};
