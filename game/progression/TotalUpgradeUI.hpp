#pragma once
// The total upgrade dialog: the next class level of one troop side by side with the present one (both
// figures in their skins, the four main stats now and after), bought with diamonds. The frame drops in when
// the dialog opens and rises out when it closes; the shop's touch areas are off meanwhile.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Button;
class SkeletonGraphic;
class Text;
}  // namespace bf

class TotalUpgradeUI : public bf::Component {
    BF_COMPONENT(TotalUpgradeUI)
public:
    static constexpr float FRAME_OUT_Y = 1200.0f;
    static constexpr float FRAME_IN_Y = 10.0f;  // its title clear of the ad banner

    bf::Ref<bf::Text> inforText;
    bf::Ref<bf::Text> upgradedInforText;
    bf::Ref<bf::RectTransform> frame;
    bf::Ref<bf::SkeletonGraphic> oldSkinGraphic;
    bf::Ref<bf::SkeletonGraphic> newSkinGraphic;
    bf::Ref<bf::Image> oldFrame;  // the old figure's frame picture
    bf::Ref<bf::GameObject> newFrame;
    std::vector<std::string> assets;  // one rig per troop type (0 Sword .. 5 Giant)
    bf::Ref<bf::Button> upgradeButton;
    bf::Color priceColor = bf::Color::White();  // the cost's colour while the diamonds cover it
    bf::Ref<bf::GameObject> arrow;
    bf::Ref<bf::GameObject> maxLevelText;
    bf::UiSprite goldFrameSprite;
    bf::UiSprite baseFrameSprite;
    bf::Ref<bf::Text> costText;
    std::vector<bf::Ref<bf::GameObject>> shopTouchAreas;  // disabled while the dialog is open
    CharacterClass classToUpgrade = CharacterClass::Sword;
    int classToUpgradeLevel = 1;
    int troopType = 0;
    int cost = 0;
    float figureScale = 180.0f;
    float giantFigureScale = 50.0f;

    // The class of a troop type value: 0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant, 6 Archer_Tower.
    static CharacterClass ClassOfValue(int troopTypeValue);
    // The value a class is opened with (the inverse of ClassOfValue); -1 for classes without one.
    static int ValueOfClass(CharacterClass characterClass);
    // The stats column of a class level: "<color=white>HP: <color=#CD794D>120\n<color=white>Damage: ..." with
    // valueColor instead of #CD794D.
    static std::string StatsText(CharacterClass characterClass, int classLevel, const std::string& valueColor);

    void SetClassToUpgrade(int troopTypeValue);
    void OnTotalUpgradeButtonClick();
    void OnCloseButtonClick();

    void OnEnable() override;

private:
    void Refresh();
    void SetShopTouch(bool enabled);
};
