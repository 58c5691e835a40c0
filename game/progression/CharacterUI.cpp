/*
 * Dresses a troop figure for its stored class level and switches it between locked and available.
 * OnEnable compares the stored progress with levelToUnlock again each time it runs, while Start
 * sets the skin and plays the upgrade flash as a routine.
 */
#include "game/progression/CharacterUI.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/UpgradeItem.hpp"

bf::GameObject* CharacterUI::Effect(int index) const {
    if (!effectContainer) return nullptr;
    bf::Transform* child = effectContainer->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

void CharacterUI::Start() {
    const int classLevel = PlayerPrefController::GetCharacterClassLevel(characterClass, true);
    if (bf::SkeletonGraphic* f = figure.Get(); f && f->skeleton()) {
        GameExtension::SetSkin(*f->skeleton(), f->state(), UpgradeItem::SkinName(characterClass, classLevel));
    }
    // The flash plays once however large the gap: with currentLevel 1 and a stored level of 3 it
    // runs one time, and currentLevel ends at 3.
    if (currentLevel < classLevel) {
        currentLevel += 1;
        StartRoutine(ShowUpgradeEffect());
    }
    currentLevel = classLevel;
}

void CharacterUI::OnEnable() {
    // Reaching the level is enough: with levelToUnlock 10, a stored level of 9 is locked and 10 is
    // open.
    const bool locked = PlayerPrefController::GetMaxLevel() < levelToUnlock;
    if (lockImage) lockImage->SetActive(locked);
    // The figure stands taller than the tab: under the lock it would stick out below the cover.
    if (bf::SkeletonGraphic* f = figure.Get()) f->gameObject().SetActive(!locked);
    if (button) button->interactable = !locked;
    if (characterClass != CharacterClass::Sword) {
        for (int i = 0; i < 2; ++i) {
            if (bf::GameObject* e = Effect(i)) e->SetActive(false);
        }
    }
}

bf::Routine CharacterUI::ShowUpgradeEffect() {
    bf::GameObject* effect = Effect(2);
    if (!effect) co_return;
    effect->SetActive(true);
    co_await bf::WaitSeconds(UPGRADE_EFFECT_TIME);
    // Looked up again because the child may have gone during the wait.
    if (bf::GameObject* e = Effect(2)) e->SetActive(false);
}
