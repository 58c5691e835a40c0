#pragma once
// One troop panel of the blacksmith: the troop's figure above its upgrade rows. The figure wears its class
// level's skin ("black_" + (class level - 1), "tower_black_" for archer towers), idles, flexes when one of its
// rows is bought, and changes its look 1.5 s after a mega upgrade. The rows are hidden on the mega tab.
#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonGraphic;
}
class UiEffect;

class UpgradeItem : public bf::Component {
    BF_COMPONENT(UpgradeItem)
public:
    static constexpr float MEGA_SKIN_DELAY = 1.5f;  // real seconds from the mega upgrade to the new look

    CharacterClass characterClass = CharacterClass::Sword;
    bf::Ref<bf::SkeletonGraphic> figure;
    bf::Ref<bf::GameObject> upgradeCompObject;  // the rows' container
    bf::Ref<UiEffect> upgradeEff;
    bf::Ref<UiEffect> megaEff;
    int classToUpgradeLevel = 1;

    // The player's skin of a class at a class level.
    static std::string SkinName(CharacterClass characterClass, int classLevel);
    // Dresses the figure in the stored class level's skin.
    void UpdateSkin();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeClick(CharacterClass c);
    bf::Routine RefreshSkinLater();

    OwnedSubscriptions subs_;
};
