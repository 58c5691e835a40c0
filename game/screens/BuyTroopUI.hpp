#pragma once
// BuyTroopUI: the troop bar. Its children are the six buy buttons in the order of the level table's
// locked-button lists; the radial outline marks the troop in training and empties as it gets ready.
#include <vector>

#include "engine/core/Core.hpp"
#include "game/battle/ITroopBar.hpp"

namespace bf {
class Image;
}
class ButtonBuyUI;

class BuyTroopUI : public bf::Component, public ITroopBar {
    BF_COMPONENT(BuyTroopUI)
public:
    bf::Ref<ButtonBuyUI> sword, wizard, spear, miner, archer, giant;
    bf::Ref<bf::Image> outlineImage;

    // The button of a troop class (Archer, Giant, Sword, Wizard, Spear, Miner), or null.
    ButtonBuyUI* ButtonOf(CharacterClass characterClass) const;

    void HandleOutlineImage(CharacterClass characterClass, float fracRemain) override;
    void ThrowOutlineImage() override;
    void Deactivate(const std::vector<int>& indexs) override;

    void Start() override;
};
