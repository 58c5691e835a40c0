#pragma once
// SupportAdsButton: offers a group of free troops for a rewarded ad. Each offer draws a troop type from a
// fixed pool (the first two offers of a battle from its first three entries: swordsmen, spearmen, archers)
// and an amount of 3 to 5; the HUD pays it when the ad pays out and then asks for a new offer.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace bf {
class Text;
}
class VectorIcon;

class SupportAdsButton : public bf::Component {
    BF_COMPONENT(SupportAdsButton)
public:
    std::vector<std::string> iconSprites;  // by troop type
    bf::Ref<VectorIcon> icon;
    bf::Ref<bf::Text> amountText;
    std::vector<std::string> buttonSprites;  // kept for the scene; no rule reads them
    int troopType = 0;
    int amount = 0;
    std::array<int, 6> canSpawnTroopType{0, 2, 4, 1, 5, 8};
    int clickedTime = 0;

    // Draws a new offer.
    void Init();
    void Start() override;
};
