/*
 * Shows a "+N" label and a burst for each bonus booking, from Start until OnDestroy. Each booking
 * replaces the one still playing: OnBonusCurrency hides the pictures, stops the running routines
 * and starts a new burst and a new LabelAnim.
 */
#include "game/rewards/CurrencyEffect.hpp"

#include "engine/ui/RectTransform.hpp"
#include "game/core/MainModel.hpp"
#include "game/rewards/RewardBurst.hpp"

void CurrencyEffect::Start() {
    subs_.Add(MainModel::newBonusCurrencyEvent.Subscribe(
        [this](int value, std::optional<bool> isGold) { OnBonusCurrency(value, isGold); }));
    if (bf::Text* t = valueText.Get()) {
        // LabelAnim moves the label, so its resting place is kept to start from and return to.
        labelHome_ = bf::RectTransform::Of(t->gameObject()).anchoredPosition;
        t->gameObject().SetActive(false);
    }
    HideAllEff();
}

void CurrencyEffect::OnDestroy() { subs_.Clear(); }

void CurrencyEffect::HideAllEff() {
    for (bf::GameObject* eff : {coinEff, diamondEff, goldEff})
        if (eff) eff->SetActive(false);
}

void CurrencyEffect::OnBonusCurrency(int value, std::optional<bool> isGold) {
    if (bf::Text* t = valueText.Get()) {
        t->gameObject().SetActive(true);
        t->text = "+" + std::to_string(value);
    }
    HideAllEff();
    // A stopped LabelAnim never reaches its own clean-up; the new one puts the label back at its
    // home, fully opaque, in its first step.
    StopAllRoutines();
    bf::GameObject* eff = !isGold ? goldEff : (*isGold ? coinEff : diamondEff);
    StartRoutine(RewardBurst::Play(engine(), eff));
    textAnimatorState = "bonus_currency_anim";
    textAnimator = StartRoutine(LabelAnim());
}

// "bonus_currency_anim": the label rises and fades out over LABEL_SECONDS of real time, from its start.
bf::Routine CurrencyEffect::LabelAnim() {
    float t = 0.0f;
    while (t < LABEL_SECONDS) {
        if (bf::Text* label = valueText.Get()) {
            const float k = t / LABEL_SECONDS;
            bf::RectTransform::Of(label->gameObject()).anchoredPosition = {labelHome_.x, labelHome_.y + LABEL_RISE * k};
            // Opaque for the first 60 percent, then a linear fade: at 0.96 s k is 0.8, the label
            // is 56 units up and its alpha is 0.5.
            label->color.a = k < 0.6f ? 1.0f : 1.0f - (k - 0.6f) / 0.4f;
        }
        co_await bf::NextFrame();
        t += engine().time().unscaledDeltaTime;
    }
    if (bf::Text* label = valueText.Get()) {
        bf::RectTransform::Of(label->gameObject()).anchoredPosition = labelHome_;
        label->color.a = 1.0f;
        label->gameObject().SetActive(false);
    }
    textAnimator = 0;
}
