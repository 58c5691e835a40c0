#pragma once
// DragonRewardItem: one reward slot of the dragon's chest: its picture and "+" with the amount (nothing
// for a single one).
#include <array>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DragonReward.hpp"

class VectorIcon;

class DragonRewardItem : public bf::Component {
    BF_COMPONENT(DragonRewardItem)
public:
    bf::Ref<VectorIcon> myIcon;
    bf::Ref<bf::Text> myValueText;
    std::array<std::string, 3> iconSprites{"coin", "coin", "diamond"};  // battle gold, gold, diamonds

    void Init(const DragonReward& reward);
    void UpdateIcon(const DragonReward& reward);
};
