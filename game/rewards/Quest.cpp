/*
 * One row of a quest list, for a daily quest or an achievement as achievement_ selects. Init2
 * stores the quest and draws it; the state tests and the bar are asked of QuestProgress at each
 * call, so Redraw shows the current state after a claim or a counter change. A press is handled by
 * either the claim or the refusal, depending on CanClaim.
 */
#include "game/rewards/Quest.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/rewards/QuestProgress.hpp"
#include "game/services/Refusal.hpp"

namespace {
// Kinds that pay nothing are left out: 100 gold, 1 diamond and 0 experience give "+100 gold   +1
// diamond".
std::string RewardLine(const DailyQuestConfig& q) {
    std::string line;
    auto add = [&](int amount, const char* what) {
        if (amount <= 0) return;
        if (!line.empty()) line += "   ";
        line += "+" + std::to_string(amount) + " " + what;
    };
    add(q.goldReward, "gold");
    add(q.diamondReward, q.diamondReward == 1 ? "diamond" : "diamonds");
    add(q.expReward, "XP");
    return line;
}
}  // namespace

void Quest::Init2(const DailyQuestConfig& config) {
    config_ = config;
    Redraw();
}

// A row without a quest answers false to all three tests, so it can neither be claimed nor read as
// done.
bool Quest::CanClaim() const { return config_ && QuestProgress::CanClaim(*config_, achievement_); }
bool Quest::Complete() const { return config_ && QuestProgress::IsComplete(*config_, achievement_); }
bool Quest::Claimed() const { return config_ && QuestProgress::IsClaimed(*config_, achievement_); }

float Quest::CalculateProcessImage() const {
    return config_ ? QuestProgress::BarWidth(*config_, achievement_, fullWidth_) : 0.0f;
}

void Quest::Redraw() {
    if (!config_) return;
    const DailyQuestConfig& q = *config_;
    if (auto* t = titleText.Get()) t->text = q.title;
    if (auto* t = descriptionText.Get()) t->text = q.description;
    if (auto* t = rewardText.Get()) t->text = RewardLine(q);
    if (auto* t = progressText.Get()) t->text = QuestProgress::ProgressText(q, achievement_);
    if (auto* bar = processImage.Get()) {
        // The row's bar may be drawn narrower than the rule's full width: keep the same share of it.
        float drawn = fullWidth_;
        if (bf::Transform* back = bar->gameObject().transform().parent())
            drawn = bf::RectTransform::Of(back->gameObject()).sizeDelta.x;
        // With a bar at half of fullWidth_ and a parent 300 wide, the drawn bar is 150 wide.
        bf::RectTransform::Of(bar->gameObject()).sizeDelta.x = CalculateProcessImage() / fullWidth_ * drawn;
        bar->gameObject().SetActive(CalculateProcessImage() > 0.0f);
    }
    const bool claimed = Claimed(), claimable = CanClaim();
    if (auto* b = claimButton.Get()) {
        b->interactable = claimable;
        if (auto* image = b->gameObject().GetComponent<bf::Image>())
            image->color = claimable ? bf::Color::Hex(0x3f9a4a) : bf::Color::Hex(0x4a5468);
    }
    if (auto* t = claimText.Get()) t->text = claimed ? "Done" : (claimable ? "Claim" : "Go");
    if (auto* bg = background.Get()) bg->color = claimed ? bf::Color::Hex(0x252c3a) : bf::Color::Hex(0x3a465e);
}

void Quest::OnRefusedClaim() {
    // The opposite of the test in OnClaimButtonClick, so a claimable quest gets no refusal
    // message.
    if (!config_ || CanClaim()) return;
    GameSound::Play("ui_click");
    bf::Button* b = claimButton.Get();
    const std::string why = Claimed() ? std::string("Already claimed today")
                                      : "Not done yet: " + QuestProgress::ProgressText(*config_, achievement_);
    Refusal::Tell(why, b ? &b->gameObject() : nullptr);
}

void Quest::OnClaimButtonClick() {
    if (!CanClaim()) return;
    GameSound::Play("ui_click");
    GameSound::Play("ui_received_coin");
    // The open quest screen counts the daily claim (its chests and bar); achievements do not count.
    if (!achievement_) MainController::ClaimDailyQuest();
    // A copy, so the burst and the payment use the same record even if the row is given another
    // quest meanwhile.
    const DailyQuestConfig q = *config_;
    // The burst is optional: without an effect or a reward line the claim still pays.
    if (auto* eff = rewardEff.Get(); eff && rewardText)
        eff->PlayClaim(q.goldReward, q.diamondReward, q.expReward,
                       bf::RectTransform::Of(rewardText->gameObject()).ScreenCenter());
    QuestProgress::Claim(q, achievement_);
    // Redrawn after the claim, since the button, its label and the background depend on the
    // claimed state.
    Redraw();
    // Runs last, so the listener finds the quest claimed and the row already redrawn.
    if (onClaimed) onClaimed();
}
