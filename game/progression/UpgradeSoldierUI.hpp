#pragma once
// The blacksmith: seven troop panels (0 Miner, 1 Sword, 2 Archer, 3 Spear, 4 Wizard, 5 Archer_Tower,
// 6 Giant) with their timed upgrade rows, the tab of timed upgrades and the mega tab (locked below the mega
// rank), the frame of the selected troop by its class level, the currencies, the level, Play and Close.
// Opening it plays the blacksmith's music and selects the miner.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Text;
class Toggle;
}  // namespace bf
class UpgradeItem;

class UpgradeSoldierUI : public bf::Component {
    BF_COMPONENT(UpgradeSoldierUI)
public:
    static constexpr int TROOP_COUNT = 7;

    bf::Ref<bf::Text> goldText;
    bf::Ref<bf::Text> diamondText;
    bf::Ref<bf::Text> levelText;
    std::vector<bf::Ref<UpgradeItem>> allTroop;  // in the order above
    bf::Ref<bf::Toggle> upgradeToggle;
    bf::Ref<bf::Toggle> megaToggle;
    bf::Ref<bf::Image> frame;
    std::vector<bf::UiSprite> frameSprites;
    bf::Ref<bf::GameObject> megaObject;
    bf::Ref<bf::GameObject> lockMega;
    CharacterClass choosenClass = CharacterClass::Miner;
    bool hasAction = false;
    bool hasSkipUpgrade = false;

    // The class of each troop panel, in panel order.
    static CharacterClass PanelClass(int index);
    // Whether some stat of some class could be upgraded now: gold for its next level and the rank for it.
    // Every class and stat counts, whether the screen has a row for it or not.
    static bool HasUpgradeAvailable();
    // Which frame picture shows a class level: 1 and 2 use entry 0, 3 entry 1, 4 entry 2.
    static int FrameIndex(int classLevel);

    // Troop buttons.
    void MinerOnClick() { ActivateTroop(0, CharacterClass::Miner); }
    void SwordOnClick() { ActivateTroop(1, CharacterClass::Sword); }
    void ArcherOnClick() { ActivateTroop(2, CharacterClass::Archer); }
    void SpearOnClick() { ActivateTroop(3, CharacterClass::Spear); }
    void WizardOnClick() { ActivateTroop(4, CharacterClass::Wizard); }
    void ArcherTowerOnClick() { ActivateTroop(5, CharacterClass::Archer_Tower); }
    void GiantOnClick() { ActivateTroop(6, CharacterClass::Giant); }
    void ActivateTroop(int index, CharacterClass characterClass);
    // Tabs (their toggles' value changes).
    void TabUpgradeOnClick(bool isOn);
    void TabMegaOnClick(bool isOn);
    void PlayOnClick();
    void CloseOnClick();
    // The menu's way into a battle of the current mode (the stored level's map in the normal mode); the
    // blacksmith's and the shop's Play buttons both take it.
    static void PlayCurrentMode();

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateFrame();
    void WriteCurrencies();

    OwnedSubscriptions subs_;
};
