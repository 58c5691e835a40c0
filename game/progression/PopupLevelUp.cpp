/*
 * Plays a level-up as a chain of stages. OnEnable hides the contents, takes a copy of the rank's
 * configuration and starts the emblem's "up" animation; its completion switches to the idle loop
 * and calls ShowBody. ShowBody moves the emblem, fills the slots and pays the reward, so it
 * changes the player's totals as well as the screen. If the "up" animation cannot be played,
 * OnEnable goes straight to ShowBody.
 */
#include "game/progression/PopupLevelUp.hpp"

#include "engine/anim/TrackEntry.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AdsManager.hpp"
#include "game/progression/UserLevelDisplay.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

void SetActive(const bf::Ref<bf::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void PopupLevelUp::OnEnable() {
    // Past the last rank the popup turns itself off before any sound or payment.
    if (MainModel::userLevel > UserLevelConfig::MAX_RANK) {
        gameObject().SetActive(false);
        return;
    }
    uLevel = MainModel::userLevelConfig.GetConfigByRank();
    GameSound::Play("ui_levelupv3");
    SetActive(popupFrame, false);
    SetActive(okButton, false);
    if (rankText) rankText->gameObject().SetActive(false);
    SetActive(unlockedCaption, false);
    for (auto& slot : unlockedSkills) SetActive(slot, false);
    bodyShown_ = false;
    bf::SkeletonGraphic* figure = emblem.Get();
    if (!figure) return;
    bf::RectTransform::Of(figure->gameObject()).anchoredPosition = {0.0f, 0.0f};
    figure->pixelsPerUnit = emblemStartScale;
    if (!figure->skeleton()) return;
    GameExtension::SetSkin(*figure->skeleton(), figure->state(),
                           UserLevelDisplay::EmblemSkin(UserLevelDisplay::TierIndex(MainModel::userLevel)));
    // Positions within a tier count from 1 and the animation lists from 0, so position 3 uses
    // index 2; the max keeps a position of 0 at index 0.
    animIndex = std::max(0, UserLevelDisplay::PositionInTier(MainModel::userLevel) - 1);
    if (animIndex < static_cast<int>(upAnims.size())) {
        if (auto entry = figure->SetAnimation(0, upAnims[static_cast<std::size_t>(animIndex)], false)) {
            bf::Ref<PopupLevelUp> self(this);
            entry->onComplete = [self](bf::TrackEntry& e) {
                if (PopupLevelUp* popup = self.Get()) popup->OnEmblemComplete(e);
            };
            // ShowBody is left to the completion callback here; falling through would show the
            // body while the emblem is still animating.
            return;
        }
    }
    ShowBody();
}

void PopupLevelUp::OnEmblemComplete(bf::TrackEntry& entry) {
    // A completed idle animation must not restart itself or bring up the body again.
    if (entry.AnimationName().find("idle") != std::string::npos) return;
    bf::SkeletonGraphic* figure = emblem.Get();
    if (figure && animIndex < static_cast<int>(idleAnims.size())) {
        figure->SetAnimation(0, idleAnims[static_cast<std::size_t>(animIndex)], true);
    }
    ShowBody();
}

void PopupLevelUp::ShowBody() {
    // The reward is paid below, so this guard keeps a second call from paying twice; OnEnable
    // resets it for the next opening.
    if (bodyShown_) return;
    bodyShown_ = true;
    SetActive(popupFrame, true);
    auto* tweens = engine().GetService<bf::TweenManager>();
    bf::SkeletonGraphic* figure = emblem.Get();
    if (figure && tweens) {
        bf::Ref<PopupLevelUp> self(this);
        // The rise and the shrink run side by side for one second of real time. The OK button
        // waits for the end of the rise, the rank numeral for the end of the shrink.
        bf::UiTween::AnchorPosY(*tweens, bf::RectTransform::Of(figure->gameObject()), emblemEndY, 1.0f)
            .SetRealTime()
            .OnComplete([self] {
                if (PopupLevelUp* p = self.Get()) SetActive(p->okButton, true);
            });
        bf::Ref<bf::SkeletonGraphic> f(figure);
        // The scale is a plain field of the figure, so the tween gets its own getter and setter;
        // both test the Ref in case the figure is gone.
        tweens
            ->To(
                *figure, [f] { return f ? f->pixelsPerUnit : 0.0f; },
                [f](float v) {
                    if (f) f->pixelsPerUnit = v;
                },
                emblemEndScale, 1.0f)
            .SetRealTime()
            .OnComplete([self] {
                PopupLevelUp* p = self.Get();
                if (!p || !p->rankText) return;
                p->rankText->text = UserLevelDisplay::RomanText(MainModel::userLevel);
                p->rankText->gameObject().SetActive(true);
            });
    } else {
        SetActive(okButton, true);
        if (rankText) {
            rankText->text = UserLevelDisplay::RomanText(MainModel::userLevel);
            rankText->gameObject().SetActive(true);
        }
    }
    // Slots start hidden at zero size, and ShowSlot then opens just the ones that are needed.
    for (auto& slot : unlockedSkills) {
        if (slot) {
            slot->transform().localScale = {0.0f, 0.0f};
            slot->SetActive(false);
        }
    }
    if (!uLevel) return;
    // A rank with unlock icons returns from this branch, so its diamonds, gold and experience are
    // not paid. The icon's name serves both as picture and as caption.
    if (!uLevel->unlockIcons.empty()) {
        for (std::size_t i = 0; i < uLevel->unlockIcons.size(); ++i) {
            ShowSlot(i, bf::UiSprite::Rounded(18.0f, uLevel->unlockIcons[i]), uLevel->unlockIcons[i]);
        }
        SetActive(unlockedCaption, true);
        return;
    }
    if (uLevel->diamondReward > 0) {
        ShowSlot(0, diamondSprite, "+" + std::to_string(uLevel->diamondReward));
        MainModel::UpdateTotalDiamond(uLevel->diamondReward);
    }
    // Gold keeps slot 1 even when there are no diamonds, in which case slot 0 stays hidden.
    if (uLevel->goldReward > 0) {
        ShowSlot(1, coinSprite, "+" + std::to_string(uLevel->goldReward));
        MainModel::UpdateTotalGold(uLevel->goldReward);
    }
    // Comes last because it may raise the rank again; the slots and payments above are finished by
    // then.
    MainController::UpdateExp(uLevel->exp);
}

void PopupLevelUp::ShowSlot(std::size_t index, const bf::UiSprite& picture, const std::string& caption) {
    // A missing slot only drops the picture; the payment in ShowBody does not depend on it.
    if (index >= unlockedSkills.size() || !unlockedSkills[index]) return;
    bf::GameObject& slot = *unlockedSkills[index];
    slot.SetActive(true);
    if (auto* image = slot.GetComponent<bf::Image>()) image->sprite = picture;
    if (auto* text = slot.GetComponentInChildren<bf::Text>()) text->text = caption;
    if (auto* tweens = engine().GetService<bf::TweenManager>()) {
        // OutBack overshoots full size briefly before settling at 1, which gives the slot its pop.
        tweens->Scale(slot.transform(), 1.0f, 0.5f).From(bf::Vec2{0.0f, 0.0f}).SetEase(bf::Ease::OutBack).SetRealTime();
    } else {
        slot.transform().localScale = {1.0f, 1.0f};
    }
}

void PopupLevelUp::CloseOnClick() {
    if (MainModel::interLevelUp) {
        AdsManager::ShowInterstitial(AdsManager::LEVEL_UP, nullptr,
                                     [] { TrackingManager::ShowInterstitial(AdsManager::LEVEL_UP); });
    }
    // Closing does not wait for the interstitial's callback.
    MainController::ClosePopupLevelUp();
}
