#pragma once
// The shower that celebrates a gain on a menu screen: a "+N" burst at the reward and numberOfCoins coins (or
// diamonds) flying from it to the currency counter at endPos, one every 0.1 s, each for 0.5 s, all on real
// time (so it also runs while the game's time scale is 0). A second after the last one leaves, the
// effect's object deactivates; no piece is left behind. A gain booked while a shower plays (the gold and the
// diamonds of one reward, say) waits for it and follows; gains of one currency that wait together are shown
// as one. The effect holds no game state: the currencies are booked before it plays. Behind the pieces a glow
// turns at GLOW_DEGREES_PER_SECOND, also on real time.
#include <deque>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/RotatingGlow.hpp"

class BonusCurrencyEff : public bf::Component {
    BF_COMPONENT(BonusCurrencyEff)
public:
    static constexpr float SPAWN_INTERVAL = 0.1f;
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float REST_SECONDS = 1.0f;
    static constexpr float GLOW_DEGREES_PER_SECOND = 30.0f;

    int numberOfCoins = 10;
    bool goldBonus = true;
    bf::Vec2 startPos{};  // where the pieces start, in the effect's parent's layout space
    bf::Vec2 endPos{};    // the counter they fly to
    bf::Vec2 goldEndPos{}, diamondEndPos{};
    bf::Ref<bf::Text> valueText;
    bf::Ref<RotatingGlow> lightImage;  // centred on the reward while its shower plays

    // Plays the shower of value (gold or diamonds) from `from` to that currency's counter.
    void Play(int value, bool isGold, bf::Vec2 from);
    int PiecesFlying() const { return flying_; }
    // The screens' hook: remember the totals shown now (Reset), then on every change of the totals (Watch)
    // shower the gain from `from`, if any.
    void Reset(int gold, int diamonds) {
        lastGold_ = gold;
        lastDiamonds_ = diamonds;
    }
    void Watch(int gold, int diamonds, bf::Vec2 from);
    void OnDisable() override;
    void Update() override;

private:
    struct Gain {
        int value;
        bool isGold;
        bf::Vec2 from;
    };
    bf::Routine Shower();
    void ShowLabel(const Gain& gain);
    std::deque<Gain> pending_;
    bf::RoutineId routine_ = 0;
    int flying_ = 0;
    int lastGold_ = 0, lastDiamonds_ = 0;
};
