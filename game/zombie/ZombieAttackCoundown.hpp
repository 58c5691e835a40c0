#pragma once
// ZombieAttackCoundown: the bar that fills during the day's preparation time; when full the zombies come,
// and it shrinks away.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class ZombieAttackCoundown : public bf::Component {
    BF_COMPONENT(ZombieAttackCoundown)
public:
    bf::Ref<bf::Image> process;
    float prepareTime = 0.0f;

    void OnCountdown(float seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    bf::Routine Fill();
    OwnedSubscriptions subscriptions_;
};
