#include "game/rewards/DailyItem.hpp"

void DailyItem::UpdateValueText() {
    if (auto* t = coinText.Get()) t->text = coinReward > 0 ? "+" + std::to_string(coinReward) : "";
    if (auto* t = diamondText.Get()) t->text = "+" + std::to_string(diamondReward);
}

void DailyItem::UpdateBackground(bool hasGot) {
    if (auto* t = coinText.Get()) t->gameObject().SetActive(!hasGot);
    if (auto* t = diamondText.Get()) t->gameObject().SetActive(!hasGot);
    if (rewardIcon) rewardIcon->SetActive(!hasGot);
    if (tickImage) tickImage->SetActive(hasGot);
    if (auto* bg = background.Get()) bg->color = hasGot ? bf::Color::Hex(0x2a3a2e) : bf::Color::Hex(0x3a465e);
}
