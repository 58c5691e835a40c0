#pragma once
// The "+N" burst a screen shows whenever the game books bonus gold or diamonds: the label with the amount
// rises and fades ("bonus_currency_anim") over a coin burst for gold, a diamond burst for diamonds, or the
// plain gold glow when the booking named neither. It holds no game state.
#include <optional>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class CurrencyEffect : public bf::Component {
    BF_COMPONENT(CurrencyEffect)
public:
    static constexpr float LABEL_SECONDS = 1.2f;
    static constexpr float LABEL_RISE = 70.0f;

    bf::Ref<bf::Text> valueText;
    bf::GameObject* coinEff = nullptr;
    bf::GameObject* diamondEff = nullptr;
    bf::GameObject* goldEff = nullptr;
    // The label's running animation and the name of the state it plays.
    bf::RoutineId textAnimator = 0;
    std::string textAnimatorState;

    void Start() override;
    void OnDestroy() override;

    void OnBonusCurrency(int value, std::optional<bool> isGold);
    void HideAllEff();

private:
    bf::Routine LabelAnim();
    OwnedSubscriptions subs_;
    bf::Vec2 labelHome_{};
};
