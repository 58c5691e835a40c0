/*
 * Shows one troop class at its stored class level, with its figure, stat rows, frame and diamond
 * price, and sells the next level. Selecting a troop, enabling the panel or a change of totals
 * leads to OnTroopSelected, which reloads the level and redraws every part from it. A purchase
 * raises and stores the level first, then takes the diamonds and redraws. The static tables at the
 * top supply prices, bonuses and picture indexes by class level.
 */
#include "game/progression/MegaUpgrade.hpp"

#include <algorithm>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/MegaStatTextUI.hpp"
#include "game/services/Refusal.hpp"

namespace {

// Row order of megaStatTextUIs: the row at index i shows the stat at index i, so the two lists
// must be kept in the same order.
constexpr Stat kRowStats[4] = {Stat::Health, Stat::Damage, Stat::AttackSpeed, Stat::MovementSpeed};

}  // namespace

// Keyed by the level the class has now, so 210 buys the step from 1 to 2. No value means there is
// nothing further to buy.
std::optional<int> MegaUpgrade::Price(int classLevel) {
    switch (classLevel) {
        case 1:
            return 210;
        case 2:
            return 310;
        case 3:
            return 610;
        default:
            return std::nullopt;
    }
}

// The bonus replaces that of the level before and does not add to it: level 3 gives 15% in all,
// not 25%.
float MegaUpgrade::Bonus(int classLevel) {
    switch (classLevel) {
        case 2:
            return 0.1f;
        case 3:
            return 0.15f;
        case 4:
            return 0.3f;
        default:
            return 0.0f;
    }
}

// Must agree with Bonus one level up, as the row promises here what StatValue applies after the
// purchase: 15 at level 2, 0.15 at level 3.
int MegaUpgrade::NextBonusPercentage(int classLevel) {
    switch (classLevel) {
        case 1:
            return 10;
        case 2:
            return 15;
        case 3:
            return 30;
        default:
            return 0;
    }
}

// Index into assets, so the order of that list matters. Both archer classes share a figure and
// differ by skin prefix in UpdatePreview.
std::optional<int> MegaUpgrade::PreviewTroopType(CharacterClass characterClass) {
    switch (characterClass) {
        case CharacterClass::Miner:
            return 0;
        case CharacterClass::Sword:
            return 1;
        case CharacterClass::Archer:
        case CharacterClass::Archer_Tower:
            return 2;
        case CharacterClass::Spear:
            return 3;
        case CharacterClass::Wizard:
            return 4;
        case CharacterClass::Giant:
            return 5;
        default:
            return std::nullopt;
    }
}

// Levels 1, 2, 3 and 4 give 0, 1, 2 and 2.
int MegaUpgrade::FrameIndex(int classLevel) { return classLevel <= 1 ? 0 : std::min(classLevel - 1, 2); }

// The class bonus multiplies the base only; ordinary upgrades are added flat. Base 100 at class
// level 3 with 5 upgrades of 2 each gives 100 x 1.15 + 10 = 125.
float MegaUpgrade::StatValue(CharacterClass characterClass, Stat stat, int classLevel) {
    const float base = MainModel::baseStat.GetStat(characterClass, stat);
    return base * (1.0f + Bonus(classLevel)) +
           PlayerPrefController::GetImpactAmount(characterClass, stat) *
               static_cast<float>(PlayerPrefController::GetUpgradeLevel(characterClass, stat));
}

void MegaUpgrade::Awake() {
    subs_.Add(MainController::upgradeTroopSelectEvent.Subscribe([this](CharacterClass c) { OnTroopSelected(c); }));
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe([this](int, std::optional<bool> isGold) {
        // A gold reward, or an event without a currency, cannot change what is affordable here.
        if (isGold && !*isGold) UpdateCost();
    }));
    // Diamonds spent elsewhere (the total upgrade dialog) may have raised this class: show it as stored.
    subs_.Add(MainModel::updateTotalGoldEvent.Subscribe([this] {
        // A disabled panel can skip this, since OnEnable selects the troop afresh.
        if (isActiveAndEnabled()) OnTroopSelected(classToUpgrade);
    }));
}

// The handlers capture this, so they must not outlive the component.
void MegaUpgrade::OnDestroy() { subs_.Clear(); }

void MegaUpgrade::OnEnable() { OnTroopSelected(MainModel::currentUpgradeClass); }

