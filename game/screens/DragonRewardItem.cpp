/*
 * Fills one reward slot, choosing its picture by reward type and its label by amount.
 */
#include "game/screens/DragonRewardItem.hpp"

#include "game/screens/BonusItemUI.hpp"
#include "game/screens/VectorIcon.hpp"

void DragonRewardItem::Init(const DragonReward& reward) {
    UpdateIcon(reward);
    // A value of 1 gives an empty label, 250 gives "+250".
    if (bf::Text* t = myValueText.Get()) t->text = reward.value < 2 ? "" : "+" + std::to_string(reward.value);
}

void DragonRewardItem::UpdateIcon(const DragonReward& reward) {
    VectorIcon* icon = myIcon.Get();
    if (!icon) return;
    switch (reward.type) {
        case DragonRewardType::GoldIngame:
            icon->icon = iconSprites[0];
            break;
        case DragonRewardType::HelpfulItem:
            // A helpful item brings its own picture; a reward without one falls back to the gold
            // picture.
            icon->icon = reward.helpfulItem ? BonusItemUI::IconOf(*reward.helpfulItem) : iconSprites[1];
            break;
        case DragonRewardType::Gold:
            icon->icon = iconSprites[1];
            break;
        case DragonRewardType::Diamond:
            icon->icon = iconSprites[2];
            break;
    }
}
