#pragma once
// A troop figure shown outside the troop panels (the blacksmith's troop buttons): the figure in its class
// level's skin, a lock while the stored level has not reached levelToUnlock (the figure is then hidden and
// not touchable), and an effect container whose first two children are selection glows (kept only for the
// swordsman) and whose third is the upgrade flash shown for a second when the class level went up.
#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Button;
class SkeletonGraphic;
}  // namespace bf

class CharacterUI : public bf::Component {
    BF_COMPONENT(CharacterUI)
public:
    static constexpr float UPGRADE_EFFECT_TIME = 1.0f;

    CharacterClass characterClass = CharacterClass::Sword;
    bf::Ref<bf::SkeletonGraphic> figure;
    bf::Ref<bf::GameObject> lockImage;
    bf::Ref<bf::Button> button;  // what "touchable" switches
    int levelToUnlock = 0;
    bf::Ref<bf::GameObject> effectContainer;
    int currentLevel = 1;

    void Start() override;
    void OnEnable() override;

private:
    bf::GameObject* Effect(int index) const;
    bf::Routine ShowUpgradeEffect();
};
