/*
 * Turns a wheel slot into words and pictures. Label builds its text from the slot's type and
 * value, taking a battle item's name from ItemName, and ItemIcon maps the same item types to icon
 * names.
 */
#include "game/rewards/SpinReward.hpp"

std::string SpinReward::Label() const {
    switch (slot.myType) {
        case SpinSlot::SpinRewardType::Coin:
            return "+" + std::to_string(slot.value) + " gold";
        case SpinSlot::SpinRewardType::Diamond:
            // Diamonds have a singular: 1 gives "+1 diamond", 5 gives "+5 diamonds".
            return "+" + std::to_string(slot.value) + (slot.value == 1 ? " diamond" : " diamonds");
        case SpinSlot::SpinRewardType::Item:
            return "+" + std::to_string(slot.value) + " " + ItemName(slot.item);
    }
    // Reached when myType is none of the kinds handled above, so the caller still gets a valid
    // string.
    return "";
}

const char* SpinReward::ItemName(BonusType type) {
    switch (type) {
        case BonusType::IncreaseAttackSpeed:
            return "Battle fury";
        case BonusType::IncreaseTrainingTime:
            return "Quick training";
        case BonusType::SummonSwordman:
            return "Swordsman call";
        case BonusType::SummonHealer:
            return "Healer call";
        case BonusType::SummonSpearKing:
            return "Spear King call";
        case BonusType::SummonGiantKing:
            return "Giant King call";
    }
    // A value outside the listed items gets a neutral name, as it gets the sword picture in
    // ItemIcon, so neither function returns null.
    return "item";
}

const char* SpinReward::ItemIcon(BonusType type) {
    switch (type) {
        case BonusType::IncreaseAttackSpeed:
            return "speed_on";
        case BonusType::IncreaseTrainingTime:
            return "speed_off";
        case BonusType::SummonSwordman:
            return "sword";
        case BonusType::SummonHealer:
            return "healer";
        case BonusType::SummonSpearKing:
            return "spear_king";
        case BonusType::SummonGiantKing:
            return "giant_king";
    }
    return "sword";
}
