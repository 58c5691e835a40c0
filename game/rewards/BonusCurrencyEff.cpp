/*
 * Queues currency gains and plays them one after another as showers of flying pieces. Watch turns
 * changed totals into gains, Play queues or merges them and starts the Shower routine if none
 * runs, and Shower takes them from the front until the queue is empty, then switches its own
 * object off. ShowLabel sets the colours and the start and end points that Shower reads for each
 * piece.
 */
#include "game/rewards/BonusCurrencyEff.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/GameSound.hpp"

void BonusCurrencyEff::Play(int value, bool isGold, bf::Vec2 from) {
    if (value <= 0) return;
    // Gains booked while a shower plays wait for it, one shower a currency: quick claims add up into the
    // waiting shower of their currency (from the latest place) instead of queueing showers that run on long
    // after the claims.
    bool merged = false;
    // The gain on show has already left the queue, so its label stays as it is. While 50 gold
    // plays, claims of 30 and 20 become one waiting shower of 50.
    for (Gain& waiting : pending_) {
        if (waiting.isGold != isGold) continue;
        waiting.value += value;
        waiting.from = from;
        merged = true;
        break;
    }
    if (!merged) pending_.push_back({value, isGold, from});
    // A gain booked while the screen was hidden could not start its shower; it plays with this one now.
    if (routine_ != 0 && IsRoutineRunning(routine_)) return;
    // Shower ends by deactivating this object, so it has to be active again before a new routine
    // starts.
    gameObject().SetActive(true);
    routine_ = StartRoutine(Shower());
}

void BonusCurrencyEff::OnDisable() {
    // A screen closed mid-shower drops what was still to come.
    pending_.clear();
    // Forgetting the routine lets the next Play start a fresh one.
    routine_ = 0;
}

void BonusCurrencyEff::Update() {
    if (auto* glow = lightImage.Get())
        glow->angle = std::fmod(glow->angle + GLOW_DEGREES_PER_SECOND * engine().time().unscaledDeltaTime, 360.0f);
}

void BonusCurrencyEff::ShowLabel(const Gain& gain) {
    goldBonus = gain.isGold;
    startPos = gain.from;
    endPos = gain.isGold ? goldEndPos : diamondEndPos;
    if (auto* glow = lightImage.Get()) {
        bf::RectTransform::Of(glow->gameObject()).anchoredPosition = gain.from;
        glow->color = (gain.isGold ? bf::Color::Hex(0xffe58a) : bf::Color::Hex(0xa8ecff)).WithAlpha(0.45f);
    }
    if (auto* label = valueText.Get()) {
        label->text = "+" + std::to_string(gain.value);
        label->color = gain.isGold ? bf::Color::Hex(0xf2c230) : bf::Color::Hex(0x59d4f0);
        bf::RectTransform::Of(label->gameObject()).anchoredPosition = gain.from + bf::Vec2{0.0f, 120.0f};
        label->gameObject().SetActive(true);
    }
}

void BonusCurrencyEff::Watch(int gold, int diamonds, bf::Vec2 from) {
    const int goldGain = gold - lastGold_, diamondGain = diamonds - lastDiamonds_;
    // The differences are taken before the totals are overwritten. Spending is stored too, though
    // it shows nothing: 100, then 70, then 120 gives one shower of 50.
    Reset(gold, diamonds);
    if (goldGain > 0) Play(goldGain, true, from);
    if (diamondGain > 0) Play(diamondGain, false, from);
}

bf::Routine BonusCurrencyEff::Shower() {
    auto* tweens = engine().GetService<bf::TweenManager>();
    while (!pending_.empty()) {
        const Gain gain = pending_.front();
        pending_.pop_front();
        ShowLabel(gain);
        GameSound::Play("rain-coin");
        for (int i = 0; i < numberOfCoins; ++i) {
            bf::GameObject* piece = scene().CreateGameObject(goldBonus ? "coin" : "diamond", &transform());
            bf::RectTransform::Of(*piece).SetPoint({0.5f, 0.5f}, startPos, {46.0f, 46.0f});
            auto* image = piece->AddComponent<bf::Image>();
            image->sprite = goldBonus ? bf::UiSprite::Circle() : bf::UiSprite::Rounded(8.0f, "diamond-piece");
            image->color = goldBonus ? bf::Color::Hex(0xf2c230) : bf::Color::Hex(0x59d4f0);
            image->raycastTarget = false;
            ++flying_;
            bf::Ref<bf::GameObject> ref(piece);
            bf::Ref<BonusCurrencyEff> self(this);
            auto land = [ref, self] {
                if (self) --self.Get()->flying_;
                if (bf::GameObject* go = ref.Get()) go->engine().Destroy(go);
            };
            // Each piece rests at the start for one interval before it flies, which spaces the
            // take-offs. It may be gone after the wait, hence the test of ref below.
            co_await bf::WaitRealSeconds(SPAWN_INTERVAL);
            if (tweens && ref) {
                bf::UiTween::AnchorPos(*tweens, bf::RectTransform::Of(*piece), endPos, FLIGHT_SECONDS)
                    .SetEase(bf::Ease::InQuad)
                    .SetRealTime()
                    .OnComplete(land);
            } else {
                // With no tween service or no piece left, the piece is counted out at once.
                land();
            }
        }
        // With more waiting, the pause is just long enough for the last piece to land; otherwise
        // the label lingers. A gain booked during the pause is picked up by the loop condition,
        // which is tested again before the object goes off.
        co_await bf::WaitRealSeconds(pending_.empty() ? REST_SECONDS : FLIGHT_SECONDS);
    }
    if (auto* label = valueText.Get()) label->gameObject().SetActive(false);
    routine_ = 0;
    gameObject().SetActive(false);
}
