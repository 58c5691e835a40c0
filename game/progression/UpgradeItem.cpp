/*
 * Keeps a troop's figure in step with what is bought in the blacksmith by listening to
 * MainController's events. Subscriptions last from OnEnable to OnDisable, so a hidden panel does
 * not react and reopening does not double them. The skin comes from the class level in storage,
 * which is reread at each skin update because other screens change it.
 */
#include "game/progression/UpgradeItem.hpp"

#include "engine/ui/SkeletonGraphic.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/UiEffect.hpp"

std::string UpgradeItem::SkinName(CharacterClass characterClass, int classLevel) {
    const std::string prefix = characterClass == CharacterClass::Archer_Tower ? "tower_black_" : "black_";
    // Skins count from 0 while class levels count from 1: level 1 gives "black_0".
    return prefix + std::to_string(classLevel - 1);
}

void UpgradeItem::Awake() { classToUpgradeLevel = PlayerPrefController::GetCharacterClassLevel(characterClass, true); }

void UpgradeItem::UpdateSkin() {
    classToUpgradeLevel = PlayerPrefController::GetCharacterClassLevel(characterClass, true);
    bf::SkeletonGraphic* f = figure.Get();
    if (!f || !f->skeleton()) return;
    GameExtension::SetSkin(*f->skeleton(), f->state(), SkinName(characterClass, classToUpgradeLevel));
}

void UpgradeItem::OnEnable() {
    if (upgradeCompObject) upgradeCompObject->SetActive(!MainModel::inMegaUpgrade);
    UpdateSkin();
    if (figure) figure->SetAnimation(0, "idle", true);
    subs_.Add(MainController::upgradeClickEvent.Subscribe([this](CharacterClass c) { OnUpgradeClick(c); }));
    // This event names no class, so the flash plays on whichever panel is enabled, unlike the two
    // events that compare the class.
    subs_.Add(MainController::upgradedEvent.Subscribe([this] {
        if (upgradeEff) upgradeEff->Play();
    }));
    subs_.Add(MainController::megaUpgradeEvent.Subscribe([this](CharacterClass c) {
        if (c != characterClass) return;
        if (megaEff) megaEff->Play();
        StartRoutine(RefreshSkinLater());
    }));
    subs_.Add(MainController::upgradeTabClickEvent.Subscribe([this](bool isMega) {
        if (upgradeCompObject) upgradeCompObject->SetActive(!isMega);
        UpdateSkin();
    }));
}

void UpgradeItem::OnDisable() { subs_.Clear(); }

void UpgradeItem::OnUpgradeClick(CharacterClass c) {
    bf::SkeletonGraphic* f = figure.Get();
    if (c != characterClass || !f) return;
    // Quick repeated purchases let the running flex finish instead of restarting it.
    if (f->CurrentAnimation(0) == "upgrade") return;
    if (auto entry = f->SetAnimation(0, "upgrade", false)) {
        bf::Ref<bf::SkeletonGraphic> ref(f);
        // The flex plays once, so idling has to be restarted at its end. The reference is tested
        // because the figure may be gone by then.
        entry->onComplete = [ref](bf::TrackEntry&) {
            if (bf::SkeletonGraphic* g = ref.Get()) g->SetAnimation(0, "idle", true);
        };
    }
}

bf::Routine UpgradeItem::RefreshSkinLater() {
    // The old look stays during the delay; the stored level is read only afterwards.
    co_await bf::WaitRealSeconds(MEGA_SKIN_DELAY);
    UpdateSkin();
}
