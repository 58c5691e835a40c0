#pragma once
// TroopSelectionItem: one troop's tab on the blacksmith's left. A class whose level the player has not
// reached yet shows its locked look and lock; an open class shows the "off" look, and the "on" look while it is the
// troop chosen on the screen (it follows every troop choice the screen announces).
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class VectorIcon;

class TroopSelectionItem : public bf::Component {
    BF_COMPONENT(TroopSelectionItem)
public:
    // A picture of the icon set in one colour: the tab's small marker in its three looks.
    struct IconSprite {
        std::string name;
        bf::Color color = bf::Color::White();
    };

    CharacterClass characterClass = CharacterClass::None;
    bf::UiSprite tabOnSprite, tabOffSprite, tabLockSprite;
    IconSprite iconOnSprite, iconOffSprite, iconLockSprite;
    bf::Ref<bf::GameObject> lockImage;
    bf::Ref<bf::Image> bg;     // its own image
    bf::Ref<VectorIcon> icon;  // the child "icon"
    int level = 0;             // the highest level reached when the tab was made
    int levelUnlock = 0;       // the level the class opens at

    bool Locked() const { return level < levelUnlock; }
    void OnTroopSelected(CharacterClass selected);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const bf::UiSprite& tab, const IconSprite& mark);
    OwnedSubscriptions subscriptions_;
};
