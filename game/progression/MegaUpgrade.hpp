#pragma once
// The mega upgrade tab: buys the next class level (1 to 4) of the troop selected in the blacksmith with
// diamonds. A class level raises the class's base stats by a percentage (0, 10, 15, 30 %) and dresses its
// troops in the next skin. The tab previews the next look and lists health, damage, attack and move speed
// with the next level's bonus.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Button;
class SkeletonGraphic;
class Text;
}  // namespace bf
class MegaStatTextUI;

class MegaUpgrade : public bf::Component {
    BF_COMPONENT(MegaUpgrade)
public:
    static constexpr int MAX_CLASS_LEVEL = 4;

    bf::Ref<bf::SkeletonGraphic> newSkinGraphic;
    std::vector<std::string> assets;  // one rig per preview troop type
    float previewScale = 200.0f;      // the preview figure's pixels per rig unit
    float giantPreviewScale = 70.0f;  // the same for the giant's rig
    std::vector<bf::UiSprite> frameSprites;
    bf::Ref<bf::Image> frame;
    bf::Ref<bf::Button> upgradeButton;
    bf::Color priceColor = bf::Color::White();  // the cost's colour while the diamonds cover it
    bf::Ref<bf::Text> costText;
    std::vector<bf::Ref<MegaStatTextUI>> megaStatTextUIs;  // health, damage, attack speed, move speed
    CharacterClass classToUpgrade = CharacterClass::Miner;
    int classToUpgradeLevel = 1;
    int troopType = 0;
    int cost = 0;

    // Diamond price of the level after classLevel (levels 1 to 3); none at the top.
    static std::optional<int> Price(int classLevel);
    // Base-stat bonus of a class level: 0, 0.1, 0.15, 0.3 (0 outside 2..4).
    static float Bonus(int classLevel);
    // The next level's whole bonus shown on the tab, in percent: 10, 15, 30, and 0 at the top.
    static int NextBonusPercentage(int classLevel);
    // The preview's troop type of a class (Miner 0, Sword 1, Archer and Archer_Tower 2, Spear 3, Wizard 4,
    // Giant 5); none for any other class.
    static std::optional<int> PreviewTroopType(CharacterClass characterClass);
    // Which frame picture a class level shows on the tab: 0 and 1 entry 0, 2 entry 1, 3 or more entry 2.
    static int FrameIndex(int classLevel);
    // A stat at a class level with the timed upgrades: base × (1 + bonus) + impact × upgrade level.
    static float StatValue(CharacterClass characterClass, Stat stat, int classLevel);

    void OnMegaUpgradeClick();
    // The troop selected in the blacksmith (or the tab being shown).
    void OnTroopSelected(CharacterClass characterClass);
    void UpdateCost();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdatePreview();
    void UpdateStats();
    void UpdateFrame();

    OwnedSubscriptions subs_;
};
