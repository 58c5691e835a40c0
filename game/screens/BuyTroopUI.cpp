/*
 * Keeps one shared outline image on the button of the troop in training and applies a level's lock
 * list to the bar. The outline starts parked under the bar, inactive; each progress call moves it
 * under the right button, shows it and sets its fill. Locking goes by child index, so it depends
 * on the order of the bar's children.
 */
#include "game/screens/BuyTroopUI.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "game/screens/ButtonBuyUI.hpp"

void BuyTroopUI::Start() { ThrowOutlineImage(); }

ButtonBuyUI* BuyTroopUI::ButtonOf(CharacterClass characterClass) const {
    switch (characterClass) {
        case CharacterClass::Archer:
            return archer.Get();
        case CharacterClass::Giant:
            return giant.Get();
        case CharacterClass::Sword:
            return sword.Get();
        case CharacterClass::Wizard:
            return wizard.Get();
        case CharacterClass::Spear:
            return spear.Get();
        case CharacterClass::Miner:
            return miner.Get();
        default:
            return nullptr;
    }
}

void BuyTroopUI::ThrowOutlineImage() {
    bf::Image* outline = outlineImage.Get();
    if (!outline) return;
    // Parked under the bar, far out of view.
    outline->transform().SetParent(&transform(), false);
    outline->transform().SetPosition({100.0f, 100.0f});
    outline->gameObject().SetActive(false);
}

void BuyTroopUI::HandleOutlineImage(CharacterClass characterClass, float fracRemain) {
    bf::Image* outline = outlineImage.Get();
    if (!outline) return;
    bf::Transform& t = outline->transform();
    if (ButtonBuyUI* button = ButtonOf(characterClass)) {
        if (t.parent() != &button->transform()) t.SetParent(&button->transform(), false);
        t.localPosition = {};
    }
    // As first child the outline comes before the button's own children, whose indexes shift by
    // one while it is there.
    if (t.GetSiblingIndex() != 0) t.SetSiblingIndex(0);
    t.localScale = {1.0f, 1.0f};
    outline->gameObject().SetActive(true);
    outline->fillAmount = fracRemain;
}

void BuyTroopUI::Deactivate(const std::vector<int>& indexs) {
    for (int i = 0; i < transform().childCount(); ++i) {
        bf::GameObject& child = transform().GetChild(i)->gameObject();
        // With indexs {2, 4}, children 2 and 4 are locked through their ButtonBuyUI and the rest
        // are switched on; there is no call back from locked to unlocked here.
        if (std::find(indexs.begin(), indexs.end(), i) != indexs.end()) {
            if (auto* button = child.GetComponent<ButtonBuyUI>()) button->Deactivate();
        } else {
            child.SetActive(true);
        }
    }
}
