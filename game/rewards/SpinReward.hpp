#pragma once
// One slot of the lucky wheel: what it pays (SpinSlot), its label and its place on the wheel (index 0 at the
// top when the wheel stands at 0 degrees, then every 45 degrees counter-clockwise).
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/LuckySpinRules.hpp"

class SpinReward : public bf::Component {
    BF_COMPONENT(SpinReward)
public:
    SpinSlot slot;
    bf::Ref<bf::Text> valueText;
    bf::Ref<bf::GameObject> icon;  // the slot's picture, which the reward popup copies

    void Claim(int ratio) { LuckySpinRules::Pay(slot, ratio); }
    // "+value", with the kind of reward.
    std::string Label() const;
    // The battle item's shown name and its icon of the HUD set.
    static const char* ItemName(BonusType type);
    static const char* ItemIcon(BonusType type);
};
