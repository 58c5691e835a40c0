/*
 * Turns a rank into the numeral, frame and emblem of the badge, and animates its experience bar.
 * OnEnable copies the stored rank into level and sets the bar at once; later experience events
 * tween the bar against that remembered rank, not the stored one. A bar that fills completely
 * leads to RankUpDisplay, which reads the stored rank again and redraws the badge.
 */
#include "game/progression/UserLevelDisplay.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"

int UserLevelDisplay::PositionInTier(int rank) {
    if (rank <= 0) return 0;
    return rank % 5 == 0 ? 5 : rank % 5;
}

std::string UserLevelDisplay::RomanText(int rank) {
    return rank <= 0 ? "" : GameExtension::ToRoman(PositionInTier(rank));
}

int UserLevelDisplay::TierIndex(int rank) {
    if (rank <= 0) return 0;
    // Multiples of 5 close a tier rather than open one: rank 5 gives 0, rank 6 gives 1.
    return rank % 5 == 0 ? rank / 5 - 1 : rank / 5;
}

std::string UserLevelDisplay::EmblemSkin(int tierIndex) {
    switch (tierIndex) {
        case 0:
            return "wood";
        case 1:
            return "copper";
        case 2:
            return "sliver";  // so spelled in the emblem's content
        case 3:
            return "gold";
        default:
            return "";
    }
}

float UserLevelDisplay::Progress(int userExp, int rank) {
    // At rank 7, 730 experience gives 0.3, and 800 or more gives exactly 1.0, the value
    // OnExpGained tests for.
    return std::clamp(static_cast<float>(userExp - 100 * rank) / 100.0f, 0.0f, 1.0f);
}

void UserLevelDisplay::ShowRank() {
    if (levelText) levelText->text = RomanText(level);
    if (bf::SkeletonGraphic* figure = emblem.Get()) {
        std::string skin = EmblemSkin(TierIndex(level));
        // Ranks above 20 have no skin of their own and keep the gold one.
        if (skin.empty()) skin = "gold";
        if (figure->skinName != skin || !figure->IsValid()) figure->Rebuild("rank_emblem", skin);
        figure->SetAnimation(0, "idle_" + std::to_string(std::max(PositionInTier(level), 1)), true);
    }
    if (frame && !frameSprite.empty()) {
        // Ranks past the last tier reuse the last frame; the check for an empty list keeps the
        // index from becoming -1.
        const int index = std::min(TierIndex(level), static_cast<int>(frameSprite.size()) - 1);
        frame->sprite = frameSprite[static_cast<std::size_t>(index)];
    }
}

void UserLevelDisplay::OnEnable() {
    level = MainModel::userLevel;
    ShowRank();
    if (progressBar)
        progressBar->fillAmount = std::clamp(static_cast<float>(MainModel::userExp % 100) / 100.0f, 0.0f, 1.0f);
    subs_.Add(MainController::updateExpEvent.Subscribe([this](int) { OnExpGained(); }));
}

void UserLevelDisplay::OnDisable() { subs_.Clear(); }

void UserLevelDisplay::OnExpGained() {
    bf::Image* bar = progressBar.Get();
    auto* tweens = engine().GetService<bf::TweenManager>();
    const float target = Progress(MainModel::userExp, level);
    if (!bar || !tweens) return;
    // A second gain during the fill replaces the running tween, so two tweens never pull the bar
    // to different targets.
    tweens->KillTweensOf(*bar);
    bf::UiTween::FillAmount(*tweens, *bar, target, FILL_TIME).SetRealTime().OnComplete([this, target] {
        if (target == 1.0f) RankUpDisplay();
    });
}

void UserLevelDisplay::RankUpDisplay() {
    bf::Image* bar = progressBar.Get();
    if (bar) bar->fillAmount = 0.0f;
    level = MainModel::userLevel;
    const float e = static_cast<float>(MainModel::userExp - 100 * level) / 100.0f;
    auto* tweens = engine().GetService<bf::TweenManager>();
    // Several ranks gained at once are shown as one step, since level has already jumped to the
    // stored rank. With no experience left over the bar stays empty.
    if (bar && tweens && e > 0.0f) bf::UiTween::FillAmount(*tweens, *bar, std::min(e, 1.0f), FILL_TIME).SetRealTime();
    ShowRank();
}
