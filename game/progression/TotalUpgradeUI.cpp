/*
 * Shows one troop class at its stored class level beside the next level and sells that level for
 * diamonds. SetClassToUpgrade picks the class and Refresh rebuilds the whole view from the stored
 * level, so a purchase stores the new level and refreshes again. Prices and stat values come from
 * MegaUpgrade, skin names from UpgradeItem. OnEnable and OnCloseButtonClick move the frame and
 * switch the shop's touch areas off and on.
 */
#include "game/progression/TotalUpgradeUI.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/progression/UpgradeItem.hpp"
#include "game/services/Refusal.hpp"

// A value outside 0 to 6 falls back to Sword, and that includes the -1 ValueOfClass returns for a
// class without a value.
CharacterClass TotalUpgradeUI::ClassOfValue(int troopTypeValue) {
    static constexpr CharacterClass kClasses[] = {
        CharacterClass::Sword,  CharacterClass::Wizard, CharacterClass::Spear,       CharacterClass::Miner,
        CharacterClass::Archer, CharacterClass::Giant,  CharacterClass::Archer_Tower};
    return troopTypeValue >= 0 && troopTypeValue < 7 ? kClasses[troopTypeValue] : CharacterClass::Sword;
}

int TotalUpgradeUI::ValueOfClass(CharacterClass characterClass) {
    for (int value = 0; value < 7; ++value) {
        if (ClassOfValue(value) == characterClass) return value;
    }
    return -1;
}

// The colour tags are left open, so each row begins with its own white tag to end the value colour
// of the row before.
std::string TotalUpgradeUI::StatsText(CharacterClass c, int classLevel, const std::string& valueColor) {
    const std::pair<const char*, Stat> rows[] = {{"HP", Stat::Health},
                                                 {"Damage", Stat::Damage},
                                                 {"Attack Speed", Stat::AttackSpeed},
                                                 {"Move Speed", Stat::MovementSpeed}};
    std::string text;
    for (const auto& [label, stat] : rows) {
        if (!text.empty()) text += "\n";
        text += std::string("<color=white>") + label + ": " + valueColor +
                UpgradeComp::StatNumber(MegaUpgrade::StatValue(c, stat, classLevel));
    }
    return text;
}

void TotalUpgradeUI::SetClassToUpgrade(int troopTypeValue) {
    classToUpgrade = ClassOfValue(troopTypeValue);
    // Archer_Tower (6) borrows the rig at index 4, the Archer's, because assets ends at 5. Its
    // level, stats and skin are still looked up under its own class.
    troopType = troopTypeValue == 6 ? 4 : troopTypeValue;
    Refresh();
}

// The stored level decides the layout. At level 3 the columns compare 3 with 4; at level 4 the
// button, arrow and new frame are hidden, the second column is emptied and the old figure's frame
// turns gold and moves to x 0.
void TotalUpgradeUI::Refresh() {
    classToUpgradeLevel = PlayerPrefController::GetCharacterClassLevel(classToUpgrade, true);
    const bool canUpgrade = classToUpgradeLevel < MegaUpgrade::MAX_CLASS_LEVEL;
    if (upgradeButton) upgradeButton->gameObject().SetActive(canUpgrade);
    if (arrow) arrow->SetActive(canUpgrade);
    if (maxLevelText) maxLevelText->SetActive(!canUpgrade);
    if (newFrame) newFrame->SetActive(canUpgrade);
    if (oldFrame) {
        oldFrame->sprite = canUpgrade ? baseFrameSprite : goldFrameSprite;
        bf::RectTransform::Of(oldFrame->gameObject()).anchoredPosition = {canUpgrade ? -280.0f : 0.0f, -90.0f};
    }
    if (inforText) {
        inforText->text = StatsText(classToUpgrade, classToUpgradeLevel, "<color=#CD794D>");
        // Alone under the old figure once nothing is left to compare.
        bf::RectTransform& rect = bf::RectTransform::Of(inforText->gameObject());
        rect.anchoredPosition.x = canUpgrade ? -280.0f : 0.0f;
    }
    if (upgradedInforText) {
        upgradedInforText->text = canUpgrade ? StatsText(classToUpgrade, classToUpgradeLevel + 1, "<color=green>") : "";
    }
    const float scale = classToUpgrade == CharacterClass::Giant ? giantFigureScale : figureScale;
    const std::string rig = troopType >= 0 && troopType < static_cast<int>(assets.size())
                                ? assets[static_cast<std::size_t>(troopType)]
                                : "";
    // An index outside assets gives an empty rig, and the figure then stays as it was. The level
    // is capped because the new figure asks for level + 1, which is 5 at the top.
    auto dress = [&](bf::SkeletonGraphic* figure, int level) {
        if (!figure || rig.empty()) return;
        figure->Rebuild(rig, UpgradeItem::SkinName(classToUpgrade, std::min(level, MegaUpgrade::MAX_CLASS_LEVEL)));
        figure->pixelsPerUnit = scale;
        figure->SetAnimation(0, "idle", true);
    };
    dress(oldSkinGraphic.Get(), classToUpgradeLevel);
    dress(newSkinGraphic.Get(), classToUpgradeLevel + 1);
    // Price gives nothing at the top level, so cost keeps its earlier value there; the level check
    // in OnTotalUpgradeButtonClick keeps that value from being charged.
    if (auto price = MegaUpgrade::Price(classToUpgradeLevel)) cost = *price;
    if (costText) costText->text = std::to_string(cost);
    Refusal::MarkPrice(costText.Get(), MainModel::totalDiamond >= cost, priceColor);
}

