/*
 * Shows one calendar day and plays its claim. PlayClaim swells and settles the tile, and both that
 * path and the one without tweens end in ClaimComplete, which reports the finished claim to
 * MainController.
 */
#include "game/rewards/DailyItem.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/core/MainController.hpp"

DailyGift DailyItem::Gift() const {
    DailyGift gift{coinReward, diamondReward, std::nullopt};
    // The item field holds a value on every day, so it is passed on just for the kind of day that
    // gives one.
    if (rewardType == DailyRewardType::Diamond_Item) gift.item = item;
    return gift;
}

void DailyItem::PlayClaim() {
    if (bf::Transform* parent = transform().parent()) transform().SetSiblingIndex(parent->childCount() - 1);
    if (auto* t = coinText.Get()) t->gameObject().SetActive(false);
    if (auto* t = diamondText.Get()) t->gameObject().SetActive(false);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) {
        // Without tweens the claim still has to finish, or the tick and the report would be
        // missing.
        ClaimComplete();
        return;
    }
    bf::Ref<DailyItem> self(this);
    tweens->KillTweensOf(transform());
    tweens->Scale(transform(), 1.15f, CLAIM_SECONDS / 2.0f)
        .SetEase(bf::Ease::OutBack)
        .SetRealTime()
        .OnComplete([self, tweens] {
            // The tile may be destroyed while it animates, so each stage checks it first.
            if (!self) return;
            tweens->Scale(self->transform(), 1.0f, CLAIM_SECONDS / 2.0f)
                .SetEase(bf::Ease::InOutQuad)
                .SetRealTime()
                .OnComplete([self] {
                    if (self) self->ClaimComplete();
                });
        });
}

void DailyItem::ClaimComplete() {
    // Settles the scale at exactly 1, whichever path led here.
    transform().localScale = {1.0f, 1.0f};
    if (tickImage) tickImage->SetActive(true);
    MainController::ClaimDailyGiftComplete();
}

void DailyItem::UpdateValueText() {
    if (auto* t = coinText.Get()) t->text = coinReward > 0 ? "+" + std::to_string(coinReward) : "";
    if (auto* t = diamondText.Get()) t->text = "+" + std::to_string(diamondReward);
}

// Sets every part for both states, so a tile that was ticked can be shown as unclaimed again.
void DailyItem::UpdateBackground(bool hasGot) {
    if (auto* t = coinText.Get()) t->gameObject().SetActive(!hasGot);
    if (auto* t = diamondText.Get()) t->gameObject().SetActive(!hasGot);
    if (rewardIcon) rewardIcon->SetActive(!hasGot);
    if (tickImage) tickImage->SetActive(hasGot);
    if (auto* bg = background.Get()) bg->color = hasGot ? bf::Color::Hex(0x2a3a2e) : bf::Color::Hex(0x3a465e);
}