void MegaUpgrade::OnTroopSelected(CharacterClass characterClass) {
    classToUpgrade = characterClass;
    classToUpgradeLevel = PlayerPrefController::GetCharacterClassLevel(classToUpgrade, true);
    // A class without a figure of its own keeps the index of the previous selection.
    if (auto type = PreviewTroopType(classToUpgrade)) troopType = *type;
    UpdatePreview();
    if (upgradeButton) upgradeButton->gameObject().SetActive(classToUpgradeLevel < MAX_CLASS_LEVEL);
    UpdateStats();
    UpdateFrame();
    UpdateCost();
}

void MegaUpgrade::UpdatePreview() {
    bf::SkeletonGraphic* figure = newSkinGraphic.Get();
    if (!figure || troopType < 0 || troopType >= static_cast<int>(assets.size())) return;
    const std::string prefix = classToUpgrade == CharacterClass::Archer_Tower ? "tower_black_" : "black_";
    figure->Rebuild(assets[static_cast<std::size_t>(troopType)],
                    prefix + std::to_string(std::min(classToUpgradeLevel, 3)));
    figure->pixelsPerUnit = classToUpgrade == CharacterClass::Giant ? giantPreviewScale : previewScale;
    figure->SetAnimation(0, "idle", true);
}

void MegaUpgrade::UpdateStats() {
    const int bonus = NextBonusPercentage(classToUpgradeLevel);
    for (std::size_t i = 0; i < megaStatTextUIs.size() && i < 4; ++i) {
        if (MegaStatTextUI* row = megaStatTextUIs[i].Get()) {
            row->UpdateContent(StatValue(classToUpgrade, kRowStats[i], classToUpgradeLevel), bonus);
        }
    }
}

void MegaUpgrade::UpdateFrame() {
    if (!frame || frameSprites.empty()) return;
    // With fewer sprites than frame indexes, the higher levels share the last sprite.
    const int index = std::min(FrameIndex(classToUpgradeLevel), static_cast<int>(frameSprites.size()) - 1);
    frame->sprite = frameSprites[static_cast<std::size_t>(index)];
}

void MegaUpgrade::UpdateCost() {
    // At the top level the last price stays on the (hidden) button.
    if (auto price = Price(classToUpgradeLevel)) cost = *price;
    if (costText) costText->text = std::to_string(cost);
    bf::Button* button = upgradeButton.Get();
    if (!button) return;
    const bool affordable = MainModel::totalDiamond >= cost;
    button->interactable = affordable;
    std::vector<bf::Graphic*> graphics;
    button->gameObject().GetComponentsInChildren(graphics, true);
    for (bf::Graphic* g : graphics) {
        // The button's own graphic keeps its alpha; just the graphics on its child objects fade.
        if (&g->gameObject() != &button->gameObject()) g->color.a = affordable ? 1.0f : 0.3f;
    }
    // The price stays readable and says what is wrong; a press still answers (OnMegaUpgradeClick).
    Refusal::MarkPrice(costText.Get(), affordable, priceColor);
    // Has to follow the loop, which also fades the price when it lies under the button.
    if (bf::Text* t = costText.Get()) t->color.a = 1.0f;
}

void MegaUpgrade::OnMegaUpgradeClick() {
    GameSound::Play("ui_click");
    if (MainModel::totalDiamond < cost) {
        bf::Button* up = upgradeButton.Get();
        Refusal::Tell(Refusal::NotEnough("diamonds", MainModel::totalDiamond, cost), up ? &up->gameObject() : nullptr);
        return;
    }
    if (classToUpgradeLevel >= MAX_CLASS_LEVEL) return;
    classToUpgradeLevel += 1;
    // Stored before the totals change, because OnTroopSelected reads the level back from the store
    // and would otherwise show the old one.
    PlayerPrefController::SetCharacterClassLevel(classToUpgrade, classToUpgradeLevel, true);
    UpdatePreview();
    UpdateStats();
    if (classToUpgradeLevel >= MAX_CLASS_LEVEL && upgradeButton) upgradeButton->gameObject().SetActive(false);
    // Has to precede UpdateCost, which overwrites cost with the price of the next step: going from
    // level 1 to 2 takes 210, and then cost becomes 310.
    MainModel::UpdateTotalDiamond(-cost);
    UpdateCost();
    UpdateFrame();
    GameSound::Play("ui_mega_upgrade");
    MainController::MegaUpgrade(classToUpgrade);
    MainModel::UpdateDailyRecord(DailyQuestType::MegaUpgrade, 1);
}