void TotalUpgradeUI::SetShopTouch(bool enabled) {
    for (auto& area : shopTouchAreas) {
        if (area) area->SetActive(enabled);
    }
}

void TotalUpgradeUI::OnEnable() {
    Refresh();
    SetShopTouch(false);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!frame) return;
    if (!tweens) {
        frame->anchoredPosition.y = FRAME_IN_Y;
        return;
    }
    frame->anchoredPosition.y = FRAME_OUT_Y;
    bf::UiTween::AnchorPosY(*tweens, *frame, FRAME_IN_Y, 0.5f).SetEase(bf::Ease::OutBounce).SetRealTime();
}

void TotalUpgradeUI::OnTotalUpgradeButtonClick() {
    GameSound::Play("ui_click");
    if (classToUpgradeLevel > 3) return;
    // Never below zero diamonds: an unaffordable level is not bought.
    if (MainModel::totalDiamond < cost) {
        bf::Button* up = upgradeButton.Get();
        Refusal::Tell(Refusal::NotEnough("diamonds", MainModel::totalDiamond, cost), up ? &up->gameObject() : nullptr);
        return;
    }
    PlayerPrefController::SetCharacterClassLevel(classToUpgrade, classToUpgradeLevel + 1, true);
    // Refresh overwrites cost with the price of the following level, so the price of the level
    // just bought is kept for the deduction further down.
    const int paid = cost;
    Refresh();
    // Refresh has already put the frame at x 0, so it goes back to -280 first to give the slide a
    // distance to cover. This happens on the purchase from level 3 to 4.
    if (classToUpgradeLevel >= MegaUpgrade::MAX_CLASS_LEVEL && oldFrame) {
        bf::RectTransform& rect = bf::RectTransform::Of(oldFrame->gameObject());
        rect.anchoredPosition.x = -280.0f;
        if (auto* tweens = engine().GetService<bf::TweenManager>()) {
            bf::UiTween::AnchorPosX(*tweens, rect, 0.0f, 0.25f).SetRealTime();
        } else {
            rect.anchoredPosition.x = 0.0f;
        }
    }
    MainModel::UpdateTotalDiamond(-paid);
    MainModel::UpdateDailyRecord(DailyQuestType::MegaUpgrade, 1);
    MainModel::UpdateAchievementRecord(DailyQuestType::UpgradeMega, 1);
}

void TotalUpgradeUI::OnCloseButtonClick() {
    auto* tweens = engine().GetService<bf::TweenManager>();
    // The dialog may be destroyed during the quarter second the frame takes to rise, so the
    // callback holds a Ref and checks it instead of capturing this.
    bf::Ref<TotalUpgradeUI> self(this);
    auto hide = [self] {
        TotalUpgradeUI* dialog = self.Get();
        if (!dialog) return;
        dialog->gameObject().SetActive(false);
        dialog->SetShopTouch(true);
    };
    if (!tweens || !frame) {
        hide();
        return;
    }
    bf::UiTween::AnchorPosY(*tweens, *frame, FRAME_OUT_Y, 0.25f).From(FRAME_IN_Y).SetRealTime().OnComplete(hide);
}
