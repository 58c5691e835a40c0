/*
 * Fills a stat row from values its caller has computed. Both texts share one formatted number, so
 * the two sides cannot disagree.
 */
#include "game/progression/MegaStatTextUI.hpp"

#include "engine/ui/Text.hpp"
#include "game/progression/UpgradeComp.hpp"

void MegaStatTextUI::Awake() { FindTexts(); }

void MegaStatTextUI::FindTexts() {
    // A reference that is already set is kept, so repeated calls neither replace an assigned text
    // nor fail on a missing child.
    if (bf::Transform* t = transform().Find(LEFT_TEXT); t && !leftText)
        leftText = t->gameObject().GetComponent<bf::Text>();
    if (bf::Transform* t = transform().Find(RIGHT_TEXT); t && !rightText)
        rightText = t->gameObject().GetComponent<bf::Text>();
}

void MegaStatTextUI::UpdateContent(float oldStatValue, int bonusPercentage) {
    FindTexts();  // the tab may fill its rows before they have woken up
    const std::string value = UpgradeComp::StatNumber(oldStatValue);
    if (leftText) leftText->text = statName + ": " + value;
    if (rightText) rightText->text = value + " + <color=#CD794D>" + std::to_string(bonusPercentage) + "%";
}
